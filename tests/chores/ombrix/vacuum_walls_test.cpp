// The vacuum's box (chore 40) at each of its walls: a drive that lands on a wall leaves the box (both bounds are
// outside it), the next move only pushes the vacuum back on that wall's axis, and the move after drives again, so
// the vacuum is never stuck at a wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/chores/ombrix/ombrix_fixture.h"

namespace {

class VacuumWallsTest : public OmbrixTest {
 protected:
  // A touch that drives the vacuum by (dx, dy) whole units, each between -14 and 14: a fifth of the knob's offset.
  void drive(int dx, int dy) {
    const auto knob = [](int step) {
      return 100.0f + 5.0f * static_cast<float>(step) + (step > 0 ? 2.0f : step < 0 ? -2.0f : 0.0f);
    };
    move({knob(dx), knob(dy)});
  }
};

TEST_F(VacuumWallsTest, EachWallPushesBackOnItsOwnAxisAndTheVacuumDrivesOnAfterIt) {
  struct Case {
    const char* wall;
    int dx, dy;   // the way out, one unit a step
    float bound;  // the wall, on the axis of the way out
    float back;   // where the push-back puts the vacuum on that axis
  };
  const Case cases[] = {
      {"right", 1, 0, 690, 685},
      {"left", -1, 0, 80, 85},
      {"bottom", 0, -1, 260, 265},
      {"top", 0, 1, 595, 590},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wall);
    Chores_ombrix* scene = open(40);
    ASSERT_NE(scene, nullptr);
    eng::Sprite* vacuum = scene->Vacuum_P40;
    frames(5);
    press({100, 100});
    ASSERT_EQ(scene->Stage, 1);
    const bool onX = c.dx != 0;
    const auto along = [&] { return onX ? vacuum->position().x : vacuum->position().y; };
    const auto across = [&] { return onX ? vacuum->position().y : vacuum->position().x; };
    const float side = across();
    // Up to the wall exactly, in steps of at most 14.
    for (int moves = 0; along() != c.bound && moves < 100; ++moves) {
      const int step = static_cast<int>(std::min(14.0f, std::fabs(c.bound - along())));
      drive(c.dx * step, c.dy * step);
    }
    ASSERT_EQ(along(), c.bound);
    drive(c.dx * 14, c.dy * 14);
    EXPECT_EQ(along(), c.back) << "a vacuum on the wall is pushed back, not driven";
    EXPECT_EQ(across(), side) << "the push-back leaves the other axis alone";
    drive(-c.dx * 3 + c.dy * 2, -c.dy * 3 + c.dx * 2);
    EXPECT_EQ(along(), c.back - 3 * static_cast<float>(c.dx + c.dy)) << "back inside, the vacuum drives again";
    EXPECT_EQ(across(), side + 2 * static_cast<float>(c.dy + c.dx));
    lift({100, 100});
    frames(40);
  }
}

}  // namespace
