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

}  // namespace plinder_play
