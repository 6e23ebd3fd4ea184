// The marks a stroke leaves in a scratch stencil: chore 39's shovel scrapes the draw node's points, squares of side
// 80 centred under the blade; chore 101's nozzle lays round dots of radius 20.
#include "tests/chores/kit/stencil_cover.h"
#include "tests/chores/ombrix/ombrix_fixture.h"

namespace {

using C = Chores_ombrix;
using eng::Vec2;

class OmbrixDotsTest : public OmbrixTest {};

TEST_F(OmbrixDotsTest, TheShovelScrapesSquaresAndTheNozzleLaysRoundDots) {
  struct Case {
    const char* name;
    int chore;
    eng::Sprite* (*tool)(const C&);
    Vec2 (*finger)(const C&);  // over the picture
    eng::DrawNode* (*stencil)(const C&);
    Vec2 offset;  // from the finger to the mark
    float size;   // side of a square, diameter of a dot
    bool square;
  };
  const Case cases[] = {
      {"snow", 39, [](const C& c) { return c.Shovel_P39; }, [](const C&) { return Vec2{300, 500}; },
       [](const C& c) { return c.Scratch_Stencil_P39; }, {140, 91}, 80, true},
      {"ketchup", 101, [](const C& c) { return c.Tool_Thumb_P101; },
       [](const C& c) { return c.Ketchup_Spread_P101->position() - Vec2{-52, -118}; },
       [](const C& c) { return c.Scratch_Stencil_P101; }, {-52, -118}, 40, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    eng::Director::instance().reset();
    C* c = open(k.chore);
    ASSERT_NE(c, nullptr);
    at(1.5);
    press(k.tool(*c)->position());
    ASSERT_EQ(c->Stage, 1);
    const Vec2 finger = k.finger(*c);
    move(finger);
    k.stencil(*c)->clear();  // only the next move's one mark
    move(finger + Vec2{1, 0});
    const eng::ClippingNode* clip = stencil_test::clipOf(*c, k.stencil(*c));
    ASSERT_NE(clip, nullptr);
    const Vec2 mark = finger + Vec2{1, 0} + k.offset;
    const float half = k.size / 2;
    EXPECT_TRUE(stencil_test::covers(*clip, mark));
    EXPECT_EQ(stencil_test::covers(*clip, mark + Vec2{0.9f, 0.9f} * half), k.square) << "a corner";
    EXPECT_FALSE(stencil_test::covers(*clip, mark + Vec2{0, 1.1f} * half));
  }
}

}  // namespace
