// Plinder's carried items: each taken once it is ready and let go on its place.
#include "tests/chores/plinder/playthrough.h"

#include <string>

#include "engine/scene/label.h"

namespace plinder_play {

// Seven shoes, each taken when it has arrived and let go on its own place.
int Play_Shoes(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  for (int k = 1; k <= 7; ++k) {
    if (k > 1) t.waitUntil([&] { return c.Item_Index_P127 == k && c.Held_P127(127)->tag() == kReady; }, 200 / 60.0);
    eng::Sprite* shoe = c.Held_P127(127);
    if (k > 1 && shoe->tag() != kReady) {
      ADD_FAILURE() << "shoe " << k << " never became ready";
      return moves;
    }
    if (k > 1) t.pressAt(shoe->position());
    before = c.Percent_Label->string();
    t.moveTo(c.Targets_P127[static_cast<std::size_t>(k)]->position());
    t.liftAt(c.Targets_P127[static_cast<std::size_t>(k)]->position());
    ++moves;
    EXPECT_EQ(shoe->tag(), kPlaced) << k;
  }
  return moves;
}

// Four keys, each carried until it snaps onto its own place.
int Play_Keys(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  for (std::size_t k = 1; k <= 4; ++k) {
    eng::Sprite* key = c.P(129).targets[k - 1];
    if (k > 1) {
      t.wait(40);  // so that each key's sparkle is its own
      t.pressAt(key->position());
    }
    EXPECT_EQ(key->tag(), kInHand) << k;
    before = c.Percent_Label->string();
    t.moveTo(c.Key_Places_P129[k]->position());
    ++moves;
    EXPECT_EQ(key->tag(), kFinished) << k;
    if (!c.Chore_Complete) t.liftAt(c.Key_Places_P129[k]->position());
  }
  return moves;
}

// Eight things, each taken once it has arrived and let go on its own place.
int Play_Table(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  for (int k = 1; k <= 8; ++k) {
    eng::Sprite* item = c.P(126).targets[static_cast<std::size_t>(k - 1)];
    if (k > 1) {
      t.waitUntil([&] { return item->opacity() == 255; }, 200 / 60.0);
      t.pressAt(item->position());
    }
    EXPECT_EQ(item->tag(), kInHand) << k;
    before = c.Percent_Label->string();
    t.moveTo(c.Targets_P126[static_cast<std::size_t>(k)]->position());
    t.liftAt(c.Targets_P126[static_cast<std::size_t>(k)]->position());
    ++moves;
    EXPECT_EQ(item->tag(), kPlaced) << k;
  }
  return moves;
}

// Seven pieces of rubbish into the bin; the bar stands at 85.2 after six.
int Play_Rubbish(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  for (std::size_t k = 1; k <= 7; ++k) {
    eng::Sprite* item = c.P(131).targets[k - 1];
    if (k > 1) {
      t.wait(70);  // so that each throw's sparkle is its own
      t.pressAt(item->position());
    }
    EXPECT_EQ(item->tag(), kInHand) << k;
    before = c.Percent_Label->string();
    t.moveTo(c.Bin_P131->position());
    t.liftAt(c.Bin_P131->position());
    ++moves;
    EXPECT_EQ(item->tag(), kFinished) << k;
    if (k == 6) {
      EXPECT_NEAR(c.Progress_Bar->percentage(), 85.2, 1e-4);
    }
  }
  return moves;
}

// Ten apples, each carried until it touches the bowl and jumps in.
int Play_Apples(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  for (std::size_t k = 1; k <= 10; ++k) {
    eng::Sprite* apple = c.P(123).targets[k - 1];
    if (k > 1) {
      t.wait(40);  // so that each apple's sparkle is its own
      t.pressAt(apple->position());
    }
    EXPECT_EQ(apple->tag(), kInHand) << k;
    before = c.Percent_Label->string();
    t.moveTo(c.Bowl_P123->position());
    ++moves;
    EXPECT_EQ(apple->tag(), kPlaced) << k;
    t.liftAt(c.Bowl_P123->position());
  }
  EXPECT_EQ(c.Bowl_P123->opacity(), 253);
  return moves;
}

}  // namespace plinder_play
