// The drill (chore 146), played from the set-up to the completing touch; the table in playthrough_test.cpp checks
// the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

namespace tuglet_play {

// The drill's bit (157 left of and 125 above the finger) drives the screws in the order 4, 2, 1, 3; the finger
// itself over a screw, or the bit over a driven one, drives nothing. The arrows bounce until their screw is in;
// the hand hint does not come back after an early release.
uint64_t Play_Drill(TugletPlaythrough& t, chores_Tuglet& c) {
  const Vec2 rest{632, 300}, toBit{-157, 125};
  t.frames(2);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(c.Hint_Arrows[k]->isVisible());
    EXPECT_TRUE(near(c.Hint_Arrows[k]->position(), c.Screws_T146[k]->position(), 10));
  }
  t.ready(c, false);
  t.take(c, rest);
  t.lift(rest);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  t.frames(30);
  EXPECT_EQ(c.Hint_Hand->opacity(), 0);
  uint64_t driven = 0;
  int count = 0;
  for (int k : {4, 2, 1, 3}) {
    eng::Sprite* screw = c.Screws_T146[k];
    t.press(rest);
    EXPECT_EQ(c.Stage_T146, 2) << "screw " << k;
    t.move(screw->position());
    if (count > 0) t.move(c.Screws_T146[4]->position() - toBit);
    EXPECT_EQ(c.Stage_T146, 2);
    t.move(screw->position() - toBit);
    driven = t.now();
    ++count;
    EXPECT_EQ(c.Stage_T146, 3) << "screw " << k;
    EXPECT_EQ(c.Done_Count, count);
    EXPECT_EQ(screw->opacity(), 250);
    EXPECT_TRUE(near(c.Tool_Use_T146->position(), screw->position() + Vec2{185, -129}));
    EXPECT_TRUE(near(c.Hint_Arrows[k]->position(), {10000, 10000}));
    for (int j = 1; j <= 4; ++j)
      EXPECT_EQ(c.Hint_Arrows[j]->numberOfRunningActions(), c.Screws_T146[j]->opacity() == 255 ? 1 : 0);
    t.lift(screw->position());
    EXPECT_EQ(c.Stage_T146, 3);
    t.frames(40);
    EXPECT_EQ(screw->resourceName(), "Scrow_fit_tg_146.png");
    EXPECT_EQ(t.timesPlayedStartingWith("appreciation_sound_"), count);
    if (count < 4) {
      EXPECT_TRUE(t.waitForStage(c, 1, 0.9));
      EXPECT_TRUE(c.Tool_Thumb_T146->isVisible());
    }
  }
  EXPECT_EQ(t.timesPlayed("drill.mp3"), 4);
  return driven;
}

}  // namespace tuglet_play
