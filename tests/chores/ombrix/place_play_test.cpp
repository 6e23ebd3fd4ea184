// The jigsaw and the sorted pile (chores 37 and 42), played from the set-up to the completing move; the table in
// playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/ombrix/playthrough.h"

#include <cmath>
#include <set>
#include <vector>

namespace ombrix_play {

// Five batches rise into the tray, each of five pieces not drawn before; each piece is taken from the tray, and
// lands on its own place only once the place has stopped flashing. The first piece is first let go over
// another piece's place and glides back to its slot.
uint64_t Jigsaw(OmbrixPlaythrough& t, C& c, const Playthrough&) {
  std::set<int> drawn;
  t.hits = 0;
  t.before = t.label(c);
  for (int batch = 1; batch <= 5; ++batch) {
    SCOPED_TRACE("batch " + std::to_string(batch));
    EXPECT_TRUE(t.waitFor(c));
    std::vector<int> tray;
    for (int k = 1; k <= 25; ++k)
      if (c.Loose_Pieces_P37[k]->isVisible() && std::fabs(c.Loose_Pieces_P37[k]->position().y - 60) < 0.5f)
        tray.push_back(k);
    EXPECT_EQ(tray.size(), 5u);
    for (int k : tray) EXPECT_TRUE(drawn.insert(k).second) << "piece " << k << " drawn twice";
    if (tray.size() < 2) return 0;
    if (batch == 1) {
      eng::Sprite* piece = c.Loose_Pieces_P37[tray[0]];
      const eng::Vec2 slot = piece->position();
      t.press(slot);
      t.driver().advance(30);
      t.move(c.Board_Pieces_P37[tray[1]]->position());
      EXPECT_EQ(c.Stage, 1);
      t.lift(c.Board_Pieces_P37[tray[1]]->position());
      EXPECT_EQ(c.Stage, 0);
      EXPECT_EQ(c.Busy_Flag, 1);
      EXPECT_EQ(t.timesPlayed("ToolsBack.mp3"), 1);
      EXPECT_TRUE(t.waitFor(c));
      EXPECT_TRUE(nearPoint(piece->position(), slot));
    }
    for (int k : tray) {
      eng::Sprite* piece = c.Loose_Pieces_P37[k];
      eng::Sprite* place = c.Board_Pieces_P37[k];
      EXPECT_TRUE(t.waitFor(c));
      t.press(piece->position());
      EXPECT_EQ(c.Stage, 1);
      t.driver().advance(5);
      t.move(place->position());  // the place still flashes
      EXPECT_EQ(c.Stage, 1);
      t.driver().advance(25);
      t.move(place->position() + eng::Vec2{1, 0});
      EXPECT_EQ(c.Stage, 2);
      EXPECT_FALSE(piece->isVisible());
      if (c.Stage != 2) return 0;
      if (++t.hits == 25) return t.driver().frame();
      t.driver().advance(12);
      EXPECT_EQ(place->opacity(), 255);
    }
    // Between the fifth piece and the rise of the next batch every touch is ignored.
    t.press(c.Board_Pieces_P37[tray[0]]->position());
    t.lift(c.Board_Pieces_P37[tray[0]]->position());
    EXPECT_EQ(c.Stage, 2);
  }
  return 0;
}

// Each piece is taken from the top of the pile and carried to its basket; the first, a vegetable, is first let
// go over the fruit basket and glides back. A dropped piece is never taken again.
uint64_t Sort(OmbrixPlaythrough& t, C& c, const Playthrough&) {
  constexpr eng::Vec2 kVegetables{582, 254}, kFruits{202, 254}, kLeftOfFruits{50, 254};
  eng::Sprite* carrot = c.Produce_P42[9];
  const eng::Vec2 pile = carrot->position();
  t.press(pile);
  EXPECT_EQ(c.Dragged_Index_P42, 9);
  EXPECT_TRUE(nearPoint(c.Progress_Back->position(), {360, 988}));
  t.move(kLeftOfFruits);  // over the wrong basket only
  EXPECT_EQ(c.Stage, 1);
  t.lift(kLeftOfFruits);
  EXPECT_EQ(c.Busy_Flag, 1);
  EXPECT_TRUE(t.waitFor(c));
  EXPECT_TRUE(nearPoint(carrot->position(), pile));
  EXPECT_EQ(carrot->opacity(), 255);

  t.hits = 0;
  for (int k = 10; k >= 1; --k) {
    eng::Sprite* piece = c.Produce_P42[k];
    if (piece->opacity() != 255) continue;
    EXPECT_TRUE(t.waitFor(c));
    t.press(piece->position());
    const int taken = c.Dragged_Index_P42;
    EXPECT_EQ(c.Stage, 1);
    EXPECT_EQ(c.Produce_P42[taken]->globalZOrder(), 1.0f);
    t.before = t.label(c);
    t.move(taken % 2 ? kVegetables : kFruits);
    EXPECT_EQ(c.Stage, 2);
    EXPECT_EQ(c.Produce_P42[taken]->opacity(), 254);
    if (c.Stage != 2) return 0;
    ++t.hits;
    EXPECT_EQ(t.label(c), std::to_string(10 * t.hits) + "%");
    if (t.hits == 10) return t.driver().frame();
    // Within the half second after a drop the next piece is not taken.
    t.press(c.Produce_P42[1]->position());
    EXPECT_EQ(c.Dragged_Index_P42, taken);
    t.lift(c.Produce_P42[1]->position());
    EXPECT_TRUE(t.waitFor(c));
    EXPECT_EQ(c.Produce_P42[taken]->globalZOrder(), 0.0f);
    EXPECT_TRUE(nearPoint(c.Produce_P42[taken]->position(), c.Basket_Spots_P42[taken]));
    t.press(c.Basket_Spots_P42[taken]);  // the dropped piece: nothing
    EXPECT_EQ(c.Stage, 0);
    t.lift(c.Basket_Spots_P42[taken]);
    ++k;  // the same place again: the piece under it may still be free
  }
  return 0;
}

}  // namespace ombrix_play
