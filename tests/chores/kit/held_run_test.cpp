// Hold-to-run work: pressed time adds up to one run of the path, however it is split by releases.
#include "chores/kit/held_run.h"
#include "engine/actions/actions.h"
#include "tests/chores/kit/kit_fixture.h"

namespace {

using KitHeldRunTest = KitTest;

TEST_F(KitHeldRunTest, PathStartsOnceAndPausedPressesAddUp) {
  eng::Sprite* piece = sprite({0, 0});
  eng::Sprite* line = sprite({0, 0});
  int started = 0, starts = 0;
  auto press = [&] {
    kit::holdRun({piece, line}, started, [&] {
      ++starts;
      piece->runAction(eng::MoveTo::create(1.0f, {60, 0}));
      line->runAction(eng::MoveTo::create(1.0f, {0, 60}));
    });
  };
  press();
  driver_.advance(30);
  kit::pauseRun({piece, line});
  const eng::Vec2 at = piece->position();
  driver_.advance(45);
  EXPECT_TRUE(near(piece->position(), at, 0.01f));
  EXPECT_TRUE(piece->isPaused());
  press();
  EXPECT_EQ(starts, 1);
  driver_.advance(31);
  EXPECT_TRUE(near(piece->position(), {60, 0}));
  EXPECT_TRUE(near(line->position(), {0, 60}));
  EXPECT_EQ(piece->numberOfRunningActions(), 0);
}

}  // namespace
