// The grater and the pests caught by swatter and spray (chores 44, 45, 92 and 93), played from the set-up to the
// completing move; the table in playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/ombrix/playthrough.h"

#include <iterator>

namespace ombrix_play {

uint64_t Grate(OmbrixPlaythrough& t, C& c, const Playthrough& row) {
  const eng::Vec2 sieve = c.Sieve_P92->position();
  earlyRelease(t, c, row, sieve);
  EXPECT_FLOAT_EQ(c.Progress_Bar->percentage(), 0.1f);
  t.hits = 1;
  for (int moves = 0; c.Stage == 1 && moves < 2000; ++moves) {
    t.before = t.label(c);
    const float spread = c.Cheese_Spread_P92->scale();
    t.move(sieve + eng::Vec2{static_cast<float>(moves % 2), 0});
    ++t.hits;
    if (c.Stage == 2) {
      // The pile is still just under the 0.99 that would stop the grating.
      EXPECT_LT(spread, 0.99f);
      EXPECT_FLOAT_EQ(c.Cheese_Spread_P92->scale(), 1.0f);
      EXPECT_FLOAT_EQ(c.Cheese_P92->scale(), 0.2f);
      EXPECT_FALSE(c.Cheese_Particle_P92->isVisible());
      return t.driver().frame();
    }
  }
  return 0;
}

// The tool chases the first pest still loose; the swatter of chore 44 leaves the hand after each catch and is
// taken again once it is home.
uint64_t Catch(OmbrixPlaythrough& t, C& c, const Playthrough& row) {
  // A release over nothing catches nothing.
  earlyRelease(t, c, row, {700, 300});
  const Items pests = row.targets(c);
  eng::Sprite* tool = c.*(row.tool);
  const eng::Vec2 home = tool->position();
  int caught = 0;
  for (int moves = 0; moves < 900; ++moves) {
    if (c.Stage == 2 && c.Chore_Complete) {
      t.hits = caught;
      t.before = t.label(c);
      return t.driver().frame();
    }
    if (c.Stage != 1) {
      // Swung and sent home: once it is there it can be taken again.
      EXPECT_EQ(c.Stage, 2);
      EXPECT_TRUE(t.waitFor(c));
      t.press(home);
      continue;
    }
    std::size_t k = 0;
    while (k < pests.size() && pests[k]->opacity() != 255) ++k;
    if (k == pests.size()) break;
    const eng::Vec2 over = pests[k]->position() - row.probe(c);
    if (!onTheScreen(over)) {  // not on the screen yet: wait for it to come
      t.driver().advance(1);
      continue;
    }
    t.move(over);
    for (const eng::Sprite* pest : pests) EXPECT_TRUE(pest->opacity() == 255 || pest->opacity() == 254);
    caught = 0;
    for (const eng::Sprite* pest : pests) caught += pest->opacity() == 254;
  }
  return 0;
}

}  // namespace ombrix_play
