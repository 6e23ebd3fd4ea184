// The strips and the sandwich (chores 142 and 143), played from the set-up to the completing touch; the table in
// playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

namespace tuglet_play {

// The strips are torn in the order 2, 1, 3: each tap hides its patch at once, flips the strip over (its axes
// turned apart) and drops it; taps within the second after a tear, and on a torn strip, do nothing.
uint64_t Play_Strips(TugletPlaythrough& t, chores_Tuglet& c) {
  t.ready(c, false);
  EXPECT_TRUE(near(c.Hint_Hand->position(), {458, 854}));
  uint64_t done = 0;
  int n = 0;
  for (const int k : {1, 0, 2}) {
    EXPECT_TRUE(t.waitForStage(c, 1, 1.1)) << "strip " << k;
    eng::Sprite* strip = c.Strips_T142[k];
    const Vec2 at = strip->position();
    t.tap(at);
    done = t.now() - 1;
    EXPECT_EQ(c.Stage_T142, 2);
    EXPECT_EQ(c.Done_Count, ++n);
    EXPECT_EQ(t.timesPlayed("bandage.mp3"), n);
    EXPECT_FALSE(c.Hair_Patches_T142[k]->isVisible());
    EXPECT_EQ(strip->opacity(), 250);
    EXPECT_EQ(c.Hint_Hand->opacity(), 0);
    t.frames(14);
    EXPECT_NEAR(strip->rotationX(), 90, 7);  // half way to (180, 90)
    EXPECT_NEAR(strip->rotationY(), strip->rotationX() / 2, 0.01);
    t.tap(at);  // while it comes off: nothing
    EXPECT_EQ(t.timesPlayed("bandage.mp3"), n);
    t.frames(11);
    EXPECT_GT(strip->rotationX(), 160);
    EXPECT_NEAR(strip->rotationY(), strip->rotationX() / 2, 0.01);
    EXPECT_EQ(t.timesPlayedStartingWith("appreciation_sound_"), n - 1);
    t.frames(3);
    EXPECT_EQ(strip->rotationX(), 0);
    EXPECT_EQ(strip->rotationY(), 0);
    EXPECT_EQ(t.timesPlayedStartingWith("appreciation_sound_"), n);
    t.frames(33);
    EXPECT_TRUE(near(strip->position(), {at.x, -500}));
    if (k == 1) {
      EXPECT_TRUE(t.waitForStage(c, 1, 0.5));
      t.tap(at);  // a torn strip, though its place is empty now: nothing
      EXPECT_EQ(c.Stage_T142, 1);
    }
  }
  return done;
}

// A tap on an ingredient that is not due does nothing; the due one is tapped on its zone eight times, one layer
// popping onto the bread each time and the next button pulsing, until the top slice drops on.
uint64_t Play_Sandwich(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_GT(c.Recipe_Buttons_T143[0]->numberOfRunningActions(), 0);  // pulsing from the build
  t.ready(c, false);
  EXPECT_TRUE(near(c.Hint_Hand->position(), {156, 273}));
  t.tap({412, 204});  // the onion, not yet due
  EXPECT_EQ(c.Stage_T143, 1);
  const Vec2 zones[] = {{143, 299}, {396, 234}, {637, 132}, {143, 130}, {629, 308}, {396, 234}, {637, 132}, {143, 299}};
  uint64_t done = 0;
  for (int n = 1; n <= 8; ++n) {
    EXPECT_TRUE(t.waitForStage(c, 1, 1.1)) << "filling " << n;
    t.tap(zones[n - 1]);
    done = t.now() - 1;
    EXPECT_EQ(c.Stage_T143, 2) << "filling " << n;
    EXPECT_EQ(c.Done_Count, n);
    EXPECT_EQ(c.Recipe_Buttons_T143[n - 1]->numberOfRunningActions(), 0);
    EXPECT_LE(c.Recipe_Buttons_T143[n - 1]->scale(), 1.1f);
    if (n < 8) {
      EXPECT_GT(c.Recipe_Buttons_T143[n]->numberOfRunningActions(), 0);
      EXPECT_TRUE(near(c.Tool_Probe->position(), zones[n]));
      t.tap(zones[n]);  // within the second after a layer: nothing
      EXPECT_EQ(c.Done_Count, n);
    }
    t.frames(40);
    EXPECT_EQ(c.Sandwich_Layers_T143[n]->scale(), 1);
  }
  EXPECT_TRUE(near(c.Sandwich_Layers_T143[9]->position(), {389, 712}));
  EXPECT_EQ(c.Stage_T143, 2);
  for (const eng::Sprite* button : c.Recipe_Buttons_T143) EXPECT_EQ(button->numberOfRunningActions(), 0);
  return done;
}

}  // namespace tuglet_play
