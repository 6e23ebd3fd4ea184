// The panel's pieces and the piano keys (chores 136 and 137), played from the set-up to the completing touch; the
// table in playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

namespace tuglet_play {

// Piece 1 is let go once over slot 2 (only its own slot takes it) and flies back to its angle; the first row is
// filled; piece 7, held over the empty top-left spot right after, lands only once its slot has come up there.
uint64_t Play_Panel(TugletPlaythrough& t, chores_Tuglet& c) {
  t.ready(c, false);
  EXPECT_EQ(c.Pieces_T136[12]->rotation(), 600);
  EXPECT_TRUE(near(c.Hint_Hand->position(), {372, 593}, 5));
  t.press({372, 593});  // pieces 1 and 9 overlap here: the lower number is taken
  EXPECT_EQ(c.Dragged_Index, 1);
  EXPECT_EQ(c.Pieces_T136[1]->rotation(), 0);
  EXPECT_EQ(c.Pieces_T136[1]->globalZOrder(), 1);
  t.move({241, 57});
  EXPECT_EQ(c.Stage_T136, 2);
  t.letGo(c, {241, 57});
  EXPECT_TRUE(near(c.Pieces_T136[1]->position(), {372, 593}));
  EXPECT_EQ(c.Pieces_T136[1]->rotation(), 50);
  EXPECT_EQ(c.Pieces_T136[1]->globalZOrder(), 0);
  EXPECT_EQ(c.Hint_Hand->opacity(), 0);  // no hint comes back
  uint64_t done = 0;
  for (int k = 1; k <= 12; ++k) {
    EXPECT_TRUE(t.waitForStage(c, 1, 1.1)) << "piece " << k;
    t.press(c.Piece_Home_Pos_T136[k]);
    EXPECT_EQ(c.Dragged_Index, k);
    const Vec2 spot = c.Thumb_Home_Pos_T136[k <= 6 ? k : k - 6];
    if (k == 7) {
      for (int i = 0; i < 150 && c.Stage_T136 == 2; ++i) t.move(spot + Vec2{static_cast<float>(i % 2), 0});
      EXPECT_GT(c.Thumb_Covers_T136[7]->position().y, -50);  // its slot had to come up first
    } else {
      t.move(spot);
    }
    done = t.now();
    EXPECT_EQ(c.Stage_T136, 3) << "piece " << k;
    EXPECT_EQ(c.Done_Count, k);
    t.lift(spot);  // landing: a release does nothing
    t.frames(31);
    EXPECT_FALSE(c.Pieces_T136[k]->isVisible());
    EXPECT_FALSE(c.Thumb_Covers_T136[k]->isVisible());
    EXPECT_TRUE(c.Thumbs_T136[k]->isVisible());
    if (k == 7) {
      t.frames(60);  // both rows have swapped, one click per slot picture
      for (int j = 1; j <= 6; ++j) {
        EXPECT_TRUE(near(c.Thumbs_T136[j]->position(), c.Thumb_Home_Pos_T136[j + 6])) << "slot " << j;
        EXPECT_TRUE(near(c.Thumbs_T136[j + 6]->position(), c.Thumb_Home_Pos_T136[j])) << "slot " << j + 6;
      }
      EXPECT_EQ(t.timesPlayed("button_touch.mp3"), 12);
      t.tap(c.Piece_Home_Pos_T136[1]);  // a placed piece is gone for good
      EXPECT_EQ(c.Stage_T136, 1);
    }
  }
  return done;
}

// Key 1 is held over key 2's place (it stays in the hand) and let go; the hint then points from key 1 to its own
// place. The keys go in out of order; the fifth plays the tune and the chore ends 2.09 s later.
uint64_t Play_Piano(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 0.6));
  EXPECT_TRUE(near(c.Hint_Hand->position(), {289, 251}, 5));
  t.take(c, {289, 251});
  EXPECT_FALSE(c.Key_Panels_T137[1]->isVisible());
  EXPECT_TRUE(c.Key_In_Hand_T137->isVisible());
  EXPECT_EQ(c.Key_In_Hand_T137->resourceName(), "whiteKey_Use_tg_137.png");
  t.move({658, 702});
  EXPECT_EQ(c.Stage_T137, 2);
  t.letGo(c, {658, 702});
  EXPECT_TRUE(c.Key_Panels_T137[1]->isVisible());
  EXPECT_FALSE(c.Key_In_Hand_T137->isVisible());
  t.frames(30);
  EXPECT_LT(c.Hint_Hand->position().x, 289);  // on its way to (122, 550)
  EXPECT_GT(c.Hint_Hand->position().y, 251);
  uint64_t done = 0;
  for (const int k : {4, 1, 5, 2, 3}) {
    EXPECT_TRUE(t.waitForStage(c, 1, 0.6)) << "key " << k;
    t.press(c.Key_Panels_T137[k]->position());
    EXPECT_EQ(c.Dragged_Index, k);
    EXPECT_EQ(c.Key_In_Hand_T137->resourceName(), k > 3 ? "blackKey_Use_tg_137.png" : "whiteKey_Use_tg_137.png");
    t.move(c.Checkpoint_Markers[k - 1]->position());
    done = t.now();
    EXPECT_EQ(c.Stage_T137, 3) << "key " << k;
    EXPECT_FALSE(c.Piano_Pictures_T137[k + 1]->isVisible());
    EXPECT_FALSE(c.Key_In_Hand_T137->isVisible());
    t.lift(c.Checkpoint_Markers[k - 1]->position());
  }
  for (int p = 2; p <= 6; ++p) EXPECT_FALSE(c.Piano_Pictures_T137[p]->isVisible());
  EXPECT_TRUE(c.Piano_Pictures_T137[1]->isVisible());
  EXPECT_TRUE(t.firstPlay("piano_sound1.mp3"));
  return done;
}

}  // namespace tuglet_play
