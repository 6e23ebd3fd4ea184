// The Process chores, one row each, played from the opener to the coin pop-up by their family's gesture.
#include "tests/chores/process/playthrough.h"

#include "engine/scene/label.h"
#include "chores/kit/layout.h"
#include "tests/chores/kit/chore_end.h"
#include "tests/chores/kit/completion_timeline.h"
#include "tests/chores/kit/long_game_rows.h"
#include "tests/chores/kit/quiet_at_popup.h"

namespace {

// Runs the whole life of a chore from table rows: a row's gesture plays the open scene up to its
// completing event and reports that frame and two labels in a Played. The test then measures the
// praise from that frame and the pop-up from the praise, looks for tools still in motion, and only
// then lets the row's second function touch the finished chore. A second table gives the nodes to
// look at, matched to the first by chore number. The long game borrows the same gestures without
// the checks on the ending.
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
    {10, Play_Scratch, After_Scratch, "93%", "99%", 2.0},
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
    {168, Play_Scratch, After_Scratch, "90%", "99%", 2.0},
    {169, Play_Sushi_Tube, After_Sushi_Tube, "0%", "0%", 3.0},
    {170, Play_Scratch, After_Scratch, "96%", "99%", 2.0},
    {171, Play_Drops, After_Drops, "97%", "100%", 2.5},
    {172, Play_Fixers, After_Fixers, "0%", "0%", 4.3},
    {173, Play_Timed, After_Timed, "99%", "100%", 1.0},
    {174, Play_Lamp_Mixer, After_Lamp_Mixer, "0%", "0%", 2.0},
    {175, Play_Lamp_Mixer, After_Lamp_Mixer, "97%", "100%", 2.0},
    {176, Play_Rub_Fade, After_Rub_Fade, "97%", "100%", 2.0},
    {177, Play_Scratch, After_Scratch, "93%", "99%", 2.0},
    {178, Play_Timed, After_Timed, "75%", "100%", 1.0},
    {179, Play_Fixers, After_Fixers, "0%", "0%", 4.9},
    {180, Play_Scratch, After_Scratch, "90%", "99%", 2.0},
    {181, Play_Rub_Fade, After_Rub_Fade, "98%", "100%", 2.0},
    {182, Play_Rats, After_Rats, "0%", "0%", 2.2},
    {183, Play_Drops, After_Drops, "50%", "100%", 2.0},
};

// What each chore carries, slides or works with: at the coin pop-up none of it may still run an action. The
// scenery of the chore layers (bubbles, fish, drips) moves for ever by design and is not listed.
using Tool_List = std::vector<const eng::Node*>;
// Takes the array by reference so that its length N is deduced, and any pointer type that converts
// to const eng::Node* fits, whatever the chore declares its pieces as.
template <class T, std::size_t N>
void addAll(Tool_List& list, T* const (&array)[N]) {
  // The scene's piece arrays are numbered from 1, as in Rats_P182[1] to Rats_P182[5], hence the
  // one-based walk instead of a plain loop over the array.
  for (const T* node : kit::oneBased(array)) list.push_back(node);
}

// A row holds a function, not the nodes themselves: the table is built before a scene is opened,
// so the pointers can only be read from the scene handed in. The list does not own them and is
// good only as long as that scene.
struct Chore_Tools {
  int chore;
  Tool_List (*of)(const Chores_Process&);
};

