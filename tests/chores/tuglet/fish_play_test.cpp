// The fish (chore 186), played from the set-up to the completing touch; the table in playthrough_test.cpp checks the
// end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

namespace tuglet_play {

// Each tapped fish leaps into the tank and lands a second later with a splash; taps while one is in the air, or
// on a fish that has moved, do nothing. Where fish 1 and 3 overlap the lower number goes first, then fish 3.
uint64_t Play_Fish(TugletPlaythrough& t, chores_Tuglet& c) {
  eng::Sprite* const* fish = c.Fish_T186;
  t.ready(c, false);
  EXPECT_TRUE(near(c.Hint_Hand->position(), {174, 568}));
  t.tap({300, 300});
  EXPECT_EQ(c.Done_Count, 0);
  const Vec2 overlap{174, 592};
  t.tap(overlap);
  EXPECT_EQ(c.Stage_T186, 2);
  EXPECT_EQ(fish[1]->opacity(), 250);
  EXPECT_EQ(fish[3]->opacity(), 255);
  EXPECT_EQ(c.Hint_Hand->opacity(), 0);
  t.tap({125, 590});  // fish 2, while fish 1 flies
  EXPECT_EQ(fish[2]->opacity(), 255);
  EXPECT_TRUE(t.waitForStage(c, 1, 1.1));
  EXPECT_TRUE(near(fish[1]->position(), {596, 699}));
  EXPECT_EQ(fish[1]->scale(), 1);
  EXPECT_TRUE(c.Splash_T186->isVisible());
  EXPECT_EQ(t.timesPlayed("water_Splash.mp3"), 1);
  t.frames(16);
  EXPECT_FALSE(c.Splash_T186->isVisible());
  t.tap(overlap);
  EXPECT_EQ(fish[3]->opacity(), 250);
  EXPECT_TRUE(t.waitForStage(c, 1, 1.1));
  t.press({125, 590});
  const uint64_t done = t.now();
  EXPECT_EQ(fish[2]->opacity(), 250);
  EXPECT_EQ(c.Done_Count, 3);
  t.lift({125, 590});
  t.frames(60);
  EXPECT_TRUE(near(fish[2]->position(), {414, 652}));
  EXPECT_EQ(c.Stage_T186, 2);
  EXPECT_EQ(t.timesPlayedStartingWith("appreciation_sound_"), 6);  // a sparkle at each tap and each landing
  return done;
}

}  // namespace tuglet_play
