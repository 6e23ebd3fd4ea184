// The sewing machine (chores 16 and 151), played from the set-up to the completing touch; the table in
// playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include "engine/audio/audio_engine.h"

namespace tuglet_play {

// The work piece is held for 2 s, let go (everything pauses there), pressed again where it stands and held until
// the stitch line is full; the shirt then ends at the next move, the slipper at the release.
uint64_t Play_Sewing(TugletPlaythrough& t, chores_Tuglet& c) {
  const bool shirt = c.Row->chore == 16;
  eng::Sprite* piece = shirt ? c.Shirt_T16 : c.Slipper_T151;
  eng::ProgressSprite* line = shirt ? c.Shirt_Line_T16 : c.Slipper_Line_T151;
  t.ready(c, false);
  t.take(c, piece->position());
  EXPECT_GT(c.Sewing_Machine->numberOfRunningActions(), 0);
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Machine_Sound_Id));
  t.frames(120);
  const Vec2 at = piece->position();
  t.lift(at);
  EXPECT_EQ(c.Stage(), 100);
  EXPECT_EQ(c.Sewing_Machine->numberOfRunningActions(), 0);
  for (int id : eng::AudioEngine::instance().liveIds()) EXPECT_NE(eng::AudioEngine::instance().file(id), "sewing-machine.mp3");
  const Vec2 paused = piece->position();
  const float filled = line->percentage();
  EXPECT_GT(filled, 0);
  t.frames(20);
  EXPECT_TRUE(near(piece->position(), paused, 0.01f));
  EXPECT_EQ(line->percentage(), filled);
  EXPECT_TRUE(t.waitForStage(c, 1, 0.5));
  EXPECT_TRUE(near(c.Hint_Hand->position(), paused));

  t.take(c, paused);
  EXPECT_TRUE(t.waitUntil([&] { return line->percentage() == 100; }, 12));
  EXPECT_EQ(c.Stage(), 2);  // holding still ends nothing
  if (shirt) {
    t.move(piece->position() + Vec2{3, 3});
  } else {
    t.lift(piece->position());
  }
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage(), 100);
  EXPECT_EQ(t.timesPlayedStartingWith("appreciation_sound_"), shirt ? 1 : 0);
  if (!shirt) t.frames(31);  // the slipper finishes its last move
  return done;
}

}  // namespace tuglet_play
