// Morvask's one-hit tools: each hit, cut or catch a move of the held tool, and the tool taken again once it is
// home.
#include "tests/chores/morvask/playthrough.h"

#include <string>

#include "engine/audio/audio_engine.h"

namespace morvask_play {

void Play_Hammer(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  for (int n = 1; n <= row.counted; ++n) {
    if (n > 1) {
      // The hammer works on its nail and can be taken again 2.1 s after the hit.
      t.frames(2 * 60 + 4);
      EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
      t.frames(4);
      ASSERT_EQ(c.Stage, row.waiting);
      t.press(nearestOnTheScreen(middleOf(c.*row.tool)));  // its middle may stand just past the edge
      ASSERT_EQ(c.Stage, row.held);
    }
    const std::string label = c.Percent_Label->string();
    t.move(c.Nails_M62[n]->position() - row.tip);
    ASSERT_EQ(c.Done_Count, n);
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    // A nail already taken never counts again.
    t.move(c.Nails_M62[n]->position() - row.tip + eng::Vec2{2, 0});
    EXPECT_EQ(c.Done_Count, n);
    if (n == row.counted) p = {t.frame() - 2, n - 1, n, label, c.Percent_Label->string()};
  }
}

void Play_Cream(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  for (int pass = 1; pass <= row.counted; ++pass) {
    if (pass > 1) {
      // The bag pipes its two rosettes and can be taken again 2.0 s after the hit, once it is home.
      t.frames(2 * 60 - 2);
      EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
      t.frames(2);
      ASSERT_EQ(c.Stage, row.waiting);
      EXPECT_EQ(c.Cream_Rosettes_M63[2 * pass - 2]->scale(), 1);
      t.frames(14);
      t.press(nearestOnTheScreen(middleOf(c.*row.tool)));  // its middle may stand just past the edge
      ASSERT_EQ(c.Stage, row.held);
    }
    const std::string label = c.Percent_Label->string();
    t.move({385, 512});
    ASSERT_EQ(c.Done_Count, pass);
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    if (pass == row.counted) p = {t.frame() - 1, pass - 1, pass, label, c.Percent_Label->string()};
  }
}

void Play_Fish_Cut(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  for (int k = 1; k <= row.counted; ++k) {
    if (k > 1) {
      // The knife cuts, goes home and can be taken again 1.5 s after the hit.
      t.frames(88);
      EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
      t.frames(2);
      ASSERT_EQ(c.Stage, row.waiting);
      EXPECT_TRUE(c.Fish_Pieces_M64[k - 1]->isVisible());
      t.press(nearestOnTheScreen(middleOf(c.*row.tool)));  // its middle may stand just past the edge
      ASSERT_EQ(c.Stage, row.held);
    }
    // Over the fish but off the target: nothing.
    t.move(c.Tool_Probe->position() - row.tip + eng::Vec2{0, 260});
    EXPECT_EQ(c.Done_Count, k - 1);
    const std::string label = c.Percent_Label->string();
    t.move(c.Tool_Probe->position() - row.tip);
    ASSERT_EQ(c.Done_Count, k);
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    if (k == row.counted) p = {t.frame() - 1, k - 1, k, label, c.Percent_Label->string()};
  }
}

void Play_Cake(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  EXPECT_TRUE(c.First_Cut_Line_M66->isVisible());
  // The first cut: the blade tip, 280 above the finger, onto the start point, then down the line.
  t.move({389, 452});
  EXPECT_EQ(c.Cut_State_M66, 2);
  EXPECT_FALSE(c.First_Cut_Line_M66->isVisible());
  for (float y = 440; y >= 0 && c.Stage == row.held; y -= 20) t.move({389, y});
  ASSERT_EQ(c.Stage, Chores_Morvask::kBusy);
  EXPECT_GE(c.Knife_M66->position().y, 45);
  EXPECT_EQ(c.Percent_Label->string(), "50%");
  ASSERT_TRUE(t.waitFor(c, row.waiting, 0.6));
  EXPECT_TRUE(c.Second_Cut_Line_M66->isVisible());
  t.press(middleOf(c.*row.tool));
  ASSERT_EQ(c.Stage, row.held);
  EXPECT_EQ(c.Knife_M66->rotation(), -90);
  // The second cut: the tip 300 left of the finger, onto its start, then across.
  t.move({476, 502});
  EXPECT_EQ(c.Cut_State_M66, 2);
  std::string label;
  // The end's box is met only with the finger at 757 or more, near the screen's edge.
  for (float x = 490; x <= 768 && c.Stage == row.held; x += x < 750 ? 20 : 10) {
    label = c.Percent_Label->string();
    t.move({x, 502});
  }
  ASSERT_EQ(c.Stage, Chores_Morvask::kBusy);
  EXPECT_LE(c.Knife_M66->position().x, 766);
  p = {t.frame() - 1, 1, 2, label, c.Percent_Label->string()};
}

// Chore 81: the net held over one swimming fish after another, read from the scene as they swim.
void Play_Net(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  takeTool(t, c, row);
  if (testing::Test::HasFatalFailure()) return;
  for (int n = 1; n <= row.counted; ++n) {
    ASSERT_TRUE(t.waitFor(c, row.held, 0.7));  // the net stays held after a catch
    eng::Sprite* fish = nullptr;
    for (int i = 1; i <= 8 && !fish; ++i)
      if (c.Fish_M81[i]->isVisible()) fish = c.Fish_M81[i];
    ASSERT_NE(fish, nullptr);
    const std::string label = c.Percent_Label->string();
    t.move(fish->position() + eng::Vec2{100, -100});
    ASSERT_EQ(c.Done_Count, n);
    EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
    EXPECT_FALSE(fish->isVisible());
    EXPECT_EQ(fish->opacity(), 255);  // hidden as it is
    if (n == row.counted) p = {t.frame() - 1, n - 1, n, label, c.Percent_Label->string()};
  }
}

void Play_Coffee(MorvaskPlaythrough& t, M& c, const Play_Row& row, Played& p) {
  // Nothing slides in: the handle waits at once, and a tap beside it does nothing.
  ASSERT_EQ(c.Stage, row.waiting);
  t.press({250, 250});
  t.lift({250, 250});
  EXPECT_EQ(c.Stage, row.waiting);
  const std::string label = c.Percent_Label->string();
  t.press(middleOf(c.Handle_M72));
  p = {t.frame() - 1, 0, 1, label, c.Percent_Label->string()};
  EXPECT_EQ(c.Stage, Chores_Morvask::kBusy);
  // The hum waits paused until the coffee runs, then stops when the bar is full.
  EXPECT_EQ(eng::AudioEngine::instance().state(c.Loop_Sound_Id), eng::AudioState::kPaused);
  t.seconds(0.5);
  EXPECT_EQ(eng::AudioEngine::instance().state(c.Loop_Sound_Id), eng::AudioState::kPlaying);
  EXPECT_TRUE(c.Coffee_Streams_M72[1]->isVisible());
  t.seconds(3.0);
  const std::string pouring = c.Percent_Label->string();
  EXPECT_NE(pouring, "0%");
  EXPECT_NE(pouring, "100%");
}

}  // namespace morvask_play
