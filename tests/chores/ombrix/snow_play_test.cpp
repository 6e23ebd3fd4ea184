// The snow shovel (chore 39), played from the set-up to the completing move; the table in playthrough_test.cpp
// checks the end every chore shares.
#include "tests/chores/ombrix/playthrough.h"

#include "chores/kit/layout.h"

namespace ombrix_play {

// The blade passes over every marker on the screen (the finger kept on it), the view is dragged to its left-hand
// limit in one pull, and the blade passes over the rest. Each marker counts once.
uint64_t Shovel(OmbrixPlaythrough& t, C& c, const Playthrough& row) {
  earlyRelease(t, c, row, {200, 600});
  EXPECT_TRUE(c.Shovel_Use_P39->isVisible());
  EXPECT_FALSE(c.Shovel_P39->isVisible());
  const auto counted = [&c] {
    int n = 0;
    for (const eng::Sprite* m : kit::oneBased(c.Checkpoint_Markers_P39)) n += m->opacity() == 254;
    return n;
  };
  const auto scrape = [&](float right_edge) {
    for (eng::Sprite* marker : kit::oneBased(c.Checkpoint_Markers_P39)) {
      if (marker->opacity() != 255 || marker->position().x > right_edge) continue;
      const int before = counted();
      t.move(nearestOnTheScreen(marker->position() - row.probe(c)));
      EXPECT_EQ(marker->opacity(), 254);
      EXPECT_TRUE(nearPoint(marker->position(), {10000, 10000}));
      if (c.Stage == 2) return t.driver().frame();
      EXPECT_GT(counted(), before);
      EXPECT_TRUE(c.Snow_Dust_P39->isVisible());
      t.driver().advance(10);
    }
    return uint64_t{0};
  };
  EXPECT_EQ(scrape(700), 0u);
  const int first_pass = counted();
  EXPECT_LT(first_pass, 48);
  t.lift({300, 300});
  EXPECT_TRUE(t.waitFor(c));

  // One pull of the whole range carries the house from its right-hand limit to its left-hand one.
  t.press({700, 900});
  EXPECT_EQ(c.Stage, 3);
  t.move({75, 900});
  EXPECT_FLOAT_EQ(c.Snow_House_P39->position().x, 143);
  EXPECT_FLOAT_EQ(c.Snow_Cover_P39->position().x, 790 - 625);
  EXPECT_EQ(counted(), first_pass);  // a drag scrapes nothing
  t.lift({75, 900});
  EXPECT_FLOAT_EQ(c.Touch_Line_Shift_X, 625);
  EXPECT_TRUE(t.waitFor(c));

  t.press(c.Shovel_P39->position());
  EXPECT_EQ(c.Stage, 1);
  const uint64_t done = scrape(768);
  if (!done) return 0;
  t.hits = counted();
  t.before = t.label(c);
  EXPECT_EQ(c.Done_Count, 0);
  EXPECT_FALSE(c.Snow_Cover_P39->isVisible());
  EXPECT_FLOAT_EQ(c.Tool_Probe->scale(), 1);
  EXPECT_FALSE(c.Snow_Dust_P39->isVisible());
  return done;
}

}  // namespace ombrix_play
