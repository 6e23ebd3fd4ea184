// The Ombrix chores, one row each, played from the set-up to the coin pop-up with touches and 1/60 s frames: an
// early release first, then the tool held over its targets until the bar passes 99, counting the steps; then the
// praise, the exit move and the pop-up at their times, and touches afterwards that change nothing.
#include "tests/chores/ombrix/playthrough.h"

#include <string>
#include <vector>

#include "chores/kit/layout.h"
#include "engine/scene/label.h"
#include "tests/chores/kit/chore_end.h"
#include "tests/chores/kit/completion_timeline.h"
#include "tests/chores/kit/long_game_rows.h"
#include "tests/chores/kit/quiet_at_popup.h"

namespace ombrix_play {
namespace {

eng::Vec2 fixed(eng::Vec2 v) { return v; }

const Playthrough kPlaythroughs[] = {
    {44, Catch, &C::Swatter_P44, [](const C& c) { return kit::oneBased(c.Flies_P44); },
     [](const C&) { return fixed({-4, 150}); }, 0, 5, "0%", nullptr, 0, nullptr, false, 48},
    {45, Catch, &C::Spray_P45, [](const C& c) { return kit::oneBased(c.Spiders_P45); },
     [](const C&) { return fixed({-30, 60}); }, 0, 5, "0%", nullptr, 0, "Gorvel_spray.mp3", false, 48},
    {36, Rub, &C::Water_Pump_P36, [](const C& c) { return Items(&c.Car_Dirt_P36, 1); },
     [](const C&) { return fixed({-60, 119}); }, 0.4, 248, "98%", nullptr, 0, "shower.mp3"},
    // The tray stands in for the tool; the loose pieces are the targets.
    {.chore = 37, .play = Jigsaw, .tool = &C::Puzzle_Tray_P37,
     .targets = [](const C& c) { return kit::oneBased(c.Loose_Pieces_P37); },
     .probe = [](const C&) { return fixed({0, 0}); }, .share = 0, .hits = 25, .label_before = "0%",
     .rub_sound = nullptr, .hold_frames = 0, .loop = nullptr, .panel = false, .praise_frames = 12,
     .busy_at_start = 100, .panel_put_away = true},
    // Timed from the moment the fifth diamond's stone has gone, 1.1 s after its strike.
    {.chore = 38, .play = Strike, .tool = &C::Hammer_P38,
     .targets = [](const C& c) { return kit::oneBased(c.Stones_P38); },
     .probe = [](const C&) { return fixed({-45, 158}); }, .share = 20, .hits = 5, .label_before = "80%",
     .rub_sound = nullptr, .hold_frames = 0, .loop = nullptr, .panel = true, .praise_frames = 42},
    // The markers are the targets; the blade stands off the finger.
    {.chore = 39, .play = Shovel, .tool = &C::Shovel_P39,
     .targets = [](const C& c) { return kit::oneBased(c.Checkpoint_Markers_P39); },
     .probe = [](const C&) { return fixed({140, 91}); }, .share = 0, .hits = 48, .label_before = "0%",
     .rub_sound = "Towel_Rub_Quasp.mp3", .hold_frames = 30, .loop = nullptr, .panel = false, .praise_frames = 36},
    // The knob stands in for the tool; the dust pieces are the targets.
    {.chore = 40, .play = Vacuum, .tool = &C::Joystick_Knob_P40,
     .targets = [](const C& c) { return kit::oneBased(c.Dust_P40); },
     .probe = [](const C&) { return fixed({0, 0}); }, .share = 0, .hits = 15, .label_before = "0%",
     .rub_sound = nullptr, .hold_frames = 0, .loop = "SC_Vaccume.mp3", .panel = false, .praise_frames = 6,
     .panel_put_away = true},
    // Five cracks and five tiles; the trowel's exit comes between the two phases.
    {.chore = 41, .play = Tiles, .tool = &C::Trowel_P41,
     .targets = [](const C& c) { return kit::oneBased(c.Cracks_P41); },
     .probe = [](const C&) { return fixed({-50, -50}); }, .share = 0, .hits = 10, .label_before = "0%",
     .rub_sound = nullptr, .hold_frames = 0, .loop = nullptr, .panel = false, .praise_frames = 72,
     .final_stage = 4},
    // The fruit basket's drop zone stands in for the tool; the pieces of produce are the targets.
    {.chore = 42, .play = Sort, .tool = &C::Fruit_Basket_Probe_P42,
     .targets = [](const C& c) { return kit::oneBased(c.Produce_P42); },
     .probe = [](const C&) { return fixed({0, 0}); }, .share = 10, .hits = 10, .label_before = "90%",
     .rub_sound = nullptr, .hold_frames = 0, .loop = nullptr, .panel = true, .praise_frames = 36,
     .exit_move = false},
    {43, Blow, &C::Leaf_Blower_P43, [](const C& c) { return kit::oneBased(c.Leaves_P43); },
     [](const C&) { return fixed({-32, -145}); }, 0, 28, "0%", "Leaf_quasp.mp3", 15, nullptr, false},
    {89, Rub, &C::Tissue_P89, [](const C& c) { return kit::oneBased(c.Dirts_P89); },
     [](const C&) { return fixed({0, 0}); }, 0.1333, 743, "98%", "towel.mp3", 39, nullptr},
    {90, Rub, &C::Nail_File_P90, [](const C& c) { return kit::oneBased(c.Nails_P90); },
     [](const C& c) { return c.File_Flipped_P90 ? fixed({80, 73}) : fixed({-80, 73}); }, 0.08, 1238, "98%", "Pen.mp3",
     18, nullptr},
    {91, Rub, &C::Blower_P91, [](const C& c) { return kit::oneBased(c.Dirts_P91); },
     [](const C&) { return fixed({-236, 187}); }, 0.1, 991, "98%", nullptr, 0, "Quasp_blower.mp3"},
    {92, Grate, &C::Cheese_P92, [](const C& c) { return Items(&c.Sieve_P92, 1); },
     [](const C&) { return fixed({0, 0}); }, 0.1, 991, "98%", "Peeling_Process.mp3", 119, nullptr},
    {93, Catch, &C::Spray_P93, [](const C& c) { return kit::oneBased(c.Roaches_P93); },
     [](const C&) { return fixed({-9, 95}); }, 0, 5, "0%", nullptr, 0, "Gorvel_spray.mp3", false, 48},
    {94, Rub, &C::Tool_Use_P94, [](const C& c) { return Items(&c.Feed_Zone_P94, 1); },
     [](const C&) { return fixed({0, 0}); }, 0.4, 248, "98%", "powder.mp3", 186, nullptr},
    {95, Sew, &C::Needle_P95, [](const C& c) { return kit::oneBased(c.Tears_P95); },
     [](const C&) { return fixed({-144, -90}); }, 0, 3, "66%", nullptr, 0, nullptr, true, 246},
    // The outlines are the targets; the bottle's exit comes after the gluing, and the close-out finds the bar empty.
    {.chore = 96, .play = Glue, .tool = &C::Tool_Thumb_P96,
     .targets = [](const C& c) { return kit::oneBased(c.Shadows_P96); },
     .probe = [](const C&) { return fixed({-49, -61}); }, .share = 0.2, .hits = 496, .label_before = "98%",
     .rub_sound = "BB_Cream.mp3", .hold_frames = 63, .loop = nullptr, .panel = true, .praise_frames = 30,
     .final_stage = 6, .bar_kept = false},
    {97, Rub, &C::Sponge_P97, [](const C& c) { return kit::oneBased(c.Oil_Spreads_P97); },
     [](const C&) { return fixed({0, 0}); }, 0.2, 496, "98%", "sponge_work.mp3", 105, nullptr},
    {98, Rub, &C::Tissue_P98, [](const C& c) { return kit::oneBased(c.Dirt_Spots_P98); },
     [](const C&) { return fixed({0, 0}); }, 0.1333, 743, "98%", "towel.mp3", 39, nullptr},
    {99, Rub, &C::Brush_P99, [](const C& c) { return Items(&c.Dirt_P99, 1); },
     [](const C&) { return fixed({-13, 143}); }, 0.4, 248, "98%", "brush.mp3", 39, nullptr},
    {100, Load, &C::Basket_Front_P100, [](const C& c) { return kit::oneBased(c.Machine_Clothes_P100); },
     [](const C&) { return fixed({0, 0}); }, 25, 4, "75%", nullptr, 0, nullptr, true, 336},
    {101, Spread, &C::Tool_Thumb_P101, [](const C& c) { return kit::oneBased(c.Checkpoint_Markers_P101); },
     [](const C&) { return fixed({-52, -118}); }, 0, 30, "0%", "butter_apply.mp3", 69, nullptr, false, 36},
    {102, Rub, &C::Napkin_P102, [](const C& c) { return kit::oneBased(c.Oil_Layers_P102); },
     [](const C&) { return fixed({0, 0}); }, 0.04, 2475, "98%", "towel.mp3", 39, nullptr},
    {103, Bin, &C::Dustbin_Front_P103, [](const C& c) { return kit::oneBased(c.Garbage_P103); },
     [](const C&) { return fixed({0, 0}); }, 11.11, 9, "88%", nullptr, 0, nullptr, true, 66},
    {104, Rub, &C::Napkin_P104, [](const C& c) { return kit::oneBased(c.Sofa_Dirt_P104); },
     [](const C&) { return fixed({0, 0}); }, 0.0666, 1487, "98%", "towel.mp3", 39, nullptr},
};

// The drops on the car drip for as long as the scene runs, the later waves set going by call-backs of the set-up.
constexpr Keeps_Going kKeepsGoing[] = {{36, "Drop_p36"}};

TEST_P(OmbrixPlaythrough, PlaysFromItsSetUpToTheCoinPopup) {
  const Playthrough& row = GetParam();
  C* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  const Completion_Timeline timeline(start_, keepsGoing(kKeepsGoing, row.chore));
  eng::Sprite* tool = c.*(row.tool);
  const Items targets = row.targets(c);
  const eng::Vec2 home = tool->position();
  EXPECT_EQ(c.Stage, 0);
  EXPECT_EQ(c.Busy_Flag, row.busy_at_start);
  for (const eng::Sprite* t : targets) EXPECT_EQ(t->opacity(), 255);
  EXPECT_TRUE(nearPoint(c.Progress_Back->position(), {360, 1480}));

  // A touch beside the tool is claimed and does nothing (when that place is on the screen).
  const eng::Vec2 beside = home + eng::Vec2{-300, 300};
  if (onTheScreen(beside)) {
    press(beside);
    EXPECT_EQ(c.Stage, 0);
    lift(beside);
  }

  const uint64_t completed = row.play(*this, c, row);
  ASSERT_NE(completed, 0u) << "never completed";
  EXPECT_EQ(hits, row.hits);
  EXPECT_EQ(before, row.label_before);
  EXPECT_EQ(c.Stage, row.final_stage);
  EXPECT_EQ(c.Busy_Flag, 1);
  if (row.panel) {
    EXPECT_EQ(label(c), "100%");
  }
  if (row.panel && row.bar_kept) {
    EXPECT_EQ(c.Progress_Bar->percentage(), 100);
  } else {
    EXPECT_EQ(c.Progress_Bar->percentage(), 0);
  }
  if (row.rub_sound) {
    // A release clears the hold; while held, the sound starts at most once per hold.
    std::vector<uint64_t> plays;
    for (uint64_t f : playFrames(row.rub_sound))
      if (f >= held_again) plays.push_back(f);
    ASSERT_GE(plays.size(), 2u);
    for (std::size_t i = 1; i < plays.size(); ++i) EXPECT_GE(plays[i] - plays[i - 1], uint64_t(row.hold_frames));
  }

  // The praise and exit after the completing move, the pop-up 1.0 s later.
  const auto praised = expectPraise(*this, completed, row.praise_frames / 60.0);
  ASSERT_TRUE(praised);
  EXPECT_EQ(firstPlay("tool_back.mp3").has_value(), row.exit_move);
  EXPECT_TRUE(nearPoint(c.Progress_Back->position(),
                        row.panel || row.panel_put_away ? eng::Vec2{384, 1488} : eng::Vec2{360, 1480}));
  EXPECT_EQ(c.Progress_Bar->percentage(), 0);
  ASSERT_TRUE(expectPopup(*this, *praised, 1.0, keepsGoing(kKeepsGoing, row.chore)));
  expectCompletionAsKept(timeline.since(completed, recorder()), "tests/chores/ombrix", row.chore);
  EXPECT_TRUE(firstPlay("cheer.mp3"));
  driver_.advance(30);
  const eng::Node* const quiet[] = {tool};
  expectQuietAtCoinPopup(quiet, "chore " + std::to_string(row.chore));

  // Touches after the end change nothing: on the tool if it is still on the screen, and a stroke to where the
  // first target was worked (the middle of the screen when that lies off it).
  const int taps = timesPlayed("button_touch.mp3"), backs = timesPlayed("ToolsBack.mp3");
  const eng::Vec2 at_rest = tool->position();
  const eng::Vec2 worked = targets[0]->position() - row.probe(c);
  const eng::Vec2 work = onTheScreen(worked) ? worked : eng::Vec2{384, 512};
  press(onTheScreen(at_rest) ? at_rest : work);
  move(work);
  lift(work);
  driver_.advance(60);
  EXPECT_EQ(c.Stage, row.final_stage);
  EXPECT_EQ(c.Busy_Flag, 1);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), taps);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), backs);
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(OmbrixChores, OmbrixPlaythrough, testing::ValuesIn(kPlaythroughs),
                         [](const testing::TestParamInfo<Playthrough>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

// The long game plays a row's gesture in the scene the game opened.
const Long_Game_Rows kLongGame{"Chores_ombrix", [](int chore) {
  return playBorrowed<OmbrixPlaythrough>(kPlaythroughs, chore, [](auto& t, C& c, const Playthrough& row) {
    EXPECT_NE(row.play(t, c, row), 0u) << "never completed";
  });
}};

}  // namespace

}  // namespace ombrix_play
