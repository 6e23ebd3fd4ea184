// The colouring page when the system takes a finger away: the cancelled finger leaves the gesture and paints
// nothing, and the next tap paints as usual, also after a cancelled pinch.
#include "tests/colouring/page_fixture.h"

namespace {

using eng::Vec2;

TEST_F(PageTest, ACancelledTouchPaintsNothingAndLeavesNoFingerBehind) {
  chores_tug_19_color& page = openAndEnter();
  press(1);
  const Vec2 a = seed(1, 1);
  driver_.touchBegan(0, a);
  driver_.advance();
  driver_.touchCancelled(0, a);
  driver_.advance(2);
  EXPECT_EQ(partsCount, 0);
  EXPECT_EQ(page.Pan_Layer->touchCount(), 0u);

  // Two fingers pinching, both cancelled: no paint, and the next tap is a tap again.
  driver_.touches(eng::TouchPhase::Began, {{0, a}, {1, a + Vec2(40, 0)}});
  driver_.advance();
  driver_.touches(eng::TouchPhase::Moved, {{0, a - Vec2(10, 0)}, {1, a + Vec2(50, 0)}});
  driver_.advance();
  driver_.touches(eng::TouchPhase::Cancelled, {{0, a - Vec2(10, 0)}, {1, a + Vec2(50, 0)}});
  driver_.advance(2);
  EXPECT_EQ(partsCount, 0);
  EXPECT_EQ(page.Pan_Layer->touchCount(), 0u);
  page.Pan_Layer->setScale(1.0f);
  tap(seed(1, 2));
  EXPECT_EQ(partsCount, 1);
  EXPECT_TRUE(sameColour(cellAt(seed(1, 2)), page.Palette_RGBA[1]));
}

}  // namespace