// A chore added to kPlaythroughs needs its row here too. List the nodes a finished chore must
// leave at rest; a node that moves for ever would fail the check at the pop-up.
const Chore_Tools kChoreTools[] = {
    {1, [](const Chores_Process& c) { Tool_List l; addAll(l, c.Toys_P1); return l; }},
    {2, [](const Chores_Process& c) { Tool_List l; addAll(l, c.Keys_P2); return l; }},
    {3, [](const Chores_Process& c) { return Tool_List{c.Tool_P3}; }},
    {4, [](const Chores_Process& c) { return Tool_List{c.Tool_P4}; }},
    {5, [](const Chores_Process& c) { return Tool_List{c.Tool_P5}; }},
    {6, [](const Chores_Process& c) { return Tool_List{c.Tool_P6}; }},
    {7, [](const Chores_Process& c) { Tool_List l{c.Tool_P7}; addAll(l, c.Nut_Bolts_P7); return l; }},
    {8, [](const Chores_Process& c) { Tool_List l{c.Tool_P8}; addAll(l, c.Tea_Cups_P8); return l; }},
    {9, [](const Chores_Process& c) { Tool_List l; addAll(l, c.Cards_P9); return l; }},
    {10, [](const Chores_Process& c) { return Tool_List{c.Tool_P10}; }},
    {105, [](const Chores_Process& c) { return Tool_List{c.Tool_P105}; }},
    {106, [](const Chores_Process& c) { return Tool_List{c.Tool_P106}; }},
    {107, [](const Chores_Process& c) { return Tool_List{c.Tool_P107}; }},
    {108, [](const Chores_Process& c) { return Tool_List{c.Tool_P108}; }},
    {109, [](const Chores_Process& c) { return Tool_List{c.Tool_P109}; }},
    {110, [](const Chores_Process& c) { return Tool_List{c.Knife_P110, c.Sushi_Roll_P110}; }},
    {111,
     [](const Chores_Process& c) {
       // Single members go in the braces and whole arrays are appended; the bins count from 1 like
       // the other pieces.
       Tool_List l{c.Bins_P111[1], c.Bins_P111[2]};
       addAll(l, c.Item_Uses_P111);
       return l;
     }},
    {112, [](const Chores_Process& c) { return Tool_List{c.Tool_P112}; }},
    {113, [](const Chores_Process& c) { Tool_List l{c.Dustbin_P113}; addAll(l, c.Garbage_P113); return l; }},
    {114, [](const Chores_Process& c) { return Tool_List{c.Tool_P114}; }},
    {115, [](const Chores_Process& c) { return Tool_List{c.Tool_P115}; }},
    {116, [](const Chores_Process& c) { return Tool_List{c.Tool_P116, c.Matches_P116}; }},
    {117, [](const Chores_Process& c) { return Tool_List{c.Tool_P117}; }},
    {118, [](const Chores_Process& c) { return Tool_List{c.Tool_P118}; }},
    {119, [](const Chores_Process& c) { return Tool_List{c.Tool_P119}; }},
    {120, [](const Chores_Process& c) { return Tool_List{c.Tool_P120}; }},
    {121, [](const Chores_Process& c) { return Tool_List{c.Tool_P121}; }},
    {168, [](const Chores_Process& c) { return Tool_List{c.Tool_P168}; }},
    {169, [](const Chores_Process& c) { return Tool_List{c.Pump_Hose_P169, c.Pump_Handle_P169}; }},
    {170, [](const Chores_Process& c) { return Tool_List{c.Tool_P170}; }},
    {171, [](const Chores_Process& c) { return Tool_List{c.Tool_P171}; }},
    {172, [](const Chores_Process& c) { return Tool_List{c.Tool_P172}; }},
    {173, [](const Chores_Process& c) { return Tool_List{c.Timing_Arrow_P173, c.Breads_P173[1], c.Breads_P173[2]}; }},
    {174, [](const Chores_Process& c) { return Tool_List{c.Old_Bulb_P174, c.New_Bulb_P174}; }},
    {175, [](const Chores_Process& c) { return Tool_List{c.Tool_Thumb_P175, c.Tool_Use_P175}; }},
    {176, [](const Chores_Process& c) { return Tool_List{c.Tool_Thumb_P176, c.Tool_Use_P176}; }},
    {177, [](const Chores_Process& c) { return Tool_List{c.Tool_P177}; }},
    {178, [](const Chores_Process& c) { return Tool_List{c.Tool_P178, c.Timing_Arrow_P178}; }},
    {179, [](const Chores_Process& c) { return Tool_List{c.Tool_Thumb_P179, c.Tool_Use_P179}; }},
    {180, [](const Chores_Process& c) { return Tool_List{c.Tool_P180}; }},
    {181, [](const Chores_Process& c) { return Tool_List{c.Tool_P181}; }},
    {182, [](const Chores_Process& c) { Tool_List l; addAll(l, c.Rats_P182); return l; }},
    {183, [](const Chores_Process& c) { return Tool_List{c.Tool_P183}; }},
};
// Compares only the number of rows. With equal counts but a mistyped chore number the build still
// passes, and the failure comes from toolsOf when that chore is played.
static_assert(std::size(kChoreTools) == std::size(kPlaythroughs));

// Finds the row by chore number, not by position, so the two tables need not be in the same order.
// Without a row it records a non-fatal failure and returns an empty list, and the caller carries
// on.
Tool_List toolsOf(const Chores_Process& c, int chore) {
  if (const Chore_Tools* row = kit::rowOf(kChoreTools, chore)) return row->of(c);
  ADD_FAILURE() << "chore " << chore << " names no tools";
  return {};
}

