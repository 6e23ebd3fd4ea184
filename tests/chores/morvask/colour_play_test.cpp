// Morvask's colour picture.
#include "tests/chores/morvask/playthrough.h"

#include <string>

namespace morvask_play {

// Chore 59: each brush chosen in turn, then a stroke over every marker of its colour; the picture ends on the
// last marker of the last colour.
void Play_Colour(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  ASSERT_EQ(c.Stage, row.waiting);  // nothing slides in
  constexpr int kMarkers[] = {21, 18, 12, 16, 12};
  for (int k = 1; k <= row.counted; ++k) {
    t.frames(30);  // past the last choice's settling
    t.press(middleOf(c.Brushes_M59[k]));
    t.lift(middleOf(c.Brushes_M59[k]));
    ASSERT_EQ(c.Chosen_Color, k);
    EXPECT_EQ(c.Picture_Parts_M59[k]->color(), (eng::Color3B{166, 166, 166}));
    const std::string label = c.Percent_Label->string();
    t.press(c.Checkpoint_Marker_Groups[k][1]->position() + eng::Vec2{0, 2});
    int taken = 0;
    for (int j = 1; j <= kMarkers[k - 1]; ++j) {
      eng::Sprite* marker = c.Checkpoint_Marker_Groups[k][j];
      if (marker->opacity() == 255) t.move(marker->position() + eng::Vec2{j % 2 ? 1.0f : 0.0f, 0});
      taken += marker->opacity() == 254;
    }
    EXPECT_EQ(taken, kMarkers[k - 1]);
    t.lift(c.Second_Tool_Probe->position());
    // The next group's slots stay free: the group counts only its own markers.
    EXPECT_EQ(c.Checkpoint_Marker_Groups[k][kMarkers[k - 1] + 1]->opacity(), 255);
    if (k < row.counted) {
      ASSERT_EQ(c.Color_Hits[k], 100);
      ASSERT_EQ(c.Stage, row.waiting);
    } else {
      for (int j = 1; j <= row.counted; ++j) EXPECT_EQ(c.Color_Hits[j], 1000);
      ASSERT_EQ(c.Stage, Chores_Morvask::kBusy);
      p = {t.frame() - 1, k - 1, k, label, c.Percent_Label->string()};
    }
  }
}

}  // namespace morvask_play
