// The wiper (chore 188), played from the set-up to the completing touch; the table in playthrough_test.cpp checks
// the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include <iterator>
#include <vector>

#include "engine/settings/settings_store.h"

namespace tuglet_play {

// The wiper rubs the four puddles dry with its head 50 above the finger: one move over two puddles fades both,
// a release halfway sends it home and the hint then points at the first wet puddle, and a dry puddle is left as
// it is. The fourth dry puddle resets the stored chore number, while the scene keeps 188.
uint64_t Play_Wipe(TugletPlaythrough& t, chores_Tuglet& c) {
  eng::SettingsStore::instance().setInt("whichChores", 188);
  eng::Sprite* const* puddle = c.Water_Spots_T188;
  t.ready(c, true);
  t.take(c, {670, 130});
  EXPECT_FALSE(c.Tool_Thumb_T188->isVisible());
  EXPECT_TRUE(near(c.Tool_Use_T188->position(), {670, 130}));
  t.move({261, 125});  // the head over puddles 1 and 3
  EXPECT_EQ(puddle[1]->opacity(), 251);
  EXPECT_EQ(puddle[3]->opacity(), 251);
  EXPECT_NEAR(c.Progress_Bar->percentage(), 0.7842, 1e-4);
  t.lift({261, 125});
  EXPECT_EQ(c.Stage_T188, 100);
  EXPECT_EQ(t.timesPlayed("ToolsBack.mp3"), 1);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_FALSE(c.Tool_Use_T188->isVisible());
  t.frames(30);
  EXPECT_TRUE(c.Tool_Thumb_T188->isVisible());
  EXPECT_EQ(c.Hint_Hand->opacity(), 255);
  t.press({670, 130});

  struct Rub {
    int puddle;
    Vec2 finger;
    int moves;
  };
  const Rub rubs[] = {{1, {249, 40}, 62}, {2, {616, 18}, 63}, {3, {274, 193}, 62}, {4, {682, 284}, 63}};
  for (const Rub& r : rubs) {
    for (int m = 0; m < r.moves; ++m) t.move(r.finger + Vec2{static_cast<float>(m % 2), 0});
    EXPECT_EQ(puddle[r.puddle]->opacity(), 3) << "puddle " << r.puddle;
    EXPECT_TRUE(puddle[r.puddle]->isVisible());
    if (r.puddle == 1) {
      const float bar = c.Progress_Bar->percentage();
      t.move({250, 41});
      EXPECT_EQ(puddle[1]->opacity(), 3);
      EXPECT_EQ(c.Progress_Bar->percentage(), bar);
      EXPECT_EQ(c.Done_Count, 1);
    }
    if (r.puddle < 4) {
      EXPECT_EQ(eng::SettingsStore::instance().getInt("whichChores", -1), 188);
    }
  }
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T188, 3);
  EXPECT_EQ(c.Done_Count, 4);
  EXPECT_NEAR(c.Progress_Bar->percentage(), 98.81, 0.01);
  EXPECT_EQ(eng::SettingsStore::instance().getInt("whichChores", -1), 0);
  EXPECT_EQ(whichChores, 188);
  EXPECT_EQ(t.timesPlayedStartingWith("appreciation_sound_"), 4);
  const std::vector<uint64_t> wipes = t.playFrames("mop.mp3");
  EXPECT_FALSE(wipes.empty());
  for (std::size_t i = 1; i < wipes.size(); ++i) EXPECT_GE(wipes[i] - wipes[i - 1], 47u);
  t.lift({682, 284});
  return done;
}

}  // namespace tuglet_play
