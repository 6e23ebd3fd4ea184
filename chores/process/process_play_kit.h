// The small pieces every play family of the Process chore scene uses: the hint overlay (safe when it could not
// be made), one-shot sounds now or as an action step, and a node's picture rect in the scene's space.
// Relies on the engine's nodes, actions and audio and on the hint overlay.
#pragma once

#include "chores/process/chores_process.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "services/hand_indication.h"

namespace process_play {

inline Safe_Hand hand() { return Safe_Hand(HandIndication_Chores_Process); }

inline void playOnce(const char* file) { eng::AudioEngine::instance().play(file, false, 1.0f); }

// An action step that plays `file` once.
inline eng::CallFunc* sound(const char* file) {
  return eng::CallFunc::create([file] { playOnce(file); });
}

// The node's picture size centred on its place in the scene's space; scale and rotation do not enter, so a
// shrinking or turning node keeps its full hit area.
inline eng::Rect pictureRect(const eng::Node& scene, const eng::Node* node) {
  const eng::Vec2 at = node->parent() ? scene.convertToNodeSpace(node->parent()->convertToWorldSpace(node->position()))
                                      : node->position();
  const eng::Size size = node->contentSize();
  return {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height};
}

}  // namespace process_play
