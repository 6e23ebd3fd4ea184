// The hints the openers start (HandMethod, the scene's own arrows), the attention pulses and the rat runs: what
// each points at as targets are done, and that starting one again replaces it.
#include "chores/process/process_layouts.h"
#include "tests/chores/process/process_fixture.h"

namespace {

using eng::Vec2;

// One step of the clock, used to look just before or just after something is due.
constexpr double kFrame = eng::kFrameStep;

class HintsTest : public ProcessTest {
 protected:
  // Opens the chore, waits until it accepts touches and clears the first hint away.
  Chores_Process* ready(int chore, double acceptsAt = 1.0) {
    // The hint of the opener is hidden before the test starts its own, so a hand or an arrow seen
    // later can only come from the call under test.
    Chores_Process* scene = open(chore);
    at(acceptsAt);
    overlay().HideHand();
    overlay().HideAllArrow2(15);
    return scene;
  }
  // Where the hand is one glide after a hint started.
  Vec2 handTarget() {
    // This moves the clock on by a second, so `handStart` has to be read before it to catch the
    // hand where it sets off.
    driver_.advanceSeconds(1.0);
    return overlay().Hint_Hand->position();
  }
  Vec2 handStart() const { return overlay().Hint_Hand->position(); }
};

TEST_F(HintsTest, IdsOutsideTheTableShowNothing) {
  Chores_Process* scene = ready(107);
  // 1 and 25 sit right at the edges of the table, as other tests here use ids 2 and 24.
  for (int id : {0, 1, 25, -4}) scene->HandMethod(id);
  EXPECT_EQ(overlay().Hint_Hand->numberOfRunningActions(), 0);
  // Hidden hints are parked at (10000, 10000), far off the screen.
  EXPECT_EQ(handStart(), Vec2(10000, 10000));
}

TEST_F(HintsTest, CottonHintSkipsCleanedAndLockedDirts) {
  Chores_Process* scene = ready(107);
  scene->HandMethod(10);
  EXPECT_TRUE(near(handStart(), {690, 100}));
  EXPECT_TRUE(near(handTarget(), Vec2(272, 844) + Vec2(40, -30)));
  // Both ends of the opacity range rule a dirt out, for different reasons, so a free dirt must
  // have a value in between. With the first two out, the hand goes to (606, 815) instead of (312,
  // 814).
  scene->Dirts_P107[1]->setOpacity(0);    // cleaned
  scene->Dirts_P107[2]->setOpacity(255);  // locked while it is being cleaned
  scene->HandMethod(10);
  EXPECT_TRUE(near(handTarget(), Vec2(566, 845) + Vec2(40, -30)));
}

TEST_F(HintsTest, HeldHintsMarkEveryTargetLeftAndIdleHintsTheFirst) {
  Chores_Process* scene = ready(181);
  // An opacity of 0 marks a cloth as done, which leaves cloths 4 to 10.
  for (int k = 1; k <= 3; ++k) scene->Cloths_P181[k]->setOpacity(0);
  scene->HandMethod(23);
  EXPECT_TRUE(near(handTarget(), scene->Cloths_P181[4]->position() + Vec2(55, 20)));
  scene->HandMethod(24);
  for (int k = 1; k <= 10; ++k) {
    eng::Sprite* arrow = overlay().Hint_Arrows[k];
    // Each arrow keeps the number of its cloth; the arrows of finished cloths stay hidden rather
    // than moving on to other cloths.
    EXPECT_EQ(arrow->isVisible(), k >= 4) << "arrow " << k;
    if (k >= 4) {
      // The wide tolerance of 11 leaves room for the bobbing of the arrow.
      EXPECT_TRUE(near(arrow->position(), scene->Cloths_P181[k]->position() + Vec2(0, 10), 11)) << "arrow " << k;
    }
  }
}

TEST_F(HintsTest, FinishedTargetsLeaveNothingToPointAt) {
  Chores_Process* scene = ready(172);
  // For the cracks 254 means finished. With both finished there is no target, and the hand must
  // not start at all.
  scene->Cracks_P172[1]->setOpacity(254);
  scene->Cracks_P172[2]->setOpacity(254);
  scene->HandMethod(20);
  EXPECT_EQ(overlay().Hint_Hand->numberOfRunningActions(), 0);
}

TEST_F(HintsTest, KettleHintStartsWhereTheKettleStandsAndSkipsPouredCups) {
  Chores_Process* scene = ready(8);
  // A cup at scale 0.5 counts as poured, so the hand must pass it by and end at (378, 303).
  scene->Tea_Cups_P8[1]->setScale(0.5f);
  // The kettle is moved away first, to show that the hint reads its present place and not a fixed
  // starting point.
  scene->Tool_P8->setPosition(300, 650);
  scene->HandMethod(5);
  EXPECT_TRUE(near(handStart(), {300, 650}));
  EXPECT_TRUE(near(handTarget(), Vec2(318, 313) + Vec2(60, -10)));
}

TEST_F(HintsTest, WrenchRingsCircleTheLooseNutsOnly) {
  Chores_Process* scene = ready(7);
  scene->Nut_Bolts_2_P7[2]->setOpacity(0);
  scene->HandMethod(4);
  for (int k = 1; k <= 5; ++k) {
    eng::Sprite* ring = overlay().Hint_Rings[k];
    // One comparison covers both cases: rings 1, 3, 4 and 5 must lie on their nuts, while ring 2
    // must not, because its nut is at opacity 0.
    EXPECT_EQ(ring->position() == scene->Nut_Bolts_2_P7[k]->position(), k != 2) << "ring " << k;
  }
  EXPECT_FLOAT_EQ(overlay().Hint_Rings[1]->scale(), 0.3f);
}

TEST_F(HintsTest, KeyArrowsShowOnlyUntilTheFirstKeyIsHung) {
  Chores_Process* scene = open(2);
  EXPECT_TRUE(scene->Hint_Arrows[7]->isVisible());
  scene->AllArrowHide(7);
  for (int k = 1; k <= 7; ++k) {
    EXPECT_FALSE(scene->Hint_Arrows[k]->isVisible());
    EXPECT_EQ(scene->Hint_Arrows[k]->position(), Vec2(10000, 10000));
  }
  // The arrows are already hidden here, so the check after the hint shows that it does not bring
  // them back once a key is hung.
  scene->Done_Count = 1;
  scene->HandMethod(2);
  for (int k = 1; k <= 7; ++k) EXPECT_FALSE(scene->Hint_Arrows[k]->isVisible()) << "arrow " << k;
}

TEST_F(HintsTest, ArrowBobsItsCountThenStaysWhereItStands) {
  Chores_Process* scene = open(2);
  scene->ArrowEffect({300, 400}, 45, 0, 0, 2, 9);
  eng::Sprite* arrow = scene->Hint_Arrows[9];
  at(0.2);
  // A bob takes 0.4 seconds, 10 points out and back again, so 0.2 is its far end and two bobs are
  // over at 0.8.
  EXPECT_TRUE(near(arrow->position(), {310, 400}));
  at(0.8);
  EXPECT_TRUE(near(arrow->position(), {300, 400}));
  EXPECT_EQ(arrow->numberOfRunningActions(), 0);
  EXPECT_TRUE(arrow->isVisible());
  EXPECT_FLOAT_EQ(arrow->rotation(), 45);
  // Started again, an arrow replaces its bob; numbers outside 1-15 are ignored.
  scene->ArrowEffect({300, 400}, 0, 0, 0, -1, 9);
  scene->ArrowEffect({300, 400}, 0, 0, 0, -1, 9);
  EXPECT_EQ(arrow->numberOfRunningActions(), 1);
  // There are only arrows 1 to 15; these calls check that a number just outside is harmless.
  scene->ArrowEffect({1, 1}, 0, 0, 0, -1, 16);
  scene->ArrowEffect({1, 1}, 0, 0, 0, -1, 0);
}

TEST_F(HintsTest, PulseSwellsAndSparklesOnlyFreeItemsEveryNineSecondsWithoutStacking) {
  Chores_Process* scene = open(1);
  // Set before the first pulse at 1.0, because each pulse picks its items by their opacity when it
  // runs.
  scene->Toys_P1[3]->setOpacity(253);  // placed in the box
  at(1.0);
  EXPECT_EQ(timesPlayed("magical_stars.mp3"), 1);
  EXPECT_EQ(scene->Toys_P1[3]->numberOfRunningActions(), 0);
  EXPECT_FALSE(scene->Toy_Sparkles_P1[3]->isVisible());
  EXPECT_EQ(scene->Toy_Shadows_P1[1]->numberOfRunningActions(), 1);
  EXPECT_TRUE(scene->Toy_Sparkles_P1[1]->isVisible());
  at(1.5);
  EXPECT_FLOAT_EQ(scene->Toys_P1[1]->scale(), 0.9f);
  // The sparkles last 4.08 seconds from the pulse at 1.0; one more frame makes sure that the end
  // has been played.
  at(1.0 + 4.08 + kFrame);
  EXPECT_FALSE(scene->Toy_Sparkles_P1[1]->isVisible());
  // The next pulse is due at 1 + 9 = 10 seconds, so one frame earlier there must still have been
  // only one.
  at(10.0 - kFrame);
  EXPECT_EQ(timesPlayed("magical_stars.mp3"), 1);
  at(10.0);
  EXPECT_EQ(timesPlayed("magical_stars.mp3"), 2);
  // The second pulse replaces each item's swelling instead of adding another.
  for (int k : {1, 2, 4, 5, 6}) {
    EXPECT_EQ(scene->Toys_P1[k]->numberOfRunningActions(), 1) << "toy " << k;
    EXPECT_EQ(scene->Toy_Shadows_P1[k]->numberOfRunningActions(), 1) << "shadow " << k;
  }
}

TEST_F(HintsTest, WastePulsesBeginASecondAfterTheirOpeners) {
  for (int chore : {111, 113}) {
    Chores_Process* scene = open(chore);
    at(1.0 - kFrame);
    EXPECT_EQ(timesPlayed("magical_stars.mp3"), 0);
    at(1.0);
    EXPECT_EQ(timesPlayed("magical_stars.mp3"), 1);
    // The last item of each chore is checked, which shows that the pulse reaches the end of its
    // list.
    eng::Node* item = chore == 111 ? static_cast<eng::Node*>(scene->Item_Thumbs_P111[10]) : scene->Garbage_P113[11];
    EXPECT_EQ(item->numberOfRunningActions(), 1);
    // The count of played sounds must start from zero again for the second chore.
    recorder_.clear();
    eng::Director::instance().reset();
  }
}

TEST_F(HintsTest, RatRunStartedAgainReplacesTheRunAndOtherNumbersDoNothing) {
  // Every chore's nodes are built whichever chore is open, so the rats of chore 182 can be run
  // from chore 3, where no opener has started them.
  Chores_Process* scene = open(3);
  // 0 and 6 are the numbers just outside the five rats.
  scene->RatRunAction(0);
  scene->RatRunAction(6);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(scene->Rats_P182[k]->numberOfRunningActions(), 0);
  scene->RatRunAction(2);
  scene->RatRunAction(2);
  EXPECT_EQ(scene->Rats_P182[2]->numberOfRunningActions(), 1);
  EXPECT_FALSE(scene->Rats_P182[2]->isFlippedX());
}

}  // namespace
