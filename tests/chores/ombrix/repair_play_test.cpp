// The struck stones and the laid tile (chores 38 and 41), played from the set-up to the completing move; the table
// in playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/ombrix/playthrough.h"

namespace ombrix_play {

// Every stone struck in number order, the hammer taken again each time it is home; a diamond stone adds a fifth
// of the bar 1 s after its strike, any other stone nothing. Returns the frame the fifth diamond's stone is gone.
uint64_t Strike(OmbrixPlaythrough& t, C& c, const Playthrough& row) {
  earlyRelease(t, c, row, {700, 150});  // the head over no stone
  const eng::Vec2 home = c.Hammer_P38->position();
  t.hits = 0;
  for (int n = 1; n <= 11; ++n) {
    SCOPED_TRACE("stone " + std::to_string(n));
    if (c.Stage != 1) {
      EXPECT_TRUE(t.waitFor(c));
      t.press(home);
    }
    eng::Sprite* stone = c.Stones_P38[n];
    const float bar = c.Progress_Bar->percentage();
    t.before = t.label(c);
    // A stone near the top wants the finger above the screen; at the edge the probe still reaches over it.
    t.move(nearestOnTheScreen(stone->position() - row.probe(c)));
    EXPECT_EQ(c.Stage, 2);
    EXPECT_EQ(stone->opacity(), 255);  // struck, whole until it fades
    EXPECT_EQ(c.Hammer_P38->isFlippedX(), n == 3 || n == 9 || n == 10);
    t.move(home);  // ignored while it swings
    const bool diamond = n == 4 || n == 5 || n == 8 || n == 9 || n == 11;
    t.hits += diamond;
    t.driver().advance(65);  // the stone gone, 1.1 s after the strike
    EXPECT_EQ(stone->opacity(), 0);
    EXPECT_EQ(c.Progress_Bar->percentage(), bar + (diamond ? 20 : 0));
    if (t.hits == 5) return t.driver().frame();
    EXPECT_EQ(t.label(c), std::to_string(static_cast<int>(bar) + (diamond ? 20 : 0)) + "%");
  }
  return 0;
}

// The trowel cements the five cracks in turn, leaves, and the new tile slides in; the tile is then laid on each
// cemented spot.
uint64_t Tiles(OmbrixPlaythrough& t, C& c, const Playthrough& row) {
  earlyRelease(t, c, row, {100, 900});
  const eng::Vec2 home = c.Trowel_P41->position();
  t.hits = 0;
  t.before = t.label(c);
  for (int i = 1; i <= 5; ++i) {
    if (c.Stage != 1) {
      EXPECT_TRUE(t.waitFor(c));
      t.press(home);
    }
    t.move(c.Cracks_P41[i]->position() - row.probe(c));
    EXPECT_EQ(c.Stage, 2);
    EXPECT_EQ(c.Cracks_P41[i]->opacity(), 254);
    t.hits += c.Cracks_P41[i]->opacity() == 254;
  }
  // The tile slides in 2 s after the fifth crack and can be taken 0.6 s later.
  const auto tileReady = [&t, &c] {
    return t.waitUntil([&] { return c.Stage == 2 && c.Busy_Flag == 0; }, 4);
  };
  EXPECT_TRUE(tileReady());
  EXPECT_TRUE(nearPoint(c.New_Tile_P41->position(), {675, 100}));
  EXPECT_TRUE(nearPoint(c.Trowel_P41->position(), home + eng::Vec2{500, 0}));
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE("tile " + std::to_string(i));
    EXPECT_TRUE(tileReady());
    t.press({675, 100});
    EXPECT_EQ(c.Stage, 3);
    t.move(c.Cracks_P41[i]->position());
    EXPECT_EQ(c.Stage, 4);
    EXPECT_EQ(c.Cement_Patches_P41[i]->opacity(), 254);
    if (c.Stage != 4) return 0;
    if (++t.hits == 10) return t.driver().frame();
    t.driver().advance(45);
    EXPECT_FALSE(c.Cracks_P41[i]->isVisible());
    EXPECT_FALSE(c.Broken_Tiles_P41[i]->isVisible());
    EXPECT_FALSE(c.Cement_Patches_P41[i]->isVisible());
  }
  return 0;
}

}  // namespace ombrix_play
