// The spray over the dress (chore 25), played from the set-up to the completing touch; the table in
// playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include "engine/audio/audio_engine.h"

namespace tuglet_play {

// The bottle is sprayed over the dress: the smell of our description shrinks from 30 by one a move, over an early
// release, and is gone after the 29th move.
uint64_t Play_Dress(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_EQ(c.Smell_Particle_T25->endSize(), 30);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  t.take(c, {660, 144});
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Spray_Sound_Id));
  t.move({385, 200});  // beside the dress: nothing shrinks
  EXPECT_EQ(c.Smell_Particle_T25->endSize(), 30);
  for (int k = 0; k < 10; ++k) t.move({385.0f + static_cast<float>(k % 2), 502});
  EXPECT_EQ(c.Smell_Particle_T25->endSize(), 20);
  t.lift({385, 502});
  EXPECT_EQ(c.Stage_T25, 100);
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Spray_Sound_Id));
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_TRUE(near(c.Perfume_T25->position(), {667, 141}));
  t.press({667, 141});
  for (int k = 0; k < 18; ++k) t.move({385.0f + static_cast<float>(k % 2), 502});
  EXPECT_EQ(c.Smell_Particle_T25->endSize(), 2);
  EXPECT_EQ(c.Stage_T25, 2);
  t.move({386, 502});
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T25, 3);
  EXPECT_FALSE(c.Smell_Particle_T25->isVisible());
  t.lift({386, 502});
  return done;
}

}  // namespace tuglet_play
