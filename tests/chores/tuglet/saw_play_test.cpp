// The saw (chore 145), played from the set-up to the completing touch; the table in playthrough_test.cpp checks the
// end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include "chores/kit/layout.h"
#include "engine/audio/audio_engine.h"

namespace tuglet_play {

// The running saw touches the log anywhere six times; the saw is set at the cut point, the log and its pile take
// their next pictures, and after the third cut the second log comes up in the first one's place. One early release
// before the first cut brings the hint back.
uint64_t Play_Saw(TugletPlaythrough& t, chores_Tuglet& c) {
  constexpr Vec2 kCuts[] = {{328, 322}, {508, 306}, {621, 329}};
  const Vec2 rest{682, 101};
  auto& audio = eng::AudioEngine::instance();
  t.ready(c, false);
  EXPECT_TRUE(near(c.Logs_T145[2]->position(), {377, -339}));
  t.take(c, rest);
  EXPECT_TRUE(audio.isLoop(c.Machine_Sound_Id));
  t.move({150, 900});  // beside the log: nothing
  EXPECT_EQ(c.Stage_T145, 2);
  t.lift({150, 900});
  EXPECT_EQ(c.Stage_T145, 100);
  EXPECT_FALSE(audio.isLoop(c.Machine_Sound_Id));
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_EQ(c.Tool_Use_T145->numberOfRunningActions(), 0);  // no hidden saw runs on
  t.frames(30);
  EXPECT_EQ(c.Hint_Hand->opacity(), 255);
  uint64_t cut = 0;
  for (int n = 1; n <= 6; ++n) {
    const int log = n <= 3 ? 1 : 2, ofLog = (n - 1) % 3 + 1;
    t.press(rest);
    EXPECT_EQ(c.Stage_T145, 2) << "cut " << n;
    EXPECT_TRUE(audio.isLoop(c.Machine_Sound_Id));
    t.move({400.0f - static_cast<float>(n * 5), 360});
    cut = t.now();
    EXPECT_EQ(c.Stage_T145, 3) << "cut " << n;
    EXPECT_EQ(c.Done_Count, n);
    EXPECT_TRUE(near(c.Tool_Use_T145->position(), kCuts[ofLog - 1]));
    EXPECT_TRUE(near(c.Sawdust_Particle_T145->position(), kCuts[ofLog - 1] + Vec2{-80, 60}));
    t.lift({400, 360});
    EXPECT_EQ(c.Stage_T145, 3);
    t.frames(30);
    EXPECT_EQ(c.Logs_T145[log]->resourceName(), kit::numbered("Wood_%d_tg_145.png", ofLog + 1));
    EXPECT_EQ(c.Cut_Piles_T145[log]->scale(), 1);
    EXPECT_EQ(c.Cut_Piles_T145[log]->resourceName(), kit::numbered("Wood_Thumb_%d_tg_145.png", ofLog));
    t.frames(31);
    EXPECT_TRUE(near(c.Sawdust_Particle_T145->position(), {-267, 614}));
    EXPECT_FALSE(audio.isLoop(c.Machine_Sound_Id));
    EXPECT_EQ(t.timesPlayedStartingWith("appreciation_sound_"), n);
    EXPECT_TRUE(near(c.Last_Sparkle->position(), {377, 339}));  // where the first log lay, for every cut
    if (ofLog == 3) {
      EXPECT_FALSE(c.Logs_T145[log]->isVisible());
      EXPECT_EQ(c.Cut_Piles_T145[log]->resourceName(), "Wood_Thumb_4_tg_145.png");
    }
    if (n < 6) {
      EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
      EXPECT_TRUE(c.Tool_Thumb_T145->isVisible());
      EXPECT_FALSE(c.Tool_Use_T145->isVisible());
    }
  }
  EXPECT_TRUE(near(c.Logs_T145[2]->position(), {377, 339}));
  return cut;
}

}  // namespace tuglet_play
