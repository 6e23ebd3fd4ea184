// The tweezers (chore 23), played from the set-up to the completing touch; the table in playthrough_test.cpp checks
// the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include "engine/audio/audio_engine.h"

namespace tuglet_play {

// Each speck is picked by its own pick-up (the tip is 68 left of and 24 below the finger); one early release on
// the way; then the water is tapped on and, once the picture has rinsed away, off.
uint64_t Play_Tweezers(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  t.tap({387, 705});  // the tap before the specks are picked: nothing
  EXPECT_EQ(c.Stage_T23, 1);
  for (int k = 1; k <= 8; ++k) {
    t.press(c.Tweezers_T23->position());
    EXPECT_EQ(c.Stage_T23, 2) << "speck " << k;
    if (k == 3) {
      t.move({200, 900});
      t.letGo(c, {200, 900});
      EXPECT_TRUE(near(c.Tweezers_T23->position(), {667, 141}));
      t.press({667, 141});
    }
    t.move(c.Dust_T23[k]->position() - Vec2{-68, -24});
    EXPECT_EQ(c.Stage_T23, 3);
    EXPECT_EQ(c.Dust_T23[k]->opacity(), 250) << "speck " << k;  // the lowest-numbered speck under the tip
    EXPECT_EQ(c.Done_Count, k);
    t.lift({300, 300});  // carrying: a release does nothing
    EXPECT_EQ(c.Stage_T23, 3);
    if (k < 8) {
      EXPECT_TRUE(t.waitForStage(c, 1, 1.6));
    }
  }
  EXPECT_TRUE(t.waitForStage(c, 4, 2.1));
  EXPECT_GT(c.Tweezers_T23->position().x, 1000);
  t.tap({200, 705});  // outside the tap target
  EXPECT_EQ(c.Stage_T23, 4);
  t.tap({387, 705});
  EXPECT_EQ(c.Stage_T23, 5);  // the same touch does not also pass the second tap
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Shower_Sound_Id));
  EXPECT_TRUE(t.waitForStage(c, 6, 2.8));
  EXPECT_EQ(c.Dusty_Background_T23->opacity(), 0);
  return t.tapOff(c, {387, 705});
}

}  // namespace tuglet_play
