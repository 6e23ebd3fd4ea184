// The pizza (chore 184), played from the set-up to the completing touch; the table in playthrough_test.cpp checks
// the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include "engine/audio/audio_engine.h"

namespace tuglet_play {

// The pizza is let go once on the way (it glides home), then dragged until its box touches the drop spot; a
// second later it is pressed and held: the needle climbs 5 a frame, the bar fills only inside the window, past it
// the pizza shows burnt, and at the stop the needle waits; let go, it falls back at 75 a second and a new press
// climbs from where it is. Each hold ends once the needle has left the window.
uint64_t Play_Pizza(TugletPlaythrough& t, chores_Tuglet& c) {
  eng::Sprite* needle = c.Gauge_Needle_T184;
  t.ready(c, true);
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Loop_Sound_Id));
  t.take(c, {549, 91});
  t.move({500, 150});
  t.letGo(c, {500, 150});
  EXPECT_TRUE(near(c.Pizza_T184->position(), {549, 91}));
  t.press({549, 91});
  t.drag({549, 91}, {421, 393}, 16);
  EXPECT_EQ(c.Stage_T184, 3);
  EXPECT_TRUE(near(c.Pizza_T184->position(), {362, 322}, 0));
  t.lift({421, 393});  // in the pause: nothing
  EXPECT_EQ(c.Stage_T184, 3);
  EXPECT_TRUE(t.waitForStage(c, 4, 1.1));
  EXPECT_EQ(c.Hint_Hand->opacity(), 255);

  t.press({362, 322});
  EXPECT_EQ(c.Stage_T184, 5);
  EXPECT_EQ(needle->position().x, 170);
  t.frames();  // the tick runs from the frame after the press
  EXPECT_EQ(needle->position().x, 175);
  EXPECT_EQ(c.Pizza_T184->resourceName(), "Bakes_tg_184.png");  // the first tick already shows it baked
  // One climb from the start fills 16: the positions 415 to 490.
  EXPECT_TRUE(t.waitUntil([&] { return needle->position().x >= 600; }, 3));
  EXPECT_EQ(c.Progress_Bar->percentage(), 16);
  EXPECT_EQ(c.Pizza_T184->resourceName(), "Bakes_3_tg_184.png");
  t.frames(10);
  EXPECT_EQ(needle->position().x, 600);
  t.lift({362, 322});
  EXPECT_EQ(c.Stage_T184, 4);
  t.frames(60);
  EXPECT_NEAR(needle->position().x, 525, 1.5);
  EXPECT_EQ(c.Pizza_T184->resourceName(), "Bakes_3_tg_184.png");
  uint64_t done = 0;
  for (int hold = 0; hold < 20 && !done; ++hold) {
    EXPECT_TRUE(t.waitUntil([&] { return needle->position().x <= 412; }, 4));
    t.press({362, 322});
    const float bar = c.Progress_Bar->percentage();
    EXPECT_TRUE(t.waitUntil([&] { return c.Stage_T184 != 5 || needle->position().x >= 493; }, 2));
    if (c.Stage_T184 == 100) {
      done = t.now();
      break;
    }
    EXPECT_GE(c.Progress_Bar->percentage(), bar + 15);
    t.lift({362, 322});
  }
  EXPECT_EQ(c.Stage_T184, 100);
  EXPECT_EQ(c.Progress_Bar->percentage(), 100);
  EXPECT_FALSE(needle->isVisible());
  EXPECT_FALSE(c.Gauge_T184->isVisible());
  EXPECT_EQ(c.Pizza_T184->resourceName(), "Bakes_tg_184.png");
  // "oven_ok.mp3" starts in the tick whose departure stops every sound, the fire's loop with it.
  const uint64_t ok = t.firstPlay("oven_ok.mp3").value_or(0);
  EXPECT_NEAR(static_cast<double>(ok), static_cast<double>(done), 1);
  bool stopped = false;
  for (const eng::TraceEvent& e : t.recorder().eventsOf("stopAll")) stopped |= e.frame == ok;
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Loop_Sound_Id));
  t.lift({362, 322});
  return done;
}

}  // namespace tuglet_play
