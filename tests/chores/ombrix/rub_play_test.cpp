// The rubbed chores (36, 89, 90, 91, 94, 97, 98, 99, 102 and 104), played from the set-up to the completing move;
// the table in playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/ombrix/playthrough.h"

#include <iterator>
#include <vector>

namespace ombrix_play {

uint64_t Rub(OmbrixPlaythrough& t, C& c, const Playthrough& row) {
  const Items targets = row.targets(c);
  earlyRelease(t, c, row, targets[0]->position() - row.probe(c));
  EXPECT_EQ(targets[0]->opacity(), 254);
  int& hits = t.hits;
  hits = 0;  // the steps before the release
  for (const eng::Sprite* tg : targets) hits += tg->opacity() != 255;
  int moves = 0;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    while (c.Stage == 1 && targets[i]->opacity() >= 8) {
      std::vector<int> was;
      for (const eng::Sprite* tg : targets) was.push_back(tg->opacity());
      t.before = t.label(c);
      float bar = c.Progress_Bar->percentage();
      // A small wiggle, so every move is a move.
      const eng::Vec2 jiggle{static_cast<float>(moves++ % 2), 0};
      t.move(targets[i]->position() - row.probe(c) + jiggle);
      if (c.Stage == 2) {
        // The completing move steps the live targets under the probe in order until the bar passes 99.
        for (std::size_t j = 0; j < targets.size() && bar <= 99; ++j) {
          if (was[j] < 8 || !c.Tool_Probe->boundingBox().intersectsRect(targets[j]->boundingBox())) continue;
          bar = static_cast<float>(static_cast<double>(bar) + row.share);
          ++hits;
        }
        for (const eng::Sprite* tg : targets) EXPECT_EQ(tg->opacity(), 0);
        return t.driver().frame();
      }
      for (std::size_t j = 0; j < targets.size(); ++j) hits += targets[j]->opacity() != was[j];
      if (moves > 5000) return 0;
    }
  }
  return 0;
}

}  // namespace ombrix_play
