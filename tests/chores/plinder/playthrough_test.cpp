// Every Plinder chore played here, one row each, from its toolIN to the coin pop-up: the tool's tag at each
// phase, the rubbing by touches and 1/60 s frames, the bar and label before and at completion, then the sparkle,
// tool out, praise, burst and pop-up at their times, and touches afterwards that change nothing.
#include <algorithm>
#include <string>

#include "chores/plinder/plinder_rows.h"
#include "engine/scene/label.h"
#include "tests/chores/kit/long_game_rows.h"
#include "tests/chores/plinder/plinder_fixture.h"

namespace {

using namespace plinder_tag;

struct Playthrough;
// Plays from the pick-up to the completing move; returns the moves it made.
using Gesture = int (*)(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);

struct Playthrough {
  int chore;
  Gesture play;
  eng::Vec2 aim{};  // the finger from a target's centre that puts the chore's hit box on it
  bool arriving;  // tagged 5 during the slide, so it cannot be taken then
  const char* label_before;
  const char* label_done;
  int moves;      // the moves the chore takes, counted from the pick-up
  int live = 11;  // a target takes rubbing while its opacity is at least this
  eng::Vec2 grip{};  // where the tool is taken, from its position
  int done_tag = kReturning;
  double sparkle_at = 0;  // seconds from the completing move; < 0: no sparkle of its own
  double out_at = 0.6;    // the tool's exit; < 0: it stays
  double praise_at = 1.0;
  bool panel = true;   // the pick-up shows the progress panel
  int final_tag = 0;   // the tool's tag once the pop-up is open, where it differs from done_tag
  bool first_item = false;  // the first of the chore's items is taken, not its tool
  bool from_above = false;  // each stroke comes down onto its marker: upward moves count nothing
  void (*opens)(PlinderTest&, Chores_Plinder&) = nullptr;  // what comes before the tool (a tap that brings it)
};

void PrintTo(const Playthrough& p, std::ostream* out) { *out << "chore " << p.chore; }

// The tool's stage as a Tool_Tag value, wherever the chore keeps it.
int stageOf(const eng::Sprite& tool, int chore) {
  const plinder::Plinder_Chore& row = *plinder::rowOf(chore);
  for (int tag : {kReady, kInHand, kReturning, kArriving, kPlaced, kFinished, kFilled, 20})
    if (plinder::stageIs(tool, row, tag)) return tag;
  return tool.tag();
}

// Whether target k still has rubbing to take.
bool stillOpen(const eng::Sprite* target, int live) {
  return target->opacity() >= live && !near(target->position(), Chores_Plinder::kFinishedAt);
}

// Rubs each target in turn until it has no rubbing left, one move a frame.
int Play_Rub(PlinderTest& t, Chores_Plinder& c, const Playthrough& row, std::string& before) {
  std::vector<eng::Sprite*> targets = c.P(row.chore).targets;
  if (targets.empty()) targets.push_back(c.Plant_P29);
  int moves = 0;
  float jiggle = 1;
  for (eng::Sprite* target : targets) {
    const eng::Vec2 centre = target->position();
    while (!c.Chore_Complete && (target == c.Plant_P29 || stillOpen(target, row.live)) && moves < 3000) {
      before = c.Percent_Label->string();
      jiggle = -jiggle;
      // At the screen's edge the finger stops, a unit in for the jiggle, and the probe reaches over the target.
      eng::Vec2 at = nearestOnTheScreen(centre + row.aim);
      at.x = std::clamp(at.x, 1.0f, 767.0f);
      t.moveTo(at + eng::Vec2{jiggle, 0});
      ++moves;
    }
  }
  return moves;
}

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

// Drills each stone until it is finished; the bar reads 99 % after 1,000 hits and 100 % from hit 1,001.
int Play_Drill(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  float jiggle = 1;
  for (eng::Sprite* stone : c.P(157).targets) {
    while (!c.Chore_Complete && stone->opacity() == 255 && moves < 1100) {
      before = c.Percent_Label->string();
      jiggle = -jiggle;
      t.moveTo(stone->position() + eng::Vec2{38 + jiggle, 170});
      ++moves;
      if (moves == 1000) {
        EXPECT_EQ(c.Percent_Label->string(), "99%");
      }
      if (moves == 1001) {
        EXPECT_EQ(c.Percent_Label->string(), "100%");
      }
    }
  }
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
  while (!c.Chore_Complete && moves < 60 * 60) {
    for (std::size_t k = 1; k < c.Coins_P166.size(); ++k) {
      const eng::Sprite* coin = c.Coins_P166[k];
      if (coin->isVisible() && coin->numberOfRunningActions() > 0 && coin->position().y < 520 &&
          coin->position().y > 300) {
        x = coin->position().x;
        break;
      }
    }
    before = c.Percent_Label->string();
    t.moveTo({x + static_cast<float>(moves % 2), 300});
    ++moves;
    EXPECT_GE(c.P(166).tool->position().x, 172);
    EXPECT_LE(c.P(166).tool->position().x, 592);
  }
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

// Seven shoes, each taken when it has arrived and let go on its own place.
int Play_Shoes(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  for (int k = 1; k <= 7; ++k) {
    for (int i = 0; k > 1 && i < 200 && !(c.Item_Index_P127 == k && c.Held_P127(127)->tag() == kReady); ++i)
      t.wait(1);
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

// Works the sponge over each bubble until it is full, until 24 are.
int Play_Foam(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  float jiggle = 1;
  for (eng::Sprite* bubble : c.P(35).targets) {
    while (!c.Chore_Complete && bubble->opacity() <= 244 && moves < 8000) {
      before = c.Percent_Label->string();
      jiggle = -jiggle;
      t.moveTo(bubble->position() + eng::Vec2{jiggle, 0});
      ++moves;
    }
  }
  return moves;
}

// Blows each loose piece away with the dryer's probe, 145 left of and 151 above the finger; for a piece near the
// edge the finger stops at the edge, and the probe reaches over the piece's near side.
int Play_Dryer(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  std::vector<eng::Sprite*>& pieces = c.P(158).targets;
  for (std::size_t i = 0; i < pieces.size() && !c.Chore_Complete; ++i) {
    if (i == 0 || i == 3 || pieces[i]->rotation() != 0) continue;
    before = c.Percent_Label->string();
    t.moveTo(nearestOnTheScreen(pieces[i]->position() + eng::Vec2{145, -151}));
    ++moves;
  }
  return moves;
}

// Eight things, each taken once it has arrived and let go on its own place.
int Play_Table(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  for (int k = 1; k <= 8; ++k) {
    eng::Sprite* item = c.P(126).targets[static_cast<std::size_t>(k - 1)];
    if (k > 1) {
      for (int i = 0; i < 200 && item->opacity() != 255; ++i) t.wait(1);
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

// Chore 156's drip switch, tapped at once: the brush slides in from then.
void Tap_Switch(PlinderTest& t, Chores_Plinder& c) {
  t.pressAt(c.Drip_Switch_P156->position());
  t.liftAt(c.Drip_Switch_P156->position());
}

const Playthrough kPlaythroughs[] = {
    // 42 markers at 2.3 each; neighbours under one probe count together, so fewer moves than markers.
    {.chore = 28, .play = Play_Scratch, .arriving = true, .label_before = "94%", .label_done = "100%", .moves = 40},
    {.chore = 30, .play = Play_Scratch, .aim = {0, -90}, .arriving = true, .label_before = "85%", .label_done = "100%",
     .moves = 32, .from_above = true},
    {.chore = 31, .play = Play_Scratch, .aim = {0, -70}, .arriving = true, .label_before = "94%", .label_done = "100%",
     .moves = 86, .from_above = true},
    {.chore = 34, .play = Play_Scratch, .arriving = true, .label_before = "94%", .label_done = "100%", .moves = 24},
    {.chore = 124, .play = Play_Scratch, .arriving = true, .label_before = "95%", .label_done = "100%", .moves = 29},
    // Marker 16 at (761, 335) wants the finger 70 to its right, past the edge: the finger at the edge misses it,
    // and the 40 the chore needs come from the others.
    {.chore = 130, .play = Play_Scratch, .aim = {70, 0}, .arriving = false, .label_before = "97%", .label_done = "100%",
     .moves = 41},
    {.chore = 132, .play = Play_Scratch, .aim = {5, -146}, .arriving = false, .label_before = "94%",
     .label_done = "100%", .moves = 42, .done_tag = kFinished},
    {.chore = 156, .play = Play_Scratch, .aim = {50, 70}, .arriving = false, .label_before = "94%",
     .label_done = "100%", .moves = 33, .opens = Tap_Switch},
    {.chore = 160, .play = Play_Scratch, .aim = {32, -113}, .arriving = true, .label_before = "100%",
     .label_done = "100%", .moves = 40},
    {.chore = 162, .play = Play_Scratch, .aim = {140, 0}, .arriving = true, .label_before = "95%", .label_done = "98%",
     .moves = 52, .done_tag = 20},
    {.chore = 163, .play = Play_Scratch, .arriving = true, .label_before = "95%", .label_done = "100%", .moves = 48},
    {.chore = 164, .play = Play_Scratch, .aim = {0, -180}, .arriving = false, .label_before = "96%", .label_done = "97%",
     .moves = 63},
    {.chore = 165, .play = Play_Scratch, .aim = {30, -95}, .arriving = false, .label_before = "90%", .label_done = "94%",
     .moves = 42},
    {.chore = 26, .play = Play_Rub, .aim = {0, 0}, .arriving = true, .label_before = "98%", .label_done = "100%", .moves = 490},
    {.chore = 27, .play = Play_Rub, .aim = {70, -180}, .arriving = true, .label_before = "98%", .label_done = "100%", .moves = 490},
    {.chore = 29, .play = Play_Rub, .aim = {138, 10}, .arriving = true, .label_before = "95%", .label_done = "100%", .moves = 320},
    {.chore = 32, .play = Play_Rub, .aim = {10, 130}, .arriving = true, .label_before = "95%", .label_done = "100%", .moves = 940, .live = 21},
    {.chore = 125, .play = Play_Rub, .aim = {72, -70}, .arriving = true, .label_before = "99%", .label_done = "100%", .moves = 1470},
    // Spots 5 and 8 and others overlap under the shower, so one move rubs several: half the moves of eight.
    {.chore = 128, .play = Play_Rub, .aim = {0, 0}, .arriving = false, .label_before = "99%", .label_done = "100%", .moves = 980},
    // The blower's probe at scale 2 covers all five patches from each one's aim.
    {.chore = 134, .play = Play_Rub, .aim = {200, 20}, .arriving = true, .label_before = "98%", .label_done = "100%", .moves = 490},
    {.chore = 135, .play = Play_Rub, .aim = {0, 0}, .arriving = true, .label_before = "98%", .label_done = "100%", .moves = 490},
    {.chore = 159, .play = Play_Rub, .aim = {0, 0}, .arriving = true, .label_before = "94%", .label_done = "100%", .moves = 940, .live = 21},
    {.chore = 167, .play = Play_Rub, .aim = {0, 0}, .arriving = true, .label_before = "98%", .label_done = "98%", .moves = 490},
    {.chore = 133, .play = Play_Pump, .arriving = false, .label_before = "80%", .label_done = "100%", .moves = 10,
     .grip = {0, -38}, .done_tag = kFilled, .sparkle_at = -1, .out_at = -1, .praise_at = 0.1},
    {.chore = 157, .play = Play_Drill, .arriving = true, .label_before = "100%", .label_done = "100%",
     .moves = 1005, .done_tag = kFinished},
    {.chore = 161, .play = Play_Net, .arriving = false, .label_before = "80%", .label_done = "100%", .moves = 5,
     .done_tag = kArriving, .sparkle_at = 0.6},
    {.chore = 166, .play = Play_Piggy, .arriving = true, .label_before = "90%", .label_done = "100%", .moves = 0,
     .done_tag = kFilled, .sparkle_at = -1, .out_at = 0.1},
    // The big bubbles overlap, so one sponge move fills several; the other bubbles' gains add to the bar.
    // Neighbouring pairs share a probe, so fewer moves than pairs gather all forty.
    {.chore = 33, .play = Play_Leaves, .arriving = true, .label_before = "97%", .label_done = "100%", .moves = 11,
     .sparkle_at = -1, .panel = false},
    {.chore = 35, .play = Play_Foam, .arriving = true, .label_before = "71%", .label_done = "100%", .moves = 980,
     .sparkle_at = -1},
    // 22 pieces at 4.3 stand at 94 %; the probe blows overlapping pieces in one move.
    {.chore = 158, .play = Play_Dryer, .arriving = false, .label_before = "94%", .label_done = "100%", .moves = 12,
     .sparkle_at = -1},
    // The hammer's re-arm and the chore's end fall due together 1.1 s after the fourth pin: the end wins.
    {.chore = 122, .play = Play_Hammer, .arriving = true, .label_before = "0%", .label_done = "0%", .moves = 4,
     .sparkle_at = 0.6, .out_at = 1.1, .praise_at = 1.3, .panel = false, .final_tag = kFinished},
    {.chore = 127, .play = Play_Shoes, .arriving = true, .label_before = "0%", .label_done = "0%", .moves = 7,
     .done_tag = kPlaced, .sparkle_at = 0.5, .out_at = -1, .praise_at = 1.2, .panel = false, .first_item = true},
    {.chore = 123, .play = Play_Apples, .arriving = false, .label_before = "0%", .label_done = "0%", .moves = 10,
     .done_tag = kPlaced, .sparkle_at = 0.5, .panel = false, .first_item = true},
    {.chore = 126, .play = Play_Table, .arriving = false, .label_before = "87%", .label_done = "100%", .moves = 8,
     .done_tag = kPlaced, .sparkle_at = 0.5, .out_at = -1, .praise_at = 1.2, .first_item = true},
    {.chore = 131, .play = Play_Rubbish, .arriving = false, .label_before = "85%", .label_done = "100%", .moves = 7,
     .done_tag = kFinished, .sparkle_at = 1.1, .out_at = 1.1, .praise_at = 2.1, .panel = false, .first_item = true},
    {.chore = 129, .play = Play_Keys, .arriving = false, .label_before = "0%", .label_done = "0%", .moves = 4,
     .done_tag = kFinished, .sparkle_at = 0.5, .out_at = -1, .praise_at = 1.0, .panel = false, .first_item = true},
};

class ChorePlaythrough : public PlinderTest, public testing::WithParamInterface<Playthrough> {};

TEST_P(ChorePlaythrough, PlaysFromToolInToTheCoinPopup) {
  const Playthrough& row = GetParam();
  Chores_Plinder* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  Chores_Plinder& c = *scene;
  Chore_Nodes& n = c.P(row.chore);
  if (row.opens) row.opens(*this, c);
  // The tool, or the first item of an item chore.
  eng::Sprite* tool = row.first_item ? n.targets.front() : n.tool;
  ASSERT_NE(tool, nullptr);

  // Sliding in: a tool tagged 5 cannot be taken yet, touched once it is on the screen.
  at(0.5);
  EXPECT_EQ(stageOf(*tool, row.chore), row.arriving ? kArriving : kReady);
  while (row.arriving && !onTheScreen(tool->position()) && now() < 1) frames(1);
  const eng::Vec2 sliding = tool->position();
  const bool slidingOnScreen = row.arriving && stageOf(*tool, row.chore) == kArriving && onTheScreen(sliding);
  if (slidingOnScreen) {
    press(sliding);
    EXPECT_NE(stageOf(*tool, row.chore), kInHand);
  }
  at(1.1);
  EXPECT_EQ(stageOf(*tool, row.chore), kReady);
  const eng::Vec2 home = tool->position();
  if (slidingOnScreen) {
    EXPECT_EQ(stageOf(*tool, row.chore), kReady);
    lift(sliding);
  }

  const int touches = timesPlayed("touch_.mp3");
  press(home + row.grip);
  ASSERT_EQ(stageOf(*tool, row.chore), kInHand);
  EXPECT_EQ(timesPlayed("touch_.mp3"), touches + 1);
  EXPECT_EQ(c.Progress_Back->isVisible(), row.panel);
  EXPECT_EQ(c.Percent_Label->string(), "0%");

  std::string before;
  const int moves = row.play(*this, c, row, before);
  std::vector<eng::Sprite*> targets = n.targets;
  if (targets.empty()) targets.push_back(c.Plant_P29 ? c.Plant_P29 : tool);
  ASSERT_TRUE(c.Chore_Complete) << "after " << moves << " moves";
  const uint64_t completed = frame();
  if (row.moves > 0) {
    EXPECT_EQ(moves, row.moves);
  }
  EXPECT_EQ(before, row.label_before);
  EXPECT_EQ(c.Percent_Label->string(), row.label_done);
  EXPECT_EQ(stageOf(*tool, row.chore), row.done_tag);
  lift(c.Touch_Pos);

  // The sparkle, the tool's exit, the praise, the burst with its cheer and the coin pop-up at their times, none
  // early: 0, 0.6, 1, 3 and 4.4 s for most chores.
  struct Due {
    const char* sound;
    double after;
  };
  const Due dues[] = {{"NB_Full_Screen1.mp3", row.sparkle_at}, {"ToolCome.mp3", row.out_at},
                      {"ViewEndSD_", row.praise_at}, {"cheer.mp3", row.praise_at + 2},
                      {"pop_up_open.mp3", row.praise_at + 3.4}};
  frames(6 * 60);
  const uint64_t t0 = completed - 1;  // the frame the completing move was handled in
  for (const Due& due : dues) {
    const auto played = firstPlay(due.sound, t0);
    if (due.after < 0) {
      EXPECT_FALSE(played) << due.sound;
      continue;
    }
    ASSERT_TRUE(played) << due.sound;
    EXPECT_NEAR(static_cast<double>(*played - t0), due.after * 60, 1.5) << due.sound;
  }
  if (row.out_at >= 0 && row.chore == 123) {
    EXPECT_FALSE(c.Bowl_P123->boundingBox().intersectsRect({0, 0, 768, 1024})) << "the bowl left the screen";
  } else if (row.out_at >= 0) {
    const eng::Node* leaving = plinder::rowOf(row.chore)->out_in_use ? n.tool_use : n.tool ? n.tool : tool;
    EXPECT_FALSE(leaving->boundingBox().intersectsRect({0, 0, 768, 1024})) << "the tool left the screen";
  }
  EXPECT_FALSE(c.Progress_Back->isVisible());
  if (row.final_tag != 0) {
    EXPECT_EQ(tool->tag(), row.final_tag);
  }

  // Completed for good: touches on the tool's places and the targets change nothing.
  const int done = c.Done_Count, tag = stageOf(*tool, row.chore), picks = timesPlayed("touch_.mp3");
  const float bar = c.Progress_Bar->percentage();
  for (eng::Vec2 at : {home, c.Tool_Home_Pos, targets.front()->position() + row.aim}) {
    if (!onTheScreen(at) || !onTheScreen(at + eng::Vec2{3, 3})) continue;
    press(at);
    move(at + eng::Vec2{3, 3});
    lift(at);
  }
  frames(60);
  EXPECT_EQ(c.Done_Count, done);
  EXPECT_EQ(stageOf(*tool, row.chore), tag);
  EXPECT_EQ(c.Progress_Bar->percentage(), bar);
  EXPECT_EQ(timesPlayed("touch_.mp3"), picks);
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(PlinderChores, ChorePlaythrough, testing::ValuesIn(kPlaythroughs),
                         [](const testing::TestParamInfo<Playthrough>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

// The long game plays a row in the scene the game opened: the pick-up once the tool is in, then its gesture.
const Long_Game_Rows kLongGame{"Chores_Plinder", [](int chore) {
  return playBorrowed<ChorePlaythrough>(kPlaythroughs, chore, [](auto& t, Chores_Plinder& c, const Playthrough& row) {
    Chore_Nodes& n = c.P(row.chore);
    eng::Sprite* tool = row.first_item ? n.targets.front() : n.tool;
    if (row.opens) row.opens(t, c);  // chore 156's switch brings the brush in
    t.at(1.1);
    ASSERT_TRUE(t.untilOnTheScreen(tool)) << "the tool never came onto the screen";
    t.pressAt(tool->position() + row.grip);
    std::string before;
    row.play(t, c, row, before);
    EXPECT_TRUE(c.Chore_Complete) << "never completed";
    t.liftAt(c.Touch_Pos);
  });
}};

}  // namespace
