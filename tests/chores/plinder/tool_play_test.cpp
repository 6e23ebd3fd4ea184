// Plinder's strokes and hits: the pump, the net, the piggy bank and the hammer.
#include "tests/chores/plinder/playthrough.h"

#include <string>

#include "engine/scene/label.h"

namespace plinder_play {

// Five strokes of the handle: up to the top, down to the probe, let go, take it again once ready.
int Play_Pump(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  for (int stroke = 1; stroke <= 5; ++stroke) {
    if (stroke > 1) {
      t.pressAt({658, 400});
      EXPECT_EQ(c.P(133).tool->tag(), kInHand) << stroke;
    }
    t.moveTo({658, 700});
    EXPECT_TRUE(c.Pump_Armed_P133);
    before = c.Percent_Label->string();
    t.moveTo({658, 420});
    moves += 2;
    if (stroke == 5) break;
    EXPECT_EQ(c.P(133).tool->tag(), kArriving) << stroke;
    t.liftAt({658, 420});
    t.wait(12);
    EXPECT_EQ(c.P(133).tool->tag(), kReady) << stroke;
  }
  EXPECT_EQ(c.P(133).tool->rotation(), 1.0f);
  return moves;
}

// Fishes the five pieces out one by one, a second apart so that each catch's sparkle is its own.
int Play_Net(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  for (eng::Sprite* piece : c.P(161).targets) {
    if (piece != c.P(161).targets.front()) t.wait(60);
    before = c.Percent_Label->string();
    t.moveTo(piece->position() + eng::Vec2{60, 269});
    ++moves;
  }
  return moves;
}

// Steers the bank under the next coin coming down over the catch probe until ten are caught.
int Play_Piggy(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  float x = c.P(166).tool->position().x;
  // The bank never leaves its rail, checked after every move.
  const auto onRail = [&] {
    EXPECT_GE(c.P(166).tool->position().x, 172);
    EXPECT_LE(c.P(166).tool->position().x, 592);
  };
  t.moveWhile(
      moves, 60 * 60, [&] { return !c.Chore_Complete; },
      [&](int m) {
        for (std::size_t k = 1; k < c.Coins_P166.size(); ++k) {
          const eng::Sprite* coin = c.Coins_P166[k];
          if (coin->isVisible() && coin->numberOfRunningActions() > 0 && coin->position().y < 520 &&
              coin->position().y > 300) {
            x = coin->position().x;
            break;
          }
        }
        return eng::Vec2{x + static_cast<float>(m % 2), 300};
      },
      [&] {
        if (moves > 0) onRail();
        before = c.Percent_Label->string();
      });
  onRail();
  // A caught coin hides as it is.
  for (std::size_t k = 1; k < c.Coins_P166.size(); ++k) EXPECT_EQ(c.Coins_P166[k]->opacity(), 255) << k;
  return moves;
}

// Four blows: the hammer taken, swung onto the next pin, and taken again once it is back and ready.
int Play_Hammer(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  const eng::Vec2 home = c.P(122).tool->position();
  for (eng::Sprite* pin : c.P(122).targets) {
    if (pin != c.P(122).targets.front()) {
      t.wait(70);
      t.pressAt(home);
    }
    before = c.Percent_Label->string();
    t.moveTo(pin->position() + eng::Vec2{97, -19});
    ++moves;
    EXPECT_EQ(pin->opacity(), 254);
    if (c.Chore_Complete) break;
    // Lifted while it swings back: it is not sent home a second time.
    EXPECT_EQ(c.P(122).tool->tag(), kReturning);
    t.liftAt(pin->position());
  }
  return moves;
}

}  // namespace plinder_play
