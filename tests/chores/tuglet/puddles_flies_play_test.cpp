// The puddles and the flies (chores 21 and 22), played from the set-up to the completing touch; the table in
// playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include <string>

#include "chores/kit/layout.h"
#include "engine/audio/audio_engine.h"

namespace tuglet_play {

// The mop follows the puddles: each move puts its head on the first puddle still short of the borders, until the
// 256th hit fills the bar.
uint64_t Play_Puddles(TugletPlaythrough& t, chores_Tuglet& c) {
  t.ready(c, true);
  EXPECT_TRUE(near(c.Hint_Hand->position(), {683, 104}));
  EXPECT_EQ(c.Hint_Hand->rotation(), -140);
  t.take(c, {497, 265});
  // A stroke whose mop head misses every puddle counts nothing.
  t.move({700, 950});
  EXPECT_EQ(c.Progress_Bar->percentage(), 0);
  EXPECT_FALSE(t.firstPlay("mop.mp3"));
  const Vec2 start = c.Puddles_T21[1]->position();
  std::string before;
  for (int i = 0; i < 600 && c.Stage_T21 == 2; ++i) {
    eng::Sprite* target = nullptr;
    for (eng::Sprite* p : kit::oneBased(c.Puddles_T21))
      if (p->position().x < 740 && p->position().y > 40) {
        target = p;
        break;
      }
    if (!target) break;
    before = c.Percent_Label->string();
    t.move(target->position() - Vec2{60, -198} + Vec2{static_cast<float>(i % 2), 0});
  }
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T21, 3);
  EXPECT_EQ(before, "99%");
  EXPECT_EQ(c.Progress_Bar->percentage(), 100);
  EXPECT_GT(c.Puddles_T21[1]->position().x, start.x + 50);  // pushed to the right, and down
  EXPECT_LT(c.Puddles_T21[1]->position().y, start.y - 50);
  EXPECT_EQ(t.timesPlayedStartingWith("appreciation_sound_"), 1);
  t.lift({400, 400});
  t.frames(60);
  // Into the corner, shrunk away; pushes still running carry a puddle on past it (moves add up).
  for (eng::Sprite* p : kit::oneBased(c.Puddles_T21)) {
    EXPECT_GE(p->position().x, 714.5f);
    EXPECT_LE(p->position().y, 59.5f);
    EXPECT_EQ(p->scale(), 0);
  }
  return done;
}

// The spray is carried onto a fly three times; it comes home by itself between the flies.
uint64_t Play_Flies(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Fly_Sound_Id));
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  uint64_t hit = 0;
  for (int n = 1; n <= 3; ++n) {
    t.press(c.Spray_T22->position());
    EXPECT_EQ(c.Stage_T22, 2) << "fly " << n;
    eng::Sprite* fly = nullptr;
    for (eng::Sprite* f : kit::oneBased(c.Flies_T22))
      if (f->scale() == 1.0f) {
        fly = f;
        break;
      }
    if (!fly) return 0;
    t.move(fly->position());
    hit = t.now();
    EXPECT_EQ(c.Stage_T22, 3);
    EXPECT_EQ(fly->numberOfRunningActions(), 1);  // the shrink alone: flight and wings have stopped
    t.lift(fly->position());
    EXPECT_EQ(t.timesPlayed("ToolsBack.mp3"), 0);
    t.frames(49);
    EXPECT_EQ(c.Percent_Label->string(), std::to_string(33 * n) + "%");
    if (n < 3) {
      EXPECT_TRUE(t.waitForStage(c, 1, 0.2));
      t.frames(45);  // the can is home
      EXPECT_TRUE(near(c.Spray_T22->position(), {667, 141}));
    }
  }
  t.frames(5);
  EXPECT_EQ(c.Percent_Label->string(), "100%");
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Fly_Sound_Id));
  return hit;
}

}  // namespace tuglet_play
