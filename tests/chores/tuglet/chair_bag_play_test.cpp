// The chair's cutter and the bag (chores 138 and 139), played from the set-up to the completing touch; the table in
// playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include <iterator>
#include <vector>

namespace tuglet_play {

// The cutter is rubbed over piece 1 (105 moves cut it off), over piece 2 with one release on the way (the hint then
// points at the chair), over pieces 3 and 4 together, then piece 5; the fifth ends the chore with the finger down.
uint64_t Play_Chair(TugletPlaythrough& t, chores_Tuglet& c) {
  t.ready(c, false);
  t.take(c, {531, 114});
  EXPECT_FALSE(c.Tool_Thumb_T138->isVisible());
  const auto rub = [&](Vec2 at, int moves) {
    for (int k = 0; k < moves; ++k) t.move(at + Vec2{static_cast<float>(k % 2), 0});
  };
  t.move({150, 600});  // beside the chair: the dust follows all the same, nothing is cut
  EXPECT_TRUE(c.Cut_Particle_T138->isVisible());
  EXPECT_TRUE(near(c.Cut_Particle_T138->position(), {150, 600}));
  rub({324, 910}, 104);
  EXPECT_EQ(c.Wood_Pieces_T138[0]->opacity(), 151);
  rub({324, 910}, 1);
  EXPECT_EQ(c.Wood_Pieces_T138[0]->opacity(), 150);
  EXPECT_EQ(c.Done_Count, 1);
  rub({324, 910}, 5);  // a piece cut off never counts again
  EXPECT_EQ(c.Done_Count, 1);
  rub({447, 910}, 50);
  t.lift({447, 910});
  EXPECT_EQ(c.Stage_T138, 100);
  EXPECT_FALSE(c.Cut_Particle_T138->isVisible());
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_TRUE(c.Tool_Thumb_T138->isVisible());
  t.frames(30);
  EXPECT_LT(c.Hint_Hand->position().x, 531);  // towards the chair at (358, 513)
  EXPECT_GT(c.Hint_Hand->position().y, 114);
  t.press({531, 114});
  t.move({150, 600});
  EXPECT_FALSE(c.Cut_Particle_T138->isVisible());  // back only with the first cut
  rub({447, 910}, 55);
  EXPECT_TRUE(c.Cut_Particle_T138->isVisible());
  EXPECT_EQ(c.Done_Count, 2);
  rub({575, 805}, 105);  // over both pieces at once
  EXPECT_EQ(c.Done_Count, 4);
  rub({437, 415}, 104);
  EXPECT_EQ(c.Stage_T138, 2);
  rub({437, 415}, 1);
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T138, 3);
  EXPECT_FALSE(c.Cut_Particle_T138->isVisible());
  const std::vector<uint64_t> cuts = t.playFrames("woodCutting1.mp3");
  EXPECT_FALSE(cuts.empty());
  for (std::size_t i = 1; i < cuts.size(); ++i) EXPECT_GE(cuts[i] - cuts[i - 1], 70u);
  t.lift({437, 415});
  t.frames(40);
  EXPECT_EQ(t.timesPlayed("plucker_pick.mp3"), 5);
  for (const eng::Sprite* piece : c.Wood_Pieces_T138) EXPECT_EQ(piece->position().y, -200);
  return done;
}

// Item 1 is let go short of the bag and comes back; then the ten go in, the next thumbnails rising after the
// fourth and the eighth, each dropped as soon as it touches the bag's mouth.
uint64_t Play_Bag(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  t.take(c, {100, 115});
  EXPECT_FALSE(c.Item_Thumbs_T139[0]->isVisible());
  EXPECT_EQ(c.Held_Item_T139->resourceName(), "O_Use_1_tg_139.png");
  EXPECT_EQ(c.Held_Item_T139->globalZOrder(), 1);
  t.move({300, 500});
  t.letGo(c, {300, 500});
  EXPECT_TRUE(c.Item_Thumbs_T139[0]->isVisible());
  EXPECT_FALSE(c.Held_Item_T139->isVisible());
  uint64_t done = 0;
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(t.waitForStage(c, 1, 1.1)) << "item " << i + 1;
    const Vec2 thumb = c.Item_Thumbs_T139[i]->position();
    EXPECT_EQ(thumb.y, 115) << "item " << i + 1;
    t.press(thumb);
    EXPECT_EQ(c.Dragged_Index, i + 1);
    t.move({368, 700});
    EXPECT_EQ(c.Stage_T139, 2);
    t.move({368, 733});  // its box now reaches the 3 x 3 mouth
    done = t.now();
    EXPECT_EQ(c.Stage_T139, 3) << "item " << i + 1;
    EXPECT_EQ(c.Held_Item_T139->globalZOrder(), 2);
    EXPECT_EQ(c.Bags_T139[1]->globalZOrder(), 3);
    t.lift({368, 733});
    t.frames(31);
    EXPECT_EQ(c.Held_Item_T139->scale(), 0);
  }
  EXPECT_EQ(t.timesPlayed("Puzzle_Put.mp3"), 10);
  EXPECT_EQ(t.timesPlayed("button_touch.mp3"), 6);
  return done;
}

}  // namespace tuglet_play
