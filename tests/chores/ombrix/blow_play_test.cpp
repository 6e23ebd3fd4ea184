// The leaf blower (chore 43), played from the set-up to the completing move; the table in playthrough_test.cpp
// checks the end every chore shares.
#include "tests/chores/ombrix/playthrough.h"

#include "chores/kit/layout.h"

namespace ombrix_play {

// The nozzle goes to the first leaf still on the ground; while every leaf left is in the air the blower waits.
// A leaf off the screen is parked and counted when it lands, and the 28th ends the chore.
uint64_t Blow(OmbrixPlaythrough& t, C& c, const Playthrough& row) {
  const Items leaves = row.targets(c);
  const eng::Vec2 first = leaves[0]->position();
  earlyRelease(t, c, row, first - row.probe(c));
  // Blown once before the release: landed in the upper half's step, free to blow again.
  EXPECT_TRUE(nearPoint(leaves[0]->position(), first + eng::Vec2{75, -150}));
  EXPECT_EQ(leaves[0]->opacity(), 255);
  for (int moves = 0; moves < 3000; ++moves) {
    if (c.Stage == 2) {
      t.before = t.label(c);
      t.hits = 0;
      for (const eng::Sprite* leaf : leaves) t.hits += nearPoint(leaf->position(), kit::kParked);
      EXPECT_EQ(c.Done_Count_P43, 29);
      return t.driver().frame();
    }
    const eng::Sprite* next = nullptr;
    for (const eng::Sprite* leaf : leaves)
      if (leaf->opacity() == 255 && leaf->position().x < 768) {
        next = leaf;
        break;
      }
    if (!next) {
      t.driver().advance();
      continue;
    }
    const eng::Vec2 jiggle{static_cast<float>(moves % 2), 0};
    t.move(next->position() - row.probe(c) + jiggle);
    EXPECT_EQ(next->opacity(), 254);
    for (const eng::Sprite* leaf : leaves) EXPECT_TRUE(leaf->opacity() == 255 || leaf->opacity() == 254);
  }
  return 0;
}

}  // namespace ombrix_play