// Adds the row parameter on top of PlaythroughTest, which itself stays free of it, so that
// gestures can also serve plain TEST_F fixtures such as RatsPlayTest.
class ProcessScenePlaythrough : public PlaythroughTest, public testing::WithParamInterface<Playthrough> {};

TEST_P(ProcessScenePlaythrough, PlaysFromItsOpenerToTheCoinPopup) {
  const Playthrough& row = GetParam();
  Chores_Process* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  Chores_Process& c = *scene;
  const Completion_Timeline timeline(start_);

  Played played;
  row.play(*this, c, played);
  // An ASSERT inside a gesture leaves only the gesture, so the test has to stop here itself.
  if (HasFatalFailure()) return;
  // Zero is the initial value and also what a drag reports when the watched stage never came; the
  // times below would otherwise count from frame 0.
  ASSERT_NE(played.completed, 0u) << "never completed";
  EXPECT_EQ(played.label_before, row.label_before);
  EXPECT_EQ(played.label_done, row.label_done);

  // The praise text, then the coin pop-up; neither early.
  const auto praised = expectPraise(*this, played.completed, row.praise_after);
  ASSERT_TRUE(praised);
  // Checked only after the praise because the flag can lag behind the completing event: Play_Rats
  // still expects it false some 80 frames after the last landing, while the praise for chore 182
  // is due at 2.2 s, frame 132.
  EXPECT_TRUE(c.Chore_Complete);
  // No row sets popup_after, so the default of 3 s holds throughout. Chore 1: praise 2.2 s after
  // completion, pop-up at 5.2 s, that is 312 frames.
  ASSERT_TRUE(expectPopup(*this, *praised, row.popup_after));
  // This and the check for quiet tools must come before row.after, whose touches would add to the
  // recording and could set nodes moving.
  expectCompletionAsKept(timeline.since(played.completed, recorder()), "tests/chores/process", row.chore);
  expectQuietAtCoinPopup(toolsOf(c, row.chore), "chore " + std::to_string(row.chore));

  // Completed for good.
  const int stage = c.Stage, busy = c.Busy_Flag, done = c.Done_Count;
  // Counts so far, since the gesture itself makes these sounds a varying number of times; only a
  // rise from here on is an error.
  const int touches = timesPlayed("button_touch.mp3"), backs = timesPlayed("ToolsBack.mp3");
  row.after(*this, c);
  // Three more seconds, so that something a late touch started with a delay also shows.
  frames(3 * 60);
  EXPECT_EQ(c.Stage, stage);
  EXPECT_EQ(c.Busy_Flag, busy);
  EXPECT_EQ(c.Done_Count, done);
  EXPECT_TRUE(c.Chore_Complete);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), touches);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), backs);
  // Counted over the whole scene, not from the snapshot: a second pop-up fails here whenever it
  // opened.
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
  // The sum accepts whichever of the five clips was played, but fails on a second praise even if
  // it used a different clip.
  EXPECT_EQ(timesPlayed("ViewEndSD_1_Quasp.mp3") + timesPlayed("ViewEndSD_2_Quasp.mp3") +
                timesPlayed("ViewEndSD_3_Quasp.mp3") + timesPlayed("ViewEndSD_4_Quasp.mp3") +
                timesPlayed("ViewEndSD_5_Quasp.mp3"),
            1);
}

INSTANTIATE_TEST_SUITE_P(ProcessChores, ProcessScenePlaythrough, testing::ValuesIn(kPlaythroughs),
                         [](const testing::TestParamInfo<Playthrough>& info) {
                           // The name, such as Chore182, lets a filter pick one chore. GoogleTest
                           // requires these names to be unique, so a chore can have only one row.
                           return "Chore" + std::to_string(info.param.chore);
                         });

// The long game plays a row's gesture in the scene the game opened.
const Long_Game_Rows kLongGame{"Chores_Process", [](int chore) {
  // Only the gesture with its own checks and the fact of completion count here; labels, praise and
  // pop-up times and row.after are left to the test above.
  return playBorrowed<PlaythroughTest>(kPlaythroughs, chore, [](auto& t, Chores_Process& c, const Playthrough& row) {
    Played played;
    row.play(t, c, played);
    EXPECT_NE(played.completed, 0u) << "never completed";
  });
}};

}  // namespace
