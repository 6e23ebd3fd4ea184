// The Morvask chores, one row each, played from the arrival to the coin pop-up by their family's gesture through
// the scene's touch handlers and 1/60 s frames: the waiting and held stages, the counted moves or markers, the bar
// and label before and at the end, the step sound, the completion at its time, and touches afterwards that do
// nothing.
#include "tests/chores/morvask/playthrough.h"

#include <string>

#include "tests/chores/kit/chore_end.h"
#include "tests/chores/kit/completion_timeline.h"
#include "tests/chores/kit/long_game_rows.h"

namespace morvask_play {
namespace {

constexpr eng::Vec2 kNone{};

const Play_Row kRows[] = {
    {56, Play_Rub, 0, 1, &M::Tool_M56, 235, true, {{393, 519}, kNone}, {}, 0, nullptr, "94%", "100%",
     "DT_cotton_rub.mp3", 1.2},
    {57, Play_Rub, 3, 4, &M::Tool_M57, 470, true, {{620, 555}, {621, 171}}, {}, 0, nullptr, "94%", "100%",
     "butter_apply.mp3", 0.2},
    {58, Play_Books, 7, 8, nullptr, 5, true, {}, {}, 0, &M::Done_Count, "80%", "100%", "jumping.mp3", 0.6},
    {59, Play_Colour, 75, 75, nullptr, 5, true, {}, {}, 0, nullptr, "0%", "0%", "CP_Click.mp3", 0},
    {60, Play_Rub, 5, 6, &M::Tool_M60, 235, true, {{450, 452}, kNone}, {}, 0, nullptr, "94%", "100%",
     "DT_cotton_rub.mp3", 1.2},
    {61, Play_Fruits, 11, 12, nullptr, 4, true, {}, {}, 0, &M::Done_Count, "91%", "99%", "machine_vibration.mp3",
     1.6},
    {62, Play_Hammer, 9, 10, &M::Tool_M62, 10, true, {}, {-40, 100}, 0, &M::Done_Count, "90%", "100%", "hammer.mp3",
     3.8},
    {63, Play_Cream, 17, 18, &M::Tool_M63, 4, true, {}, {}, 0, &M::Done_Count, "75%", "100%", "cream 4.mp3", 2.5},
    {64, Play_Fish_Cut, 19, 20, &M::Tool_M64, 6, true, {}, {-40, 100}, 0, &M::Done_Count, "83%", "99%",
     "maker_knife_cut.mp3", 1.5},
    {65, Play_Eggs, 33, 34, nullptr, 4, true, {}, {}, 0, &M::Done_Count, "75%", "100%", "egg_1_Crack.mp3", 2.3},
    {66, Play_Cake, 21, 22, &M::Knife_M66, 2, true, {}, {}, 0, nullptr, "50%", "100%", nullptr, 1.8},
    {67, Play_Cables, 23, 24, nullptr, 4, true, {}, {}, 0, &M::Done_Count, "75%", "100%", "bubble_pop.mp3", 0.5},
    {68, Play_Kit, 27, 28, nullptr, 5, true, {}, {}, 0, nullptr, "100%", "100%", "jumping.mp3", 0.3},
    {69, Play_Carry, 25, 26, nullptr, 4, true, {}, {}, 0, nullptr, "75%", "100%", "bubble_pop.mp3", 1.3},
    {70, Play_Carry, 31, 32, &M::Clothes_Basket_M70, 10, true, {}, {}, 0, nullptr, "90%", "100%", "jumping.mp3",
     2.3},
    {71, Play_Skewers, 41, 81, nullptr, 2, true, {}, {}, 0, nullptr, "100%", "100%", "add.mp3", 1.3},
    {72, Play_Coffee, 49, 49, &M::Handle_M72, 1, true, {}, {}, 0, nullptr, "0%", "0%", "coffee_pouring.mp3", 4.0},
    {73, Play_Battery, 37, 38, &M::Battery_M73, 1, true, {}, {}, 0, nullptr, "0%", "0%", "jumping.mp3", 1.1},
    {74, Play_Rub, 45, 46, &M::Tool_M74, 235, true, {{421, 380}, kNone}, {}, 0, nullptr, "94%", "100%", "dryer_.mp3",
     1.2},
    {75, Play_Scratch, 39, 40, &M::Tool_M75, 29, false, {}, {0, 150}, 30, &M::Done_Count, "92%", "100%",
     "Peeling_Process.mp3", 1.7},
    {76, Play_Scratch, 47, 48, &M::Tool_M76, 10, false, {}, {-70, -120}, 10, &M::Done_Count, "90%", "100%",
     "SC_color_paint.mp3", 1.4},
    {77, Play_Carry, 51, 52, nullptr, 5, true, {}, {}, 0, nullptr, "80%", "100%", "truck_Air_brack.mp3", 1.3},
    {78, Play_Carry, 53, 54, nullptr, 3, true, {}, {}, 0, nullptr, "66%", "99%", "jumping.mp3", 1.2},
    {79, Play_Carry, 55, 56, &M::Basket_Top_M79, 5, true, {}, {}, 0, nullptr, "80%", "100%", "jumping.mp3", 0.6},
    {80, Play_Rub, 57, 58, &M::Tool_M80, 470, true, {{622, 651}, {419, 889}}, {}, 0, nullptr, "94%", "100%",
     "cream_Morvask.mp3", 1.2},
    {81, Play_Net, 65, 66, &M::Net_M81, 8, true, {}, {}, 0, &M::Done_Count, "87%", "100%", "bubble_pop.mp3", 1.0},
    {82, Play_Carry, 59, 60, nullptr, 6, true, {}, {}, 0, nullptr, "83%", "99%", "trash_.mp3", 0.9},
    {83, Play_Scratch, 67, 68, &M::Tool_M83, 90, false, {}, {-100, -50}, 90, &M::Marker_Hits, "97%", "100%",
     "IceRemove_Morvask.mp3", 1.5},
    {84, Play_Scratch, 69, 70, &M::Tool_M84, 100, false, {}, {0, 100}, 101, &M::Done_Count, "99%", "100%",
     "Scrubbing_Tool_Morvask.mp3", 1.5},
    {85, Play_Rub, 61, 62, &M::Tool_M85, 470, true, {{275, 640}, {508, 626}}, {}, 0, nullptr, "94%", "100%",
     "DT_cotton_rub.mp3", 1.2},
    {86, Play_Umbrella, 73, 74, &M::Tool_M86, 191, true, {}, {}, 0, nullptr, "95%", "100%", nullptr,
     0.5},
    {87, Play_Scratch, 71, 72, &M::Tool_M87, 60, false, {}, {0, 80}, 60, &M::Done_Count, "97%", "100%",
     "DT_Dustbin_Catch.mp3", 1.5},
    {88, Play_Germs, 63, 64, &M::Tool_M88, 8, false, {}, {-10, 70}, 0, &M::Done_Count, "87%", "100%",
     "germs_out_1.mp3", 2.0},
};

// The chosen brush pulses without end; the charge icons loop their animation for as long as the scene runs.
constexpr Keeps_Going kKeepsGoing[] = {{59, "Brush_"}, {67, "chargnig_anim_"}};

TEST_P(MorvaskPlaythrough, PlaysFromItsArrivalToTheCoinPopup) {
  const Play_Row& row = GetParam();
  Chores_Morvask* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  Chores_Morvask& c = *scene;
  const Completion_Timeline timeline(start_, keepsGoing(kKeepsGoing, row.chore));

  Played p;
  row.play(*this, c, row, p);
  if (HasFatalFailure()) return;
  ASSERT_NE(p.completed, 0u) << "never completed";
  if (row.exact) {
    EXPECT_EQ(p.after, row.counted);
  } else {
    EXPECT_LT(p.before, row.counted);
    EXPECT_GE(p.after, row.counted);
  }
  EXPECT_EQ(p.label_before, row.label_before);
  EXPECT_EQ(p.label_done, row.label_done);
  if (row.step_sound) {
    EXPECT_GE(timesPlayed(row.step_sound), 1);
    // Throttled: far fewer plays than counted moves.
    if (row.counted > 20) {
      EXPECT_LT(timesPlayed(row.step_sound), row.counted / 2);
    }
  }

  // The praise text, then the coin pop-up 2.5 s later; neither early.
  const auto praised = expectPraise(*this, p.completed, row.praise_after);
  ASSERT_TRUE(praised);
  // The battery and colour picture chores never show the panel; the completion alone fills it.
  if (row.play != Play_Battery && row.play != Play_Colour) {
    EXPECT_TRUE(c.Progress_Back->isVisible());
    EXPECT_EQ(c.Progress_Bar->percentage(), 100);
    EXPECT_EQ(c.Percent_Label->string(), "100%");
  }
  // The machine hum stopped with the full bar; the rain stopped at the end.
  EXPECT_EQ(c.Loop_Sound_Id, eng::kInvalidAudioId);
  ASSERT_TRUE(expectPopup(*this, *praised, 2.5, keepsGoing(kKeepsGoing, row.chore)));
  expectCompletionAsKept(timeline.since(p.completed, recorder()), "tests/chores/morvask", row.chore);
  EXPECT_FALSE(c.Progress_Back->isVisible());
  // The coffee's label tick runs on to its 99th tick and writes the full bar again under the hidden panel.
  if (row.play != Play_Coffee) {
    EXPECT_EQ(c.Percent_Label->string(), "0%");
  }
  EXPECT_EQ(timesPlayed("Claping.mp3"), 1);

  // Completed for good: a touch on the tool (where it is on the screen) and a drag over the work take nothing.
  const int stage = c.Stage;
  const int touches = timesPlayed("touch_.mp3"), backs = timesPlayed("ToolsBack.mp3");
  const eng::Vec2 at = row.tool && onTheScreen(middleOf(c.*row.tool)) ? middleOf(c.*row.tool) : eng::Vec2{93, 35};
  press(at);
  move(at + eng::Vec2{30, 30});
  move({384, 512});
  lift({384, 512});
  frames(2 * 60);
  EXPECT_EQ(c.Stage, stage);
  EXPECT_EQ(timesPlayed("touch_.mp3"), touches);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), backs);
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(MorvaskChores, MorvaskPlaythrough, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Play_Row>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

// The long game plays a row's gesture in the scene the game opened.
const Long_Game_Rows kLongGame{"Chores_Morvask", [](int chore) {
  return playBorrowed<MorvaskPlaythrough>(kRows, chore, [](auto& t, Chores_Morvask& c, const Play_Row& row) {
    Played played;
    row.play(t, c, row, played);
    EXPECT_NE(played.completed, 0u) << "never completed";
  });
}};

}  // namespace
}  // namespace morvask_play
