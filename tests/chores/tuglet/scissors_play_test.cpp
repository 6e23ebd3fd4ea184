// The scissors (chore 17), played from the set-up to the completing touch; the table in playthrough_test.cpp checks
// the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include "engine/audio/audio_engine.h"

namespace tuglet_play {

// The scissors are dragged onto the page and jump to the start of the line; pressed, they cut for 3 s, are let go
// (frozen mid-leg), pressed again until the outline is done; a later touch's move finishes the cut-out.
uint64_t Play_Scissors(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 1.2));
  EXPECT_TRUE(near(c.Scissors_T17->position(), {615, 143}));
  t.take(c, {615, 143});
  t.drag({615, 143}, {450, 420});
  EXPECT_EQ(c.Stage_T17, 3);
  EXPECT_TRUE(near(c.Scissors_T17->position(), {424, 210}));
  t.lift({450, 420});
  EXPECT_TRUE(t.waitForStage(c, 4, 0.6));
  t.tap({150, 450});  // beside the scissors: nothing
  EXPECT_EQ(c.Stage_T17, 4);
  t.press({424, 210});
  EXPECT_EQ(c.Stage_T17, 5);
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Cut_Sound_Id));
  EXPECT_TRUE(c.Cut_Particle_T17->isVisible());
  t.frames(90);
  t.move({100, 100});  // moves while cutting steer nothing
  t.frames(90);
  t.lift({100, 100});
  EXPECT_EQ(c.Stage_T17, 100);
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Cut_Sound_Id));
  EXPECT_FALSE(c.Cut_Particle_T17->isVisible()) << "the paper bits stop with the release";
  const Vec2 frozen = c.Scissors_T17->position();
  const float angle = c.Scissors_T17->rotation();
  t.frames(20);
  EXPECT_TRUE(near(c.Scissors_T17->position(), frozen, 0.01f));
  EXPECT_EQ(c.Scissors_T17->rotation(), angle);
  EXPECT_TRUE(near(c.Cut_Particle_T17->position(), frozen, 0.01f));
  EXPECT_TRUE(t.waitForStage(c, 4, 0.5));
  t.press(frozen);
  EXPECT_EQ(c.Stage_T17, 5);
  EXPECT_TRUE(c.Cut_Particle_T17->isVisible());
  EXPECT_TRUE(t.waitForStage(c, 6, 4.7));
  EXPECT_TRUE(near(c.Scissors_T17->position(), {456, 245}));
  t.lift({200, 200});  // a release here changes nothing
  EXPECT_EQ(c.Stage_T17, 6);
  t.press({200, 200});
  t.move({210, 200});
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T17, 7);
  EXPECT_EQ(c.Cut_Page_T17->resourceName(), "cut_page_02_tg.png");
  EXPECT_EQ(c.Scissors_T17->rotation(), 0);
  EXPECT_FALSE(c.Cut_Particle_T17->isVisible());
  t.lift({210, 200});
  return done;
}

}  // namespace tuglet_play
