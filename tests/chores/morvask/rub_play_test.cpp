// Morvask's rub chores: the tool taken, then moves over each spot in turn until the bar no longer grows there.
#include "tests/chores/morvask/playthrough.h"

#include <string>

namespace morvask_play {

void Play_Rub(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  int counted = 0;
  for (eng::Vec2 spot : row.spots) {
    for (int i = 0, idle = 0; idle < 3 && i < 2000; ++i) {
      const float bar = c.Progress_Bar->percentage();
      const std::string label = c.Percent_Label->string();
      t.move(spot + eng::Vec2{i % 2 ? 3.0f : 0.0f, 0});
      if (c.Progress_Bar->percentage() == bar && c.Stage == row.held) {
        ++idle;
        continue;
      }
      idle = 0;
      ++counted;
      if (c.Stage != row.held) {
        p = {t.frame() - 1, counted - 1, counted, label, c.Percent_Label->string()};
        return;
      }
    }
  }
}

// Chore 86: the umbrella held over the swaying shirt, its probe 50 above the finger kept on the shirt's own box
// as it goes to and fro; every move counts.
void Play_Umbrella(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  for (int counted = 1; counted <= 2000; ++counted) {
    const float bar = c.Progress_Bar->percentage();
    const std::string label = c.Percent_Label->string();
    t.move(c.Second_Tool_Probe->position() - eng::Vec2{0, 50});
    EXPECT_GT(c.Progress_Bar->percentage(), bar) << "move " << counted;
    if (c.Stage != row.held) {
      p = {t.frame() - 1, counted - 1, counted, label, c.Percent_Label->string()};
      return;
    }
  }
}

}  // namespace morvask_play
