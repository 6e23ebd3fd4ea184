// Chore 39's view drag: where the house stops for pulls from its limits and from inside, everything on the house
// moving with it, and strokes scraped after a drag landing under the blade on the screen.
#include <string>
#include <vector>

#include "chores/kit/layout.h"
#include "tests/chores/ombrix/ombrix_fixture.h"

namespace {

using C = Chores_ombrix;
using eng::Vec2;

class OmbrixSnowTest : public OmbrixTest {};

TEST_F(OmbrixSnowTest, TheViewFollowsThePullBetweenItsLimits) {
  struct Case {
    const char* name;
    std::vector<float> pulls;  // successive moves of one drag, in x
    float house_x;
  };
  const Case cases[] = {
      {"a pull right at the start", {18}, 768},
      {"a pull left", {-300}, 468},
      {"one long pull left stops at the left-hand limit", {-700}, 143},
      {"from inside, a pull that would cross a limit is dropped", {-300, -400}, 468},
      {"from the left-hand limit a long pull right stops at the right-hand one", {-630, 640}, 768},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    eng::Director::instance().reset();
    C* c = open(39);
    ASSERT_NE(c, nullptr);
    at(0.5);
    Vec2 finger{750, 900};
    press(finger);
    ASSERT_EQ(c->Stage, 3);
    for (float pull : k.pulls) {
      finger.x += pull;
      move(finger);
    }
    const float shift = k.house_x - 768;
    EXPECT_FLOAT_EQ(c->Snow_House_P39->position().x, k.house_x);
    EXPECT_FLOAT_EQ(c->Snow_Cover_P39->position().x, 790 + shift);
    EXPECT_FLOAT_EQ(c->Scratch_Stencil_P39->position().x, shift);
    EXPECT_FLOAT_EQ(c->Checkpoint_Markers_P39[48]->position().x, 1205 + shift);
    EXPECT_FLOAT_EQ(c->Checkpoint_Markers_P39[48]->position().y, 254);
    lift(finger);
    EXPECT_EQ(c->Stage, 0);
    EXPECT_FLOAT_EQ(c->Touch_Line_Shift_X, -shift);
    seconds(0.2);
    EXPECT_EQ(c->Busy_Flag, 0);
  }
}

TEST_F(OmbrixSnowTest, AfterADragTheBladeScrapesTheSnowUnderItOnTheScreen) {
  for (const float squash : {1.0f, 0.6f}) {  // 0.6: a tall banner squashes the layer
    SCOPED_TRACE("layer scale y " + std::to_string(squash));
    eng::Director::instance().reset();
    C* c = open(39);
    ASSERT_NE(c, nullptr);
    c->setScaleY(squash);
    at(0.5);
    const Vec2 shovel = c->convertToWorldSpace(c->Shovel_P39->position());
    // A touch on the shovel takes it; it never starts a drag.
    press(shovel);
    EXPECT_EQ(c->Stage, 1);
    lift(shovel);
    seconds(1);
    press({700, 500});
    move({400, 500});
    lift({400, 500});
    seconds(0.2);
    ASSERT_FLOAT_EQ(c->Snow_House_P39->position().x, 468);

    press(shovel);
    ASSERT_EQ(c->Stage, 1);
    move({300, 500});
    c->Scratch_Stencil_P39->clear();  // only the next stroke
    move({310, 500});
    // Where the blade stood in the layer, seen from the stencil, which has moved 300 to the left with the view.
    const Vec2 blade = c->convertToNodeSpace({305, 500}) + Vec2{140, 91};
    const Vec2 blade_in_stencil = blade - c->Scratch_Stencil_P39->position();
    const eng::Rect dots = c->Scratch_Stencil_P39->rasterBounds();
    EXPECT_TRUE(dots.containsPoint(blade_in_stencil));
    // Not where the snow lay before the drag, nor twice the drag away.
    EXPECT_FALSE(dots.containsPoint(blade_in_stencil - Vec2{300, 0}));
    EXPECT_FALSE(dots.containsPoint(blade_in_stencil + Vec2{300, 0}));
  }
}

}  // namespace
