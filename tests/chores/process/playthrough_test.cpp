// The Process chores, one row each, played from the opener to the coin pop-up by their family's gesture.
#include "tests/chores/process/playthrough.h"

#include <cmath>

#include "engine/scene/label.h"

namespace {

const Playthrough kPlaythroughs[] = {
    {1, Play_Items, After_Items, "0%", "0%", 2.2},
    {2, Play_Items, After_Items, "0%", "0%", 2.1},
    {3, Play_Scratch, After_Scratch, "96%", "100%", 2.0},
    {4, Play_Drops, After_Drops, "95%", "100%", 2.0},
    {5, Play_Rub_Fade, After_Rub_Fade, "97%", "100%", 2.0},
    {6, Play_Scratch, After_Scratch, "95%", "100%", 2.0},
    {7, Play_Tools, After_Tools, "0%", "0%", 4.5},
    {8, Play_Tools, After_Tools, "0%", "0%", 5.5},
    {9, Play_Items, After_Items, "0%", "0%", 1.0},
    {10, Play_Scratch, After_Scratch, "96%", "99%", 2.0},
    {105, Play_Rub_Fade, After_Rub_Fade, "97%", "100%", 2.0},
    {106, Play_Rub_Fade, After_Rub_Fade, "98%", "100%", 2.0},
    {107, Play_Rub_Fade, After_Rub_Fade, "97%", "100%", 1.0},
    {108, Play_Timed, After_Timed, "0%", "0%", 1.5},
    {109, Play_Rub_Fade, After_Rub_Fade, "100%", "100%", 2.0},
    {110, Play_Sushi_Tube, After_Sushi_Tube, "0%", "0%", 2.5},
    {111, Play_Items, After_Items, "0%", "0%", 2.0},
    {112, Play_Rub_Fade, After_Rub_Fade, "98%", "100%", 2.0},
    {113, Play_Items, After_Items, "0%", "0%", 2.0},
    {114, Play_Rub_Fade, After_Rub_Fade, "98%", "100%", 2.0},
    {115, Play_Scratch, After_Scratch, "80%", "100%", 2.0},
    {116, Play_Candle_Leaf, After_Candle_Leaf, "0%", "0%", 1.5},
    {117, Play_Candle_Leaf, After_Candle_Leaf, "0%", "0%", 1.5},
    {118, Play_Rub_Fade, After_Rub_Fade, "100%", "100%", 2.0},
    {119, Play_Rub_Fade, After_Rub_Fade, "96%", "100%", 2.0},
    {120, Play_Drops, After_Drops, "80%", "99%", 2.0},
    {121, Play_Drops, After_Drops, "100%", "100%", 2.0},
    {168, Play_Scratch, After_Scratch, "96%", "99%", 2.0},
    {169, Play_Sushi_Tube, After_Sushi_Tube, "0%", "0%", 3.0},
    {170, Play_Scratch, After_Scratch, "83%", "99%", 2.0},
    {171, Play_Drops, After_Drops, "97%", "100%", 2.5},
    {172, Play_Fixers, After_Fixers, "0%", "0%", 4.3},
    {173, Play_Timed, After_Timed, "99%", "100%", 1.0},
    {174, Play_Lamp_Mixer, After_Lamp_Mixer, "0%", "0%", 2.0},
    {175, Play_Lamp_Mixer, After_Lamp_Mixer, "97%", "100%", 2.0},
    {176, Play_Rub_Fade, After_Rub_Fade, "97%", "100%", 2.0},
    {177, Play_Scratch, After_Scratch, "97%", "99%", 2.0},
    {178, Play_Timed, After_Timed, "75%", "100%", 1.0},
    {179, Play_Fixers, After_Fixers, "0%", "0%", 4.9},
    {180, Play_Scratch, After_Scratch, "96%", "99%", 2.0},
    {181, Play_Rub_Fade, After_Rub_Fade, "98%", "100%", 2.0},
    {182, Play_Rats, After_Rats, "0%", "0%", 2.2},
    {183, Play_Drops, After_Drops, "50%", "100%", 2.0},
};

class ChorePlaythrough : public PlaythroughTest, public testing::WithParamInterface<Playthrough> {};

TEST_P(ChorePlaythrough, PlaysFromItsOpenerToTheCoinPopup) {
  const Playthrough& row = GetParam();
  Chores_Process* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  Chores_Process& c = *scene;

  Played played;
  row.play(*this, c, played);
  if (HasFatalFailure()) return;
  ASSERT_NE(played.completed, 0u) << "never completed";
  EXPECT_EQ(played.label_before, row.label_before);
  EXPECT_EQ(played.label_done, row.label_done);

  // The praise text, then the coin pop-up; neither early.
  const auto praiseFrame = played.completed + static_cast<uint64_t>(std::llround(row.praise_after * 60));
  ASSERT_GT(praiseFrame, frame() + 3) << "the gesture ran past the praise";
  frames(static_cast<int>(praiseFrame - frame()) - 3);
  EXPECT_FALSE(firstPlay("ViewEndSD_"));
  EXPECT_FALSE(firstPlay("pop_up_open.mp3"));
  frames(6);
  const auto praised = firstPlay("ViewEndSD_");
  ASSERT_TRUE(praised);
  EXPECT_NEAR(static_cast<double>(*praised), static_cast<double>(praiseFrame), 2);
  EXPECT_TRUE(c.Chore_Complete);
  const int popupFrames = static_cast<int>(std::lround(row.popup_after * 60));
  frames(popupFrames + 6);
  const auto popup = firstPlay("pop_up_open.mp3");
  ASSERT_TRUE(popup);
  EXPECT_NEAR(static_cast<double>(*popup - *praised), popupFrames, 2);

  // Completed for good.
  const int stage = c.Stage, busy = c.Busy_Flag, done = c.Done_Count;
  const int touches = timesPlayed("button_touch.mp3"), backs = timesPlayed("ToolsBack.mp3");
  row.after(*this, c);
  frames(3 * 60);
  EXPECT_EQ(c.Stage, stage);
  EXPECT_EQ(c.Busy_Flag, busy);
  EXPECT_EQ(c.Done_Count, done);
  EXPECT_TRUE(c.Chore_Complete);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), touches);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), backs);
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
  EXPECT_EQ(timesPlayed("ViewEndSD_1_Quasp.mp3") + timesPlayed("ViewEndSD_2_Quasp.mp3") +
                timesPlayed("ViewEndSD_3_Quasp.mp3") + timesPlayed("ViewEndSD_4_Quasp.mp3") +
                timesPlayed("ViewEndSD_5_Quasp.mp3"),
            1);
}

INSTANTIATE_TEST_SUITE_P(ProcessChores, ChorePlaythrough, testing::ValuesIn(kPlaythroughs),
                         [](const testing::TestParamInfo<Playthrough>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

}  // namespace
