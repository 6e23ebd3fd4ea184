// Plinder's scratch chores: the probe stroked over each marker, leaf or piece still lying.
#include "tests/chores/plinder/playthrough.h"

#include <string>
#include <vector>

#include "engine/scene/label.h"

namespace plinder_play {

// Strokes from marker to marker in order, the probe (the finger plus aim) over each laid one; the parked ones
// are skipped, as a child could never reach them, and the finger stops at the screen's edge for one past it.
int Play_Scratch(PlinderTest& t, Chores_Plinder& c, const Playthrough& row, std::string& before) {
  int moves = 0;
  for (int k = 1; k <= Chores_Plinder::kMarkerCount && !c.Chore_Complete; ++k) {
    const eng::Vec2 at = c.Checkpoint_Markers[static_cast<std::size_t>(k)]->position();
    if (near(at, Chores_Plinder::kParked)) continue;
    before = c.Percent_Label->string();
    if (row.from_above) {
      t.moveTo(nearestOnTheScreen(at + row.aim + eng::Vec2{0, 40}));
      ++moves;
    }
    t.moveTo(nearestOnTheScreen(at + row.aim));
    ++moves;
  }
  return moves;
}

// Gathers the pairs still lying, the probe 20 right of and 138 below the finger on each pair's first leaf.
int Play_Leaves(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  for (std::size_t k = 1; k <= 40 && !c.Chore_Complete; ++k) {
    const eng::Sprite* leaf = c.Leaves_1_P33[k];
    if (leaf->opacity() != 255) continue;
    before = c.Percent_Label->string();
    t.moveTo(leaf->position() + eng::Vec2{-20, 138});
    ++moves;
    EXPECT_EQ(leaf->opacity(), 254) << k;
  }
  EXPECT_FALSE(c.Progress_Back->isVisible());
  return moves;
}

// Holds the dryer over the second stain for ten moves (both stains fade on each, as nothing is blown yet), then
// blows each loose piece away with the dryer's probe, 145 left of and 151 above the finger; for a piece near the
// edge the finger stops at the edge, and the probe reaches over the piece's near side.
int Play_Dryer(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  std::vector<eng::Sprite*>& pieces = c.P(158).targets;
  const eng::Vec2 over_stain = pieces[3]->position() + eng::Vec2{145, -151};
  for (int i = 0; i < 10; ++i) t.moveTo(over_stain + eng::Vec2{i % 2 * 2.0f, 0});
  EXPECT_EQ(c.Done_Count, 0);
  EXPECT_EQ(pieces[0]->opacity(), 245);
  EXPECT_EQ(pieces[3]->opacity(), 245);
  for (std::size_t i = 0; i < pieces.size() && !c.Chore_Complete; ++i) {
    if (i == 0 || i == 3 || pieces[i]->rotation() != 0) continue;
    before = c.Percent_Label->string();
    t.moveTo(nearestOnTheScreen(pieces[i]->position() + eng::Vec2{145, -151}));
    ++moves;
  }
  return moves;
}

}  // namespace plinder_play
