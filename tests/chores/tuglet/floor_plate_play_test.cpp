// The floor and the plate (chores 11 and 12), played from the set-up to the completing touch; the table in
// playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include <iterator>
#include <vector>

#include "engine/audio/audio_engine.h"

namespace tuglet_play {

// The mop slides in, is rubbed over the water 254 times and leaves.
uint64_t Play_Mop(TugletPlaythrough& t, chores_Tuglet& c) {
  t.frames();
  EXPECT_TRUE(t.firstPlay("MacroTool_Come.mp3"));
  EXPECT_TRUE(near(c.Mop_T11->position(), {1591, 217}, 20));
  EXPECT_TRUE(t.waitForStage(c, 1, 1.2));
  EXPECT_TRUE(near(c.Mop_T11->position(), {591, 217}));
  EXPECT_EQ(c.Progress_Back->scale(), 1);
  EXPECT_EQ(c.Percent_Label->string(), "0%");
  t.frames(30);
  EXPECT_EQ(c.Hint_Hand->opacity(), 255);
  EXPECT_GT(c.Hint_Hand->position().y, 198);

  t.take(c, {591, 217});
  EXPECT_EQ(t.timesPlayed("tools_picked.mp3"), 1);
  EXPECT_EQ(c.Hint_Hand->opacity(), 0);
  // Off the water nothing fades and nothing plays.
  t.move({150, 900});
  EXPECT_EQ(c.Dust_T11->opacity(), 255);
  EXPECT_FALSE(t.firstPlay("mop.mp3"));
  for (int k = 1; k <= 253; ++k) t.move({398.0f + static_cast<float>(k % 2), 653});
  EXPECT_EQ(c.Dust_T11->opacity(), 2);
  EXPECT_EQ(c.Percent_Label->string(), "99%");
  t.move({398, 653});
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T11, 3);
  EXPECT_EQ(c.Dust_T11->opacity(), 1);
  EXPECT_NEAR(c.Progress_Bar->percentage(), 99.59, 0.01);
  EXPECT_TRUE(t.firstPlay("appreciation_sound_"));
  // The rub sound comes back at most once per 0.79 s of rubbing.
  const std::vector<uint64_t> rubs = t.playFrames("mop.mp3");
  EXPECT_GE(rubs.size(), 5u);
  for (std::size_t i = 1; i < rubs.size(); ++i) EXPECT_GE(rubs[i] - rubs[i - 1], 47u);
  return done;
}

// The plate is dragged under the tap, the tap is tapped on, the plate washes for 3.6 s, the tap is tapped off.
uint64_t Play_Plate(TugletPlaythrough& t, chores_Tuglet& c) {
  t.ready(c, false, 0.1);
  t.take(c, {181, 289});
  t.drag({181, 289}, {394, 560});
  EXPECT_EQ(c.Stage_T12, 3);
  EXPECT_TRUE(near(c.Plate_T12->position(), {397, 516}));
  // Let go once it snapped: nothing goes home.
  t.lift({394, 560});
  EXPECT_EQ(t.timesPlayed("ToolsBack.mp3"), 0);
  const uint64_t snapped = t.now();
  EXPECT_TRUE(t.waitForStage(c, 4, 1));
  EXPECT_NEAR(static_cast<double>(t.now() - snapped), 30, 2);

  t.tap({394, 631});
  EXPECT_EQ(c.Stage_T12, 5);
  EXPECT_TRUE(c.Tap_Water_Particle->isVisible());
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Shower_Sound_Id));
  // Taps while it washes do nothing.
  t.tap({394, 631});
  EXPECT_EQ(c.Stage_T12, 5);
  EXPECT_TRUE(t.waitForStage(c, 6, 4));
  EXPECT_EQ(c.Plate_Dust_T12->opacity(), 0);
  return t.tapOff(c, {394, 631});
}

}  // namespace tuglet_play
