// The shovel (chore 144), played from the set-up to the completing touch; the table in playthrough_test.cpp checks
// the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

namespace tuglet_play {

// The shovel scoops heap 1, 2 and 3 in turn (the blade is 80 left of and 51 below the finger), each full shovel
// is tapped and carried onto the trolley; one early release before the first scoop brings the hint back, one
// after the first dump does not. The shovel taken again the moment its stage allows it stays in the hand.
uint64_t Play_Shovel(TugletPlaythrough& t, chores_Tuglet& c) {
  const Vec2 rest{682, 101};
  t.ready(c, false);
  t.take(c, rest);
  EXPECT_FALSE(c.Tool_Thumb_T144->isVisible());
  EXPECT_TRUE(c.Tool_Use_T144->isVisible());
  t.letGo(c, rest);
  EXPECT_FALSE(c.Tool_Use_T144->isVisible());
  EXPECT_TRUE(c.Tool_Thumb_T144->isVisible());
  t.frames(30);
  EXPECT_EQ(c.Hint_Hand->opacity(), 255);
  uint64_t dumped = 0;
  for (int n = 1; n <= 3; ++n) {
    t.press(rest);
    EXPECT_EQ(c.Stage_T144, 2) << "load " << n;
    if (n == 2) {
      t.frames(12);  // where the last flight home would have hidden it
      EXPECT_TRUE(c.Tool_Use_T144->isVisible());
      EXPECT_FALSE(c.Tool_Thumb_T144->isVisible());
    }
    if (n == 3) {
      t.lift(rest);
      EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
      t.frames(30);
      EXPECT_EQ(c.Hint_Hand->opacity(), 0);
      t.press(rest);
    }
    eng::Sprite* heap = c.Sand_Heaps_T144[n];
    t.move(heap->position() + Vec2{80, 51});
    EXPECT_EQ(c.Stage_T144, 3) << "load " << n;
    EXPECT_TRUE(near(c.Tool_Use_T144->position(), heap->position() + Vec2{80, 30}));
    t.lift(heap->position());  // scooping: a release does nothing
    EXPECT_TRUE(t.waitForStage(c, 4, 0.7));
    EXPECT_TRUE(c.Tool_Loaded_T144->isVisible());
    t.tap({300, 300});  // beside the full shovel: nothing
    EXPECT_EQ(c.Stage_T144, 4);
    t.tap(c.Tool_Use_T144->position());
    EXPECT_EQ(c.Stage_T144, 5);  // and the lift left it there
    t.frames(6);
    EXPECT_EQ(heap->scale(), 0);
    // Carried from wherever the next drag starts.
    t.press({250, 710});
    t.move({240, 700});
    EXPECT_EQ(c.Stage_T144, 5);
    EXPECT_TRUE(near(c.Tool_Loaded_T144->position(), {240, 700}));
    t.move({536, 472});
    dumped = t.now();
    EXPECT_EQ(c.Stage_T144, 6);
    EXPECT_EQ(c.Done_Count, n);
    EXPECT_TRUE(near(c.Tool_Use_T144->position(), {563, 533}));
    EXPECT_EQ(c.Trolley_T144[1]->globalZOrder(), 1);
    EXPECT_EQ(c.Sand_Particle_T144->globalZOrder(), 2);
    EXPECT_EQ(c.Trolley_T144[2]->globalZOrder(), 3);
    t.frames(42);
    EXPECT_TRUE(c.Sand_Particle_T144->isVisible());
    EXPECT_FALSE(c.Tool_Loaded_T144->isVisible());
    t.frames(30);
    EXPECT_FALSE(c.Sand_Particle_T144->isVisible());
    EXPECT_EQ(c.Trolley_T144[2]->globalZOrder(), 0);
    if (n < 3) {
      EXPECT_TRUE(t.waitForStage(c, 1, 0.4));
      EXPECT_NEAR(static_cast<double>(t.now() - dumped), 90, 1);
    }
  }
  EXPECT_EQ(t.timesPlayed("FV_Shovel.mp3"), 6);
  return dumped;
}

}  // namespace tuglet_play
