// The check every chore playthrough table makes at the coin pop-up: nothing the chore started is still going on.
// No looping sound plays (the music aside), and no action runs on the chore's tools. A loop whose stop was lost
// (one more copy playing for ever after each target) or an animation left on a tool that has gone fails here.
// Relies on the audio engine and the shared globals (the music's id and file). A scene's
// playthrough test calls expectQuietAtCoinPopup(tools) once the pop-up has opened, with the chore's tools.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>

#include "game/globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/node.h"

inline void expectQuietAtCoinPopup(std::span<const eng::Node* const> tools, const std::string& what = "") {
  eng::AudioEngine& audio = eng::AudioEngine::instance();
  for (int id : audio.liveIds()) {
    // The music is the game's, not the chore's; a chore's own loop may hold any other id, 0 included.
    if (!audio.isLoop(id) || (id == soundbg && audio.file(id) == kBackgroundMusic)) continue;
    ADD_FAILURE() << what << ": the loop " << audio.file(id) << " still plays at the coin pop-up";
  }
  for (const eng::Node* tool : tools) {
    if (!tool) continue;
    EXPECT_EQ(tool->numberOfRunningActions(), 0)
        << what << ": " << tool->resourceName() << " still runs an action at the coin pop-up";
  }
}

inline void expectQuietAtCoinPopup(std::initializer_list<const eng::Node*> tools, const std::string& what = "") {
  expectQuietAtCoinPopup(std::span<const eng::Node* const>(tools.begin(), tools.size()), what);
}
