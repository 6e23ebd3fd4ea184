// The wheat and the oil can (chores 14 and 18), played from the set-up to the completing touch; the table in
// playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include <iterator>
#include <vector>

#include "engine/audio/audio_engine.h"

namespace tuglet_play {

// The sickle is swept over the stalks in index order, one cut a move; halfway it is let go and taken again.
uint64_t Play_Wheat(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 1.2));
  EXPECT_TRUE(near(c.Sickle_T14->position(), {642, 94}));
  t.take(c, {642, 94});
  for (int k = 0; k < 80; ++k) {
    const int before = c.Done_Count;
    t.move(c.Wheat_T14[k]->position() - Vec2{7, 40} + Vec2{static_cast<float>(k % 2), 0});
    EXPECT_EQ(c.Wheat_T14[k]->opacity(), 250) << "stalk " << k;
    if (k < 79) {
      EXPECT_EQ(c.Done_Count, before + 1) << "one stalk a move";
    }
    if (k == 40) {
      t.lift(c.Wheat_T14[k]->position());
      t.frames(2);
      const float angle = c.Sickle_T14->rotation();
      t.frames(10);
      EXPECT_EQ(c.Sickle_T14->rotation(), angle);  // the swing stopped where it was
      EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
      t.press({642, 94});
    }
  }
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T14, 3);
  EXPECT_EQ(c.Done_Count, 0);
  EXPECT_EQ(t.timesPlayedStartingWith("appreciation_sound_"), 1);
  const std::vector<uint64_t> cuts = t.playFrames("farm_cutter1.mp3");
  EXPECT_FALSE(cuts.empty());
  for (std::size_t i = 1; i < cuts.size(); ++i) EXPECT_GE(cuts[i] - cuts[i - 1], 26u);
  t.lift({400, 400});
  t.frames(40);
  for (const eng::Sprite* stalk : c.Wheat_T14) EXPECT_EQ(stalk->numberOfRunningActions(), 0);  // hop over, no sway
  return done;
}

// The bottle is let go once (it hides at its rest, which shows again), then brought over the pan: beside the oil
// spot nothing pours; covering it, the pan fills by itself in 3.96 s.
uint64_t Play_Oil(TugletPlaythrough& t, chores_Tuglet& c) {
  t.ready(c, true);
  t.take(c, {710, 510});
  EXPECT_FALSE(c.Tool_Thumb_T18->isVisible());
  EXPECT_TRUE(c.Tool_Use_T18->isVisible());
  t.move({600, 520});
  t.lift({600, 520});
  EXPECT_EQ(c.Stage_T18, 100);
  EXPECT_EQ(t.timesPlayed("ToolsBack.mp3"), 0);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_FALSE(c.Tool_Use_T18->isVisible());
  EXPECT_TRUE(c.Tool_Thumb_T18->isVisible());
  t.press({710, 510});
  t.move({340, 600});  // over the pan, not over the spot
  EXPECT_EQ(c.Stage_T18, 2);
  t.move({300, 560});
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T18, 3);
  EXPECT_TRUE(near(c.Tool_Use_T18->position(), {325, 643}));
  EXPECT_EQ(c.Tool_Use_T18->resourceName(), "Oil_Use_tg.png");
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Pour_Sound_Id));
  t.lift({300, 560});
  EXPECT_TRUE(near(c.Tool_Use_T18->position(), {325, 643}));
  t.frames(4 * 60);
  EXPECT_EQ(c.Percent_Label->string(), "100%");
  EXPECT_EQ(c.Progress_Bar->percentage(), 100);
  EXPECT_EQ(c.Oil_T18->scale(), 1);
  EXPECT_FALSE(c.Oil_Particle_T18->isVisible());
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Pour_Sound_Id));
  EXPECT_EQ(t.timesPlayedStartingWith("appreciation_sound_"), 1);
  return done;
}

}  // namespace tuglet_play
