// Morvask's scratch and spray chores: the probe drawn over each marker or germ still showing.
#include "tests/chores/morvask/playthrough.h"

#include <string>

namespace morvask_play {

void Play_Scratch(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  eng::Sprite* const* markers = row.chore == 75 || row.chore == 76 ? c.Checkpoint_Markers_M75 : c.Checkpoint_Markers;
  for (int k = 1, i = 0; k <= row.markers; ++k) {
    const eng::Vec2 at = markers[k]->position();
    if (markers[k]->opacity() != 255) continue;
    const int before = c.*row.count;
    const std::string label = c.Percent_Label->string();
    t.move(at - row.tip + eng::Vec2{++i % 2 ? 2.0f : 0.0f, 0});
    if (c.Stage != row.held) {
      // The end overwrites the count; the markers themselves tell how many were done.
      int done = 0;
      for (int j = 1; j <= row.markers; ++j) done += markers[j]->opacity() == 254;
      p = {t.frame() - 1, before, done, label, c.Percent_Label->string()};
      return;
    }
  }
}

void Play_Germs(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  for (int i = 0; i < 60 * 60; ++i) {
    if (c.Stage == Chores_Morvask::kBusy) {
      t.frames();
      continue;
    }
    ASSERT_EQ(c.Stage, row.held);
    eng::Sprite* germ = nullptr;
    for (int n = 1; n <= 8 && !germ; ++n)
      if (c.Germs_M88[n]->isVisible() && c.Germs_M88[n]->scale() > 0) germ = c.Germs_M88[n];
    ASSERT_NE(germ, nullptr);
    const int before = c.*row.count;
    const std::string label = c.Percent_Label->string();
    t.move(germ->position() - row.tip + eng::Vec2{i % 2 ? 2.0f : 0.0f, 0});
    if (c.*row.count == before) continue;
    // Each germ holds the spray back for 0.8 s; the last one for good. A sprayed germ shrinks, keeping its opacity.
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    EXPECT_EQ(germ->opacity(), 255);
    if (c.*row.count >= row.counted) {
      p = {t.frame() - 1, before, c.*row.count, label, c.Percent_Label->string()};
      return;
    }
    t.frames(47);
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    t.frames(1);
    EXPECT_EQ(c.Stage, row.held);
  }
}

}  // namespace morvask_play
