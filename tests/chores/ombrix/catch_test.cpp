// The catch chores' edges: two pests under the tool in one move are both caught, the swatter goes home once (and
// can be taken there again), and when that makes five the return after the first catch does not reopen the
// finished chore.
#include "chores/kit/layout.h"
#include "tests/chores/ombrix/ombrix_fixture.h"

namespace {

using C = Chores_ombrix;

class OmbrixCatchTest : public OmbrixTest {};

TEST_F(OmbrixCatchTest, TwoFliesInOneMoveMakingFiveFinishTheChoreForGood) {
  C* c = open(44);
  ASSERT_NE(c, nullptr);
  // Three flies already swatted; the last two sit together.
  for (int k = 1; k <= 3; ++k) c->Flies_P44[k]->setOpacity(254);
  c->Done_Count_P44 = 3;
  for (int k = 4; k <= 5; ++k) {
    c->Flies_P44[k]->stopAllActions();
    c->Flies_P44[k]->setPosition({300, 600});
  }
  at(0.5);
  driver_.touchBegan(0, c->Swatter_P44->position());
  driver_.advance();
  ASSERT_EQ(c->Stage, 1);
  driver_.touchMoved(0, eng::Vec2{300, 600} - eng::Vec2{-4, 150});
  driver_.advance();
  EXPECT_EQ(c->Flies_P44[4]->opacity(), 254);
  EXPECT_EQ(c->Flies_P44[5]->opacity(), 254);
  EXPECT_EQ(c->Done_Count_P44, 6);
  EXPECT_EQ(timesPlayed("fly_catch.mp3"), 2);
  at(4.0);
  EXPECT_EQ(c->Stage, 2);
  EXPECT_EQ(c->Busy_Flag, 1);
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
  // Home once, then the exit move of 500 to the right.
  EXPECT_TRUE(nearPoint(c->Swatter_P44->position(), {690 + 500, 75}));

  // The swatter cannot be taken again, wherever a finger looks for it.
  driver_.touchBegan(0, nearestOnTheScreen(c->Swatter_P44->position()));
  driver_.advance();
  EXPECT_EQ(c->Stage, 2);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 1);
}

TEST_F(OmbrixCatchTest, TwoFliesInOneMoveSendTheSwatterHomeOnceWhereItIsTakenAgain) {
  C* c = open(44);
  ASSERT_NE(c, nullptr);
  // Flies 1 and 2 together, away from the others' patrols.
  for (int k = 1; k <= 2; ++k) {
    c->Flies_P44[k]->stopAllActions();
    c->Flies_P44[k]->setPosition({650, 950});
  }
  at(0.5);
  const eng::Vec2 home = c->Swatter_P44->position();
  press(home);
  ASSERT_EQ(c->Stage, 1);
  move(eng::Vec2{650, 950} - eng::Vec2{-4, 150});
  EXPECT_EQ(c->Done_Count_P44, 2);
  EXPECT_EQ(timesPlayed("fly_catch.mp3"), 2);
  seconds(0.9);
  EXPECT_TRUE(nearPoint(c->Swatter_P44->position(), home));
  EXPECT_EQ(c->Stage, 0);
  EXPECT_EQ(c->Busy_Flag, 0);
  press(home);
  EXPECT_EQ(c->Stage, 1);
}

TEST_F(OmbrixCatchTest, ACaughtSpiderIsNeverCaughtAgainWhileItFalls) {
  C* c = open(45);
  ASSERT_NE(c, nullptr);
  at(0.5);
  driver_.touchBegan(0, c->Spray_P45->position());
  driver_.advance();
  eng::Sprite* spider = c->Spiders_P45[1];
  spider->stopAllActions();
  for (int i = 0; i < 20; ++i) {
    driver_.touchMoved(0, spider->position() - eng::Vec2{-30, 60} + eng::Vec2{static_cast<float>(i % 2), 0});
    driver_.advance();
  }
  EXPECT_EQ(spider->opacity(), 254);
  EXPECT_EQ(c->Done_Count_P45, 1);
  EXPECT_EQ(timesPlayed("fly_catch.mp3"), 1);
  EXPECT_EQ(c->Stage, 1);  // the spray stays in the hand
}

}  // namespace
