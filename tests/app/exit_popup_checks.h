// Where a finger lands to open the exit pop-up (the coin panel's location button) and on its buttons, in design
// units; and the check that nothing of a pop-up that has gone stays behind.
#pragma once

#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "engine/base/geometry.h"
#include "engine/director/director.h"
#include "game/globals.h"

namespace exit_popup_points {

inline constexpr eng::Vec2 kLevel{74, 964};
inline constexpr eng::Vec2 kYes{132, 250};
inline constexpr eng::Vec2 kNo{387, 250};
inline constexpr eng::Vec2 kMore{636, 250};

}  // namespace exit_popup_points

// No pop-up is open: open_check is 0, the scene manager runs and no sound stands paused.
inline void ExpectNoPopupsPauseLeft() {
  EXPECT_EQ(open_check, 0);
  EXPECT_FALSE(eng::Director::instance().isPaused());
  for (int id : eng::AudioEngine::instance().liveIds())
    EXPECT_NE(eng::AudioEngine::instance().state(id), eng::AudioState::kPaused) << "sound " << id;
}
