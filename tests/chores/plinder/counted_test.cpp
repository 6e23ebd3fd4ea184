// The counted chores' own rules: early release of the pump, drill and net, the bank that stays in hand, and the
// one-at-a-time catches.
#include "tests/chores/plinder/plinder_fixture.h"

namespace {

using namespace plinder_tag;

TEST_F(PlinderTest, ThePumpHandleReturnsToItsRestWithoutSoundAndStrokesNeedTheTopFirst) {
  Chores_Plinder* c = open(133);
  ASSERT_NE(c, nullptr);
  at(0.1);
  Chore_Nodes& n = c->P(133);
  ASSERT_TRUE(n.tool->isVisible());
  press({658, 400});
  ASSERT_EQ(n.tool->tag(), kInHand);
  // Down without the top counts nothing; the finger beyond either end keeps the handle at that end.
  move({658, 420});
  EXPECT_EQ(c->Done_Count, 0);
  move({658, 900});
  EXPECT_EQ(n.tool->position().y, 618);
  move({658, 560});
  const uint64_t lifted = frame();
  lift({658, 560});
  EXPECT_FALSE(c->Pump_Armed_P133);
  EXPECT_EQ(n.tool->tag(), kReturning);
  frames(31);
  EXPECT_TRUE(near(n.tool->position(), {658, 438}));
  EXPECT_EQ(n.tool->tag(), kReady);
  EXPECT_FALSE(firstPlay("tool_back_to_place.mp3", lifted));
}

TEST_F(PlinderTest, TheDrillLetGoHidesAndItsThumbIsReadyASecondLater) {
  Chores_Plinder* c = open(157);
  ASSERT_NE(c, nullptr);
  at(1.2);
  Chore_Nodes& n = c->P(157);
  const eng::Vec2 home = n.tool->position();
  press(home);
  ASSERT_FALSE(n.tool->isVisible());
  ASSERT_TRUE(n.tool_use->isVisible());
  for (int i = 0; i < 70; ++i) move(eng::Vec2{395, 119} + eng::Vec2{38.f + static_cast<float>(i % 2), 170});
  EXPECT_EQ(n.targets[0]->tag(), 69);
  EXPECT_EQ(timesPlayed("drill.mp3"), 2);
  lift({433, 289});
  EXPECT_EQ(c->Drill_Running_P157, 0);
  frames(31);
  EXPECT_FALSE(n.tool_use->isVisible());
  EXPECT_TRUE(n.tool->isVisible());
  EXPECT_EQ(n.tool->tag(), kReturning);
  frames(30);
  EXPECT_EQ(n.tool->tag(), kReady);
  press(home);
  EXPECT_EQ(n.tool->tag(), kInHand);
}

TEST_F(PlinderTest, TheNetCatchesOnePieceAMoveAndGoesHomeWhenLetGo) {
  Chores_Plinder* c = open(161);
  ASSERT_NE(c, nullptr);
  at(0.3);
  Chore_Nodes& n = c->P(161);
  // Ready while it still slides in, once on the screen.
  ASSERT_TRUE(untilOnTheScreen(n.tool));
  ASSERT_LT(now(), 1.0);
  press(n.tool->position());
  ASSERT_EQ(n.tool->tag(), kInHand);
  at(1.5);
  // Pieces 2 and 4 lie close enough for one probe; only the first in order is caught.
  const eng::Vec2 between = (n.targets[1]->position() + n.targets[3]->position()) * 0.5f;
  move(between + eng::Vec2{60, 269});
  EXPECT_EQ(c->Done_Count, 1);
  EXPECT_EQ(n.targets[1]->opacity(), 254);
  EXPECT_EQ(n.targets[3]->opacity(), 255);
  move(between + eng::Vec2{61, 269});
  EXPECT_EQ(c->Done_Count, 2);
  EXPECT_EQ(c->Percent_Label->string(), "40%");
  lift(between);
  frames(31);
  EXPECT_FALSE(n.tool_use->isVisible());
  frames(30);
  EXPECT_TRUE(n.tool->isVisible());
  EXPECT_EQ(n.tool->tag(), kReady);
}

TEST_F(PlinderTest, TheBankStaysInHandAfterTheFingerLiftsAndNeverLeavesItsRange) {
  Chores_Plinder* c = open(166);
  ASSERT_NE(c, nullptr);
  at(1.2);
  Chore_Nodes& n = c->P(166);
  for (std::size_t k = 1; k < c->Coins_P166.size(); ++k) EXPECT_EQ(c->Coins_P166[k]->opacity(), 255);
  press(n.tool->position());
  lift(n.tool->position());
  EXPECT_EQ(n.tool->tag(), kInHand);
  // A later touch anywhere steers it.
  press({10, 900});
  move({10, 900});
  EXPECT_EQ(n.tool->position().x, 172);
  move({760, 900});
  EXPECT_EQ(n.tool->position().x, 592);
  EXPECT_EQ(n.tool->position().y, 213);
}

}  // namespace
