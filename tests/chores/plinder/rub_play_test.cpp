// Plinder's rub chores: the tool worked over each target, one move a frame, until it has no rubbing left.
#include "tests/chores/plinder/playthrough.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/label.h"

namespace plinder_play {

namespace {

// Whether target k still has rubbing to take.
bool stillOpen(const eng::Sprite* target, int live) {
  return target->opacity() >= live && !near(target->position(), Chores_Plinder::kFinishedAt);
}

}  // namespace

// Rubs each target in turn until it has no rubbing left, one move a frame.
int Play_Rub(PlinderTest& t, Chores_Plinder& c, const Playthrough& row, std::string& before) {
  std::vector<eng::Sprite*> targets = c.P(row.chore).targets;
  if (targets.empty()) targets.push_back(c.Plant_P29);
  int moves = 0;
  for (eng::Sprite* target : targets) {
    // At the screen's edge the finger stops, a unit in for the jiggle, and the probe reaches over the target.
    eng::Vec2 at = nearestOnTheScreen(target->position() + row.aim);
    at.x = std::clamp(at.x, 1.0f, 767.0f);
    t.moveWhile(
        moves, 3000,
        [&] { return !c.Chore_Complete && (target == c.Plant_P29 || stillOpen(target, row.live)); },
        [&](int m) { return at + jiggle(m); }, [&] { before = c.Percent_Label->string(); });
  }
  return moves;
}

// Drills each stone until it is finished; the bar reads 99 % after 1,000 hits and 100 % from hit 1,001.
int Play_Drill(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  for (eng::Sprite* stone : c.P(157).targets) {
    t.moveWhile(
        moves, 1100, [&] { return !c.Chore_Complete && stone->opacity() == 255; },
        [&](int m) { return stone->position() + eng::Vec2{38, 170} + jiggle(m); },
        [&] {
          before = c.Percent_Label->string();
          if (moves == 1000) {
            EXPECT_EQ(before, "99%") << "after 1,000 hits";
          }
          if (moves == 1001) {
            EXPECT_EQ(before, "100%") << "after 1,001 hits";
          }
        });
  }
  EXPECT_GT(moves, 1001);
  return moves;
}

// Works the sponge over each bubble until it is full, until 24 are.
int Play_Foam(PlinderTest& t, Chores_Plinder& c, const Playthrough&, std::string& before) {
  int moves = 0;
  for (eng::Sprite* bubble : c.P(35).targets) {
    t.moveWhile(
        moves, 8000, [&] { return !c.Chore_Complete && bubble->opacity() <= 244; },
        [&](int m) { return bubble->position() + jiggle(m); }, [&] { before = c.Percent_Label->string(); });
  }
  return moves;
}

}  // namespace plinder_play
