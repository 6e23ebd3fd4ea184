// The drag and item chores' own rules: the index checked before it names a shoe, keys untouchable through a
// parked layer, a miss sending the item home, the hammer's arrows, and two pins of one move sending the hammer
// home once.
#include "services/hand_indication.h"
#include "tests/chores/plinder/plinder_fixture.h"

namespace {

using namespace plinder_tag;

TEST_F(PlinderTest, AShoeIndexBeyondTheSevenShoesNamesNoShoe) {
  Chores_Plinder* c = open(127);
  ASSERT_NE(c, nullptr);
  at(1.2);
  for (int index : {0, 8, -1}) {
    c->Item_Index_P127 = index;
    EXPECT_EQ(c->Held_P127(127), nullptr) << index;
    press({637, 90});
    move({300, 300});
    lift({300, 300});
  }
  c->Item_Index_P127 = 7;
  EXPECT_EQ(c->Held_P127(127), c->P(127).targets[6]);
}

TEST_F(PlinderTest, AShoeLetGoBesideItsPlaceGoesHomeAndIsTriedAgain) {
  Chores_Plinder* c = open(127);
  ASSERT_NE(c, nullptr);
  at(1.2);
  eng::Sprite* shoe = c->Held_P127(127);
  const eng::Vec2 home = shoe->position();
  press(home);
  // Shoe 2's place is not shoe 1's.
  move(c->Targets_P127[2]->position());
  lift(c->Targets_P127[2]->position());
  EXPECT_EQ(shoe->tag(), kReturning);
  frames(31);
  EXPECT_EQ(shoe->tag(), kReady);
  EXPECT_TRUE(near(shoe->position(), home, 1));
  EXPECT_EQ(c->Item_Index_P127, 1);
}

TEST_F(PlinderTest, KeysAreTestedInTheirLayerSpaceAndAParkedLayerHitsNone) {
  Chores_Plinder* c = open(26);
  ASSERT_NE(c, nullptr);
  at(1.2);
  // Chore 129's layer is parked at scale 0: the conversion through it gives no key, and nothing traps.
  for (eng::Sprite* key : c->P(129).targets) {
    press(key->position());
    EXPECT_EQ(key->tag(), kReady);
    lift(key->position());
  }
  EXPECT_EQ(c->Dragged_Index_P129, 0);
}

TEST_F(PlinderTest, AKeyLetGoAnywhereElseReturnsSilentlyAndSaysNoOnceHome) {
  Chores_Plinder* c = open(129);
  ASSERT_NE(c, nullptr);
  at(0.2);
  eng::Sprite* key = c->P(129).targets[1];
  press(key->position());
  ASSERT_EQ(key->tag(), kInHand);
  move({700, 900});
  const uint64_t lifted = frame();
  lift({700, 900});
  EXPECT_FALSE(firstPlay("tool_back_to_place.mp3", lifted));
  frames(35);
  const auto no = firstPlay("Noo.mp3", lifted);
  ASSERT_TRUE(no);
  EXPECT_NEAR(static_cast<double>(*no - lifted), 31, 1.5);
  EXPECT_EQ(key->tag(), kReady);
}

TEST_F(PlinderTest, TheHammerShowsArrowsOverThePinsLeftAndItsReleaseHidesThem) {
  Chores_Plinder* c = open(122);
  ASSERT_NE(c, nullptr);
  at(1.2);
  eng::Sprite* hammer = c->P(122).tool;
  const eng::Vec2 home = hammer->position();
  press(home);
  EXPECT_FALSE(c->Progress_Back->isVisible());
  EXPECT_EQ(c->Arrows_Shown_P122, 1);
  move(c->P(122).targets[0]->position() + eng::Vec2{97, -19});
  EXPECT_EQ(c->Done_Count, 1);
  // While it swings back, moves do nothing.
  move(c->P(122).targets[1]->position() + eng::Vec2{97, -19});
  EXPECT_EQ(c->Done_Count, 1);
  lift(home);
  frames(70);
  EXPECT_EQ(hammer->tag(), kReady);
  press(home);
  move({100, 950});
  lift({100, 950});
  EXPECT_EQ(c->Arrows_Shown_P122, 0);
  EXPECT_TRUE(near(Hand_Chores_Plinder->Hint_Arrows[2]->position(), Hand_Indication::kParked));
}

TEST_F(PlinderTest, TwoPinsInOneMoveSendTheHammerHomeOnceWhereItIsTakenAgain) {
  Chores_Plinder* c = open(122);
  ASSERT_NE(c, nullptr);
  at(1.2);
  eng::Sprite* hammer = c->P(122).tool;
  const eng::Vec2 home = hammer->position();
  // Pin 2 beside pin 1, both under the head at once.
  c->P(122).targets[1]->setPosition(c->P(122).targets[0]->position() + eng::Vec2{20, 0});
  press(home);
  move(c->P(122).targets[0]->position() + eng::Vec2{97 + 10, -19});
  EXPECT_EQ(c->Done_Count, 2);
  frames(70);
  EXPECT_TRUE(near(hammer->position(), home));
  EXPECT_EQ(hammer->tag(), kReady);
  press(home);
  EXPECT_EQ(hammer->tag(), kInHand);
}

}  // namespace
