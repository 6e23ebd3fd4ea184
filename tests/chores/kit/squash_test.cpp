// The kit's squash: the stretches it passes through and the full size it ends at.
#include "chores/kit/squash.h"

#include <algorithm>

#include "tests/chores/kit/kit_fixture.h"

namespace {

using SquashTest = KitTest;

TEST_F(SquashTest, StretchesEachWayAndEndsAtFullSizeWithinSixTenths) {
  eng::Sprite* item = sprite({100, 100});
  item->runAction(kit::squash());
  float low_x = 1, low_y = 1, high_x = 1;
  for (int frame = 0; frame < 37; ++frame) {
    driver_.advance();
    low_x = std::min(low_x, item->scaleX());
    low_y = std::min(low_y, item->scaleY());
    high_x = std::max(high_x, item->scaleX());
  }
  EXPECT_NEAR(low_x, 0.8f, 1e-3);
  EXPECT_NEAR(low_y, 0.8f, 1e-3);
  EXPECT_NEAR(high_x, 1.1f, 1e-3);
  EXPECT_EQ(item->scaleX(), 1.0f);
  EXPECT_EQ(item->scaleY(), 1.0f);
  EXPECT_EQ(item->numberOfRunningActions(), 0);
}

}  // namespace
