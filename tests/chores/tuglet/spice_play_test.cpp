// The spice shaker (chore 147), played from the set-up to the completing touch; the table in playthrough_test.cpp
// checks the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include <iterator>
#include <vector>

namespace tuglet_play {

// The shaker's mouth (139 left of and 125 below the finger) is moved over the dish 255 times, with one release
// on the way; moves beside the dish count nothing and park the powder.
uint64_t Play_Spice(TugletPlaythrough& t, chores_Tuglet& c) {
  t.ready(c, true);
  t.take(c, {670, 130});
  EXPECT_EQ(c.Tool_Use_T147->rotation(), -130);
  t.move({700, 900});
  EXPECT_EQ(c.Spice_Layer_T147->opacity(), 0);
  EXPECT_TRUE(near(c.Powder_Particle_T147->position(), {-200, 100}));
  const Vec2 over{367 + 139, 542 + 125};
  for (int k = 0; k < 100; ++k) t.move(over + Vec2{static_cast<float>(k % 2), 0});
  EXPECT_EQ(c.Spice_Layer_T147->opacity(), 100);
  EXPECT_TRUE(c.Powder_Particle_T147->isVisible());
  t.letGo(c, over);
  EXPECT_TRUE(c.Tool_Thumb_T147->isVisible());
  EXPECT_FALSE(c.Tool_Use_T147->isVisible());
  t.press({670, 130});
  for (int k = 0; k < 154; ++k) t.move(over + Vec2{static_cast<float>(k % 2), 0});
  EXPECT_EQ(c.Percent_Label->string(), "99%");
  EXPECT_EQ(c.Stage_T147, 2);
  t.move(over);
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T147, 3);
  EXPECT_EQ(c.Spice_Layer_T147->opacity(), 255);
  EXPECT_NEAR(c.Progress_Bar->percentage(), 99.985, 0.01);
  const std::vector<uint64_t> shakes = t.playFrames("SaltSound.mp3");
  EXPECT_FALSE(shakes.empty());
  for (std::size_t i = 1; i < shakes.size(); ++i) EXPECT_GE(shakes[i] - shakes[i - 1], 85u);
  t.lift(over);
  return done;
}

}  // namespace tuglet_play
