// The brush and the scrubber rubbed over their targets (chores 154 and 187), played from the set-up to the
// completing touch; the table in playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include <iterator>
#include <vector>

namespace tuglet_play {

// The brush's tip (50 left of and 70 above the finger), or the scrubber's own picture, is rubbed over the target
// 254 times, with one release on the way; moves beside it fade nothing (and park the web bits).
uint64_t Play_Rub(TugletPlaythrough& t, chores_Tuglet& c) {
  const bool web = c.Row->chore == 154;
  eng::Sprite* target = web ? c.Web_T154 : c.Oil_T187;
  eng::Sprite* thumb = web ? c.Tool_Thumb_T154 : c.Tool_Thumb_T187;
  eng::Sprite* use = web ? c.Tool_Use_T154 : c.Tool_Use_T187;
  const Vec2 over = target->position() + (web ? Vec2{50, -70} : Vec2{0, 0});
  const char* sound = web ? "brush_spider.mp3" : "Gorvel_towel.mp3";
  const uint64_t hold = web ? 45 : 39;
  const Vec2 rest{670, 130};
  t.ready(c, true);
  t.take(c, rest);
  const Vec2 probeAt = c.Tool_Probe->position();
  t.move({150, 900});
  EXPECT_EQ(target->opacity(), 255);
  if (web) {
    EXPECT_TRUE(near(c.Web_Particle_T154->position(), {-200, 100}));
  }
  for (int k = 0; k < 100; ++k) t.move(over + Vec2{static_cast<float>(k % 2), 0});
  EXPECT_EQ(target->opacity(), 155);
  if (web) {
    EXPECT_TRUE(near(c.Web_Particle_T154->position(), over + Vec2{-50, 70}, 1));
  } else {
    EXPECT_TRUE(near(c.Tool_Probe->position(), probeAt));  // the scrubber's probe only times the sound
  }
  t.letGo(c, over);
  EXPECT_TRUE(thumb->isVisible());
  EXPECT_FALSE(use->isVisible());
  t.frames(30);
  EXPECT_EQ(c.Hint_Hand->opacity(), 255);
  t.press(rest);
  for (int k = 0; k < 153; ++k) t.move(over + Vec2{static_cast<float>(k % 2), 0});
  EXPECT_EQ(target->opacity(), 2);
  EXPECT_EQ(c.Stage(), 2);
  t.move(over);
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage(), 3);
  EXPECT_EQ(target->opacity(), 1);
  EXPECT_NEAR(c.Progress_Bar->percentage(), 99.59, 0.01);
  if (web) {
    EXPECT_TRUE(near(c.Web_Particle_T154->position(), {-200, 100}));
  }
  const std::vector<uint64_t> rubs = t.playFrames(sound);
  EXPECT_GE(rubs.size(), 4u);
  for (std::size_t i = 1; i < rubs.size(); ++i) EXPECT_GE(rubs[i] - rubs[i - 1], hold);
  EXPECT_TRUE(target->isVisible());  // it stays on screen, faint
  t.lift(over);
  return done;
}

}  // namespace tuglet_play
