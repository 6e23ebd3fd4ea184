// Leaf blowing's edges: a leaf in the air is not blown again, and a last leaf that lands while the let-go blower
// flies home still ends the chore, without the release's call-back reopening it and with the blower home once.
#include "chores/kit/layout.h"
#include "tests/chores/ombrix/ombrix_fixture.h"

namespace {

using C = Chores_ombrix;

class OmbrixBlowTest : public OmbrixTest {};

TEST_F(OmbrixBlowTest, TheLastLeafLandingAfterTheReleaseEndsTheChoreForGood) {
  C* c = open(43);
  ASSERT_NE(c, nullptr);
  // Every leaf gone but the last, which lies low enough to leave the screen in one hop.
  for (int n = 1; n <= 27; ++n) c->Leaves_P43[n]->setPosition(kit::kParked);
  c->Done_Count_P43 = 27;
  eng::Sprite* leaf = c->Leaves_P43[28];
  leaf->setPosition({300, 100});
  at(0.5);
  const eng::Vec2 home = c->Leaf_Blower_P43->position();
  press(home);
  ASSERT_EQ(c->Stage, 1);
  const eng::Vec2 over = eng::Vec2{300, 100} - eng::Vec2{-32, -145};
  move(over);
  EXPECT_EQ(leaf->opacity(), 254);
  move(over + eng::Vec2{1, 0});  // in the air: not blown a second time
  seconds(0.25);
  lift(over);  // the leaf lands half-way through the flight home
  EXPECT_EQ(c->Stage, 0);
  EXPECT_EQ(timesPlayed("Leaf_quasp.mp3"), 1);

  seconds(0.6);
  EXPECT_TRUE(nearPoint(leaf->position(), kit::kParked));
  EXPECT_EQ(c->Done_Count_P43, 29);
  EXPECT_EQ(c->Stage, 2);
  seconds(2.0);
  EXPECT_EQ(c->Stage, 2);
  EXPECT_EQ(c->Busy_Flag, 1);
  // Home once (the two flights do not add up), then out to the right.
  EXPECT_TRUE(nearPoint(c->Leaf_Blower_P43->position(), home + eng::Vec2{500, 0}));
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
  press(home);  // where it rested; it has left the screen
  EXPECT_EQ(c->Stage, 2);
}

}  // namespace
