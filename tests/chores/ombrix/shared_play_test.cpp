// The steps several Ombrix families share in their playthrough gestures.
#include "tests/chores/ombrix/playthrough.h"

namespace ombrix_play {

// Ends with the tool taken a second time and the finger still down, so callers such as Shovel and
// Spread go straight on with moves.
void earlyRelease(OmbrixPlaythrough& t, C& c, const Playthrough& row, eng::Vec2 over) {
  eng::Sprite* tool = c.*(row.tool);
  // Read before the first press, because both later presses and the check of the return need the
  // resting place.
  const eng::Vec2 home = tool->position();
  t.press(home);
  EXPECT_EQ(c.Stage, 1);
  EXPECT_EQ(c.Busy_Flag, 1);
  if (row.panel) {
    EXPECT_TRUE(nearPoint(c.Progress_Back->position(), {360, 988}));
    EXPECT_EQ(t.label(c), "0%");
  }
  if (row.loop) {
    EXPECT_EQ(t.timesPlayed(row.loop), 1);
  }
  t.move(over);
  t.lift(over);
  EXPECT_EQ(c.Stage, 0);
  // The lift clears Stage at once, but Busy_Flag stays set until the glide home ends.
  EXPECT_EQ(c.Busy_Flag, 1);
  t.press(home);  // still gliding: ignored
  EXPECT_EQ(c.Stage, 0);
  t.at(3.0);
  EXPECT_EQ(c.Busy_Flag, 0);
  EXPECT_TRUE(nearPoint(tool->position(), home));
  t.press(home);
  t.held_again = t.driver().frame();
  EXPECT_EQ(c.Stage, 1);
  EXPECT_TRUE(nearPoint(c.Progress_Back->position(), row.panel ? eng::Vec2{360, 988} : eng::Vec2{360, 1480}));
}

}  // namespace ombrix_play
