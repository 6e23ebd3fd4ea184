// The vacuum cleaner (chore 40), played from the set-up to the completing move; the table in playthrough_test.cpp
// checks the end every chore shares.
#include "tests/chores/ombrix/playthrough.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "chores/kit/joystick.h"
#include "engine/audio/audio_engine.h"

namespace ombrix_play {

// The knob steers the vacuum to each piece of dust still on the floor, at most 14 units a move; a vacuum that a
// drive took out of its box is only pushed back on one axis by the next move. The early release moves the vacuum
// once and returns only the knob.
uint64_t Vacuum(OmbrixPlaythrough& t, C& c, const Playthrough& row) {
  // The hint leads the knob to a point the ring reaches.
  EXPECT_LT(std::hypot(100.0, 5.0), kit::ringRadius({.base = c.Joystick_Base_P40, .knob = c.Joystick_Knob_P40}));
  earlyRelease(t, c, row, {150, 100});
  EXPECT_TRUE(nearPoint(c.Vacuum_P40->position(), {601, 307}, 0));
  EXPECT_TRUE(nearPoint(c.Joystick_Knob_P40->position(), {100, 100}));
  const auto drive = [](float want) {
    const int step = static_cast<int>(std::clamp(std::round(want), -14.0f, 14.0f));
    return 100.0f + 5.0f * static_cast<float>(step) + (step > 0 ? 2.0f : step < 0 ? -2.0f : 0.0f);
  };
  const Items dust = row.targets(c);
  for (int moves = 0; moves < 3000; ++moves) {
    std::size_t k = 0;
    while (k < dust.size() && dust[k]->opacity() != 255) ++k;
    if (k == dust.size()) break;
    const eng::Vec2 was = c.Vacuum_P40->position();
    const bool inBox = was.x > 80 && was.x < 690 && was.y > 260 && was.y < 595;
    const eng::Vec2 want = dust[k]->position() - was;
    t.move({drive(want.x), drive(want.y)});
    const eng::Vec2 now = c.Vacuum_P40->position();
    if (!inBox) {
      EXPECT_TRUE(now.x == was.x || now.y == was.y) << "pushed back on one axis only";
      EXPECT_TRUE(now.y == 265 || now.x == 85 || now.x == 685 || now.y == 590) << now.x << ", " << now.y;
    }
    for (const eng::Sprite* d : dust) EXPECT_TRUE(d->opacity() == 255 || d->opacity() == 254);
    if (c.Stage == 2) {
      t.hits = 0;
      for (const eng::Sprite* d : dust) t.hits += d->opacity() == 254;
      t.before = t.label(c);
      EXPECT_EQ(c.Dust_Count_P40, 16);
      EXPECT_TRUE(nearPoint(c.Joystick_Knob_P40->position(), {100, 100}, 0));
      EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Rub_Sound_Id));
      return t.driver().frame();
    }
  }
  return 0;
}

}  // namespace ombrix_play
