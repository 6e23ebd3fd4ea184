// The sowing of the seed box (chore 24), played from the set-up to the completing touch; the table in
// playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include "engine/audio/audio_engine.h"

namespace tuglet_play {

// The box is swept row by row with the landing probe (60 left of and 114 below the finger, at scale 2) on each
// spot; a move over spots already sown counts nothing, and an early release keeps what was sown.
uint64_t Play_Seeds(TugletPlaythrough& t, chores_Tuglet& c) {
  t.ready(c, false);
  t.take(c, {660, 144});
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Seed_Sound_Id));
  // The box itself over a spot sows nothing: only the landing point counts.
  t.move(c.Seeds_T24[0]->position());
  EXPECT_EQ(c.Seeds_T24[0]->scale(), 0);
  int moves = 0;
  for (int k = 0; k < 92 && c.Stage_T24 == 2; ++k) {
    if (c.Seeds_T24[k]->scale() != 0) continue;
    t.move(c.Seeds_T24[k]->position() - Vec2{-60, -114});
    ++moves;
    EXPECT_EQ(c.Seeds_T24[k]->scale(), 1) << "seed " << k;
    if (k == 45) {
      const int sown = c.Done_Count;
      t.move(c.Seeds_T24[k]->position() - Vec2{-60, -114} + Vec2{1, 0});
      EXPECT_EQ(c.Done_Count, sown);  // passed twice, counted once
      t.lift({300, 300});
      EXPECT_EQ(c.Stage_T24, 100);
      EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Seed_Sound_Id));
      EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
      EXPECT_TRUE(near(c.Seed_Box_T24->position(), {667, 141}));
      t.press({667, 141});
    }
  }
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T24, 3);
  EXPECT_EQ(c.Done_Count, 0);
  EXPECT_LT(moves, 92);  // neighbouring spots sown by one move
  for (const eng::Sprite* seed : c.Seeds_T24) EXPECT_EQ(seed->scale(), 1);
  EXPECT_FALSE(c.Seed_Particle_T24->isVisible());
  t.lift({300, 300});
  return done;
}

}  // namespace tuglet_play
