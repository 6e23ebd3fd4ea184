// The coin pop-up check every playthrough table makes: it must catch a loop left playing and an action left on a
// tool, and let the music and finished tools pass.
#include "tests/chores/kit/quiet_at_popup.h"

#include <gtest/gtest-spi.h>

#include "engine/actions/actions.h"
#include "tests/chores/kit/kit_fixture.h"

namespace {

using KitQuietAtPopupTest = KitTest;

TEST_F(KitQuietAtPopupTest, MusicAndIdleToolsPass) {
  soundbg = eng::AudioEngine::instance().play(std::string(kBackgroundMusic), true, 0.2f);
  eng::AudioEngine::instance().play("once.mp3", false, 1.0f);
  eng::Sprite* tool = sprite({100, 100});
  tool->runAction(eng::MoveBy::create(0.1f, {10, 0}));
  driver_.advance(10);
  expectQuietAtCoinPopup({tool});
}

TEST_F(KitQuietAtPopupTest, LoopLeftPlayingFails) {
  // The first sound of a fresh world has the id the music global starts with; it is still the chore's.
  ASSERT_EQ(eng::AudioEngine::instance().play("wrench.mp3", true, 1.0f), soundbg);
  EXPECT_NONFATAL_FAILURE(expectQuietAtCoinPopup({}), "wrench.mp3");
}

TEST_F(KitQuietAtPopupTest, ActionLeftOnAToolFails) {
  eng::Sprite* drill = sprite({100, 100});
  drill->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 360)));
  driver_.advance(3);
  EXPECT_NONFATAL_FAILURE(expectQuietAtCoinPopup({drill}), "still runs an action");
}

}  // namespace
