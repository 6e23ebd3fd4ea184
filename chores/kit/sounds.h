// One-shot sounds for chore scenes: played now, or as a step of an action sequence. Every sound of the chore
// scenes plays once at volume 1 unless the scene says otherwise.
// Relies on the engine's audio engine and CallFunc. A scene calls kit::playOnce("x.mp3") or puts
// kit::soundStep("x.mp3") into a Sequence or Spawn.
#pragma once

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"

namespace kit {

inline void playOnce(const char* file) { eng::AudioEngine::instance().play(file, false, 1.0f); }

// An action step that plays `file` once when it runs.
inline eng::CallFunc* soundStep(const char* file) {
  return eng::CallFunc::create([file] { playOnce(file); });
}

}  // namespace kit
