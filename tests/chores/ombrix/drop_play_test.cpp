// The clothes into the washing machine and the pieces into the bin (chores 100 and 103), played from the set-up to
// the completing move; the table in playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/ombrix/playthrough.h"

#include <iterator>

#include "chores/kit/layout.h"

namespace ombrix_play {

namespace {

// An item held, taken over nothing and let go: it flies home and can be taken once it is there.
void dragAndLetGo(OmbrixPlaythrough& t, C& c, eng::Vec2 from, eng::Vec2 over) {
  t.press(from);
  EXPECT_EQ(c.Stage, 1);
  EXPECT_TRUE(nearPoint(c.Progress_Back->position(), {360, 988}));
  EXPECT_EQ(t.label(c), "0%");
  t.move(over);
  t.lift(over);
  EXPECT_EQ(c.Stage, 0);
  EXPECT_EQ(c.Busy_Flag, 1);
  EXPECT_TRUE(t.waitFor(c));
}

}  // namespace

// The clothes in turn onto their pictures in the drum; the bar shows 25 a cloth half a second after its drop and
// the next turn comes 0.1 s later. After the fourth the machine closes and spins with its sound. Returns once the
// spin has begun, with the fourth drop's frame.
uint64_t Load(OmbrixPlaythrough& t, C& c, const Playthrough& row) {
  const Items inside = row.targets(c);
  const Items clothes = kit::oneBased(c.Clothes_P100);
  const eng::Vec2 home = clothes[0]->position();
  dragAndLetGo(t, c, home, {600, 650});
  EXPECT_TRUE(nearPoint(clothes[0]->position(), home));
  EXPECT_EQ(clothes[0]->globalZOrder(), 0);
  for (std::size_t k = 0; k < clothes.size(); ++k) {
    t.press(clothes[k]->position());
    EXPECT_EQ(c.Stage, 1);
    EXPECT_EQ(clothes[k]->globalZOrder(), 1);
    t.before = t.label(c);
    t.move(inside[k]->position());
    const uint64_t dropped = t.driver().frame();
    EXPECT_EQ(c.Stage, 2);
    EXPECT_EQ(inside[k]->opacity(), 254);
    t.lift(inside[k]->position());
    t.driver().advance(static_cast<int>(dropped + 31 - t.driver().frame()));
    EXPECT_EQ(t.label(c), std::to_string(25 * (k + 1)) + "%");
    t.hits = 0;
    for (const eng::Sprite* cloth : inside) t.hits += cloth->opacity() == 254;
    if (k + 1 == clothes.size()) {
      t.driver().advance(36);
      EXPECT_EQ(c.Machine_P100->resourceName(), "Cloth_Spin_2_p100.png");
      EXPECT_TRUE(t.firstPlay("P031_wash_machine.mp3", dropped));
      for (const eng::Sprite* cloth : inside) EXPECT_FALSE(cloth->isVisible());
      return dropped;
    }
    EXPECT_TRUE(inside[k]->isVisible());
    EXPECT_FALSE(clothes[k]->isVisible());
    EXPECT_TRUE(t.waitFor(c));
    EXPECT_NEAR(double(t.driver().frame() - dropped), 36, 2);
    EXPECT_EQ(c.Current_Cloth_P100, static_cast<int>(k) + 2);
  }
  return 0;
}

// The pieces in turn onto the bin's front; each leaps in, vanishes (opacity 0) and the bar shows its ninth a second
// after the drop, the next turn at 1.1 s. Two pieces under one finger give one pick-up, of the lower number; a
// binned piece is never taken again. Returns once the last piece has landed, with its drop's frame.
uint64_t Bin(OmbrixPlaythrough& t, C& c, const Playthrough& row) {
  const Items pieces = row.targets(c);
  const eng::Vec2 bin = c.Dustbin_Front_P103->position();
  const eng::Vec2 home = pieces[0]->position();
  dragAndLetGo(t, c, home, {600, 800});
  EXPECT_TRUE(nearPoint(pieces[0]->position(), home));
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const int taps = t.timesPlayed("button_touch.mp3");
    // Pieces 1 and 8 overlap: a touch on both takes piece 1 alone.
    t.press(k == 0 ? eng::Vec2{392, 478} : pieces[k]->position());
    EXPECT_EQ(c.Stage, 1);
    EXPECT_EQ(c.Dragged_Index_P103, static_cast<int>(k) + 1);
    EXPECT_EQ(t.timesPlayed("button_touch.mp3"), taps + 1);
    t.before = t.label(c);
    t.move(bin);
    const uint64_t dropped = t.driver().frame();
    EXPECT_EQ(c.Stage, 2);
    t.lift(bin);
    t.driver().advance(static_cast<int>(dropped + 61 - t.driver().frame()));
    EXPECT_EQ(pieces[k]->opacity(), 0);
    t.hits = 0;
    for (const eng::Sprite* piece : pieces) t.hits += piece->opacity() == 0;
    if (k + 1 == pieces.size()) {
      EXPECT_EQ(c.Done_Count_P103, 10);
      return dropped;
    }
    EXPECT_EQ(t.label(c), std::to_string(11 * (k + 1)) + "%");
    EXPECT_TRUE(t.waitFor(c));
    EXPECT_NEAR(double(t.driver().frame() - dropped), 66, 2);
    // The binned piece lies invisible under the bin: a touch there takes nothing.
    t.press({100, 0});  // the screen's edge, over the piece at (100, -20)
    EXPECT_EQ(c.Stage, 0);
    t.lift({100, 0});
  }
  return 0;
}

}  // namespace ombrix_play
