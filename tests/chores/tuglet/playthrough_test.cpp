// The Tuglet chores, one row each, played by touches and 1/60 s frames from the set-up to the coin pop-up. Each
// row's gesture plays its chore to the completing touch, checking what the child sees on the way; the table then
// checks the end every chore shares: the praise, the coin pop-up 1.5 s after it, the panel leaving on "100%" where
// the chore shows it, nothing left running, and touches afterwards doing nothing.
#include "tests/chores/tuglet/playthrough.h"

#include <string>
#include <vector>

#include "engine/settings/settings_store.h"
#include "tests/chores/kit/chore_end.h"
#include "tests/chores/kit/completion_timeline.h"
#include "tests/chores/kit/long_game_rows.h"
#include "tests/chores/kit/quiet_at_popup.h"

namespace tuglet_play {
namespace {

// One row for each number that the routing test expects to open this scene: 11 to 25 without 19,
// 136 to 155, and 184 to 188, 39 in all. Designated initialisers must keep the order of the
// struct's fields, and the tools lambdas must stay without captures, or they no longer convert to
// function pointers. Rows may share a gesture, as 15, 20 and 141 do, and even nodes: 185 names the
// T148 pair. Rows without the panel keep "0%" to the end; the others may stand short of "100%" at
// the completing touch.
const Playthrough kPlaythroughs[] = {
    {.chore = 11,
     .play = Play_Mop,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Mop_T11}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {591, 217}},
    {.chore = 12,
     .play = Play_Plate,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Plate_T12, c.Tap_T12}; },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 0.5,
     .touch_after = {394, 631}},
    {.chore = 13,
     .play = Play_Blender,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Bowls_T13[1], c.Bowls_T13[2], c.Bowls_T13[3], c.Milk_T13,
                                            c.Blender_Lid_T13, c.Blender_Layer_T13};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 0.5,
     .touch_after = {603, 347}},
    {.chore = 14,
     .play = Play_Wheat,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Sickle_T14}; },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.5,
     .touch_after = {642, 94}},
    {.chore = 15,
     .play = Play_Scratch,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Dust_Tool_T15}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {615, 143}},
    {.chore = 16,
     .play = Play_Sewing,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Sewing_Machine, c.Shirt_T16, c.Shirt_Line_T16};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 0,
     .touch_after = {374, 437}},
    {.chore = 17,
     .play = Play_Scissors,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Scissors_T17, c.Cut_Particle_T17}; },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.5,
     .touch_after = {642, 94}},
    {.chore = 18,
     .play = Play_Oil,
     .tools = [](const chores_Tuglet& c) {
       // The bar is listed beside the two tool pictures, so it too has to be quiet when the pop-up
       // opens, 5.5 + 1.5 = 7 s after the completing touch.
       return std::vector<const eng::Node*>{c.Tool_Thumb_T18, c.Tool_Use_T18, c.Progress_Bar};
     },
     .panel = true,
     .label_at_end = "100%",
     .praise_after = 5.5,
     .touch_after = {710, 510}},
    {.chore = 20,
     .play = Play_Scratch,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Brush_T20}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {615, 143}},
    {.chore = 21,
     .play = Play_Puddles,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Mop_T21}; },
     .panel = true,
     .label_at_end = "100%",
     .praise_after = 1.5,
     .touch_after = {497, 265}},
    {.chore = 22,
     .play = Play_Flies,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Spray_T22}; },
     .panel = true,
     .label_at_end = "100%",
     .praise_after = 1.84,
     .touch_after = {667, 141}},
    {.chore = 23,
     .play = Play_Tweezers,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tweezers_T23}; },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.0,
     .touch_after = {387, 705}},
    {.chore = 24,
     .play = Play_Seeds,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Seed_Box_T24}; },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.5,
     .touch_after = {667, 141}},
    {.chore = 25,
     .play = Play_Dress,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Perfume_T25}; },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.5,
     .touch_after = {667, 141}},
    {.chore = 136,
     .play = Play_Panel,
     .tools = [](const chores_Tuglet& c) {
       std::vector<const eng::Node*> nodes;
       // The chore counts its pieces and slots from 1, so the loop runs 1 to 12 and adds three
       // nodes a turn, 36 in all. Index 0 is left out on purpose.
       for (int k = 1; k <= 12; ++k) nodes.insert(nodes.end(), {c.Pieces_T136[k], c.Thumbs_T136[k], c.Thumb_Covers_T136[k]});
       return nodes;
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.0,
     .touch_after = {454, 681}},
    {.chore = 137,
     .play = Play_Piano,
     .tools = [](const chores_Tuglet& c) {
       // Keys 1 and 5 stand for the two kinds: the gesture sees the white picture in the hand for
       // keys 1 to 3 and the black one for 4 and 5. The one in-hand node serves both.
       return std::vector<const eng::Node*>{c.Key_In_Hand_T137, c.Key_Panels_T137[1], c.Key_Panels_T137[5]};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 2.09,
     .touch_after = {289, 251}},
    {.chore = 138,
     .play = Play_Chair,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T138, c.Tool_Use_T138}; },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.5,
     .touch_after = {531, 114}},
    {.chore = 139,
     .play = Play_Bag,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Item_Panel_T139, c.Held_Item_T139, c.Bags_T139[0], c.Bags_T139[1]};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 2.0,
     .touch_after = {640, 115}},
    {.chore = 140,
     .play = Play_Toys,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Boxes_T140[0], c.Boxes_T140[1]}; },
     .panel = true,
     .label_at_end = "100%",
     .praise_after = 1.0,
     .touch_after = {389, 150}},
    {.chore = 141,
     .play = Play_Scratch,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T141, c.Tool_Use_T141}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {624, 173}},
    {.chore = 142,
     .play = Play_Strips,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Strips_T142[0], c.Strips_T142[1], c.Strips_T142[2]};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.0,
     .touch_after = {458, 854}},
    {.chore = 143,
     .play = Play_Sandwich,
     .tools = [](const chores_Tuglet& c) {
       // The whole array is copied, element 0 included, unlike the rows that pick from index 1. A
       // layer added to the array is therefore checked without a change here.
       std::vector<const eng::Node*> nodes(std::begin(c.Sandwich_Layers_T143), std::end(c.Sandwich_Layers_T143));
       nodes.insert(nodes.end(), std::begin(c.Recipe_Buttons_T143), std::end(c.Recipe_Buttons_T143));
       return nodes;
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 2.0,
     .touch_after = {143, 299}},
    {.chore = 144,
     .play = Play_Shovel,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Tool_Thumb_T144, c.Tool_Use_T144, c.Tool_Loaded_T144};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 2.5,
     .touch_after = {682, 101}},
    {.chore = 145,
     .play = Play_Saw,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Tool_Thumb_T145, c.Tool_Use_T145, c.Logs_T145[2]};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 2.5,
     .touch_after = {682, 101}},
    {.chore = 146,
     .play = Play_Drill,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Tool_Thumb_T146, c.Tool_Use_T146, c.Screws_T146[3]};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 2.5,
     .touch_after = {632, 300}},
    {.chore = 147,
     .play = Play_Spice,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T147, c.Tool_Use_T147}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {670, 130}},
    {.chore = 148,
     .play = Play_Stroke,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T148, c.Tool_Use_T148}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {670, 130}},
    {.chore = 149,
     .play = Play_Stroke,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T149, c.Tool_Use_T149}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {670, 130}},
    {.chore = 150,
     .play = Play_Mower,
     .tools = [](const chores_Tuglet& c) {
       // The arrow is listed because an early release sets it on the first patch left and only the
       // next press parks it again; it must not still be pointing at the end.
       return std::vector<const eng::Node*>{c.Cutter_T150, c.Stick_Knob_T150, c.Hint_Arrows[1]};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 0,
     .touch_after = {100, 100}},
    {.chore = 151,
     .play = Play_Sewing,
     .tools = [](const chores_Tuglet& c) {
       // The machine is the same member as in row 16, which shares this gesture; only the cloth
       // and its line differ between the two chores.
       return std::vector<const eng::Node*>{c.Sewing_Machine, c.Slipper_T151, c.Slipper_Line_T151};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 0,
     .touch_after = {326, 451}},
    {.chore = 152,
     .play = Play_Stroke,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T152, c.Tool_Use_T152}; },
     .panel = true,
     .label_at_end = "100%",
     .praise_after = 1.5,
     .touch_after = {670, 130}},
    {.chore = 153,
     .play = Play_Flower,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Flower_T153}; },
     .panel = true,
     .label_at_end = "100%",
     .praise_after = 1.0,
     .touch_after = {389, 250}},
    {.chore = 154,
     .play = Play_Rub,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T154, c.Tool_Use_T154}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {670, 130}},
    {.chore = 155,
     .play = Play_Trim,
     // The scissors in hand hide at home still snipping, silent and out of sight; the resting ones leave.
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T155}; },
     .panel = true,
     .label_at_end = "100%",
     .praise_after = 1.5,
     .touch_after = {640, 130}},
    {.chore = 184,
     .play = Play_Pizza,
     .tools = [](const chores_Tuglet& c) {
       // The needle is already hidden by the completing touch, but it is driven tick by tick while
       // the pizza is held, so it is checked along with the pizza.
       return std::vector<const eng::Node*>{c.Pizza_T184, c.Gauge_Needle_T184};
     },
     .panel = true,
     .label_at_end = "100%",
     .praise_after = 0,
     .touch_after = {362, 322}},
    {.chore = 185,
     .play = Play_Stroke,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T148, c.Tool_Use_T148}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {670, 130}},
    {.chore = 186,
     .play = Play_Fish,
     .tools = [](const chores_Tuglet& c) {
       return std::vector<const eng::Node*>{c.Fish_T186[1], c.Fish_T186[2], c.Fish_T186[3], c.Splash_T186};
     },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 1.0,
     .touch_after = {125, 590}},
    {.chore = 187,
     .play = Play_Rub,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T187, c.Tool_Use_T187}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {670, 130}},
    {.chore = 188,
     .play = Play_Wipe,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Tool_Thumb_T188, c.Tool_Use_T188}; },
     .panel = true,
     .label_at_end = "98%",
     .praise_after = 1.5,
     .touch_after = {670, 130}},
};

// Plays one row in two halves. The gesture yields the frame of the completing touch, the praise is
// timed from that frame, and the pop-up from the praise. For chore 11 at 60 frames a second that
// is 90 frames to the praise and 90 more to the pop-up. ASSERT guards the values that later steps
// depend on; the rest is EXPECT, so one run reports as many differences as it can.
TEST_P(TugletPlaythrough, PlaysFromItsSetUpToTheCoinPopup) {
  const Playthrough& row = GetParam();
  chores_Tuglet* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  chores_Tuglet& c = *scene;
  const Completion_Timeline timeline(start_);

  // The result is the frame of the touch, not the present frame: gestures such as the mower's go
  // on moving and releasing after it. Delays must be counted from this value and not from now().
  const uint64_t done = row.play(*this, c);
  // A fatal assertion leaves only the function it stands in, so one that fails in a helper comes
  // back here as a normal return. Without this check the test would go on with a half-played
  // chore.
  if (HasFatalFailure()) return;
  // Zero means that the gesture never reached the end, as when the pizza's 20 holds run out. Going
  // on would time the praise from frame 0.
  ASSERT_NE(done, 0u);
  // Read before the wait for the praise, because the label may still change on the way: chore 188
  // shows "98%" here and "100%" once praised.
  EXPECT_EQ(c.Percent_Label->string(), row.label_at_end);

  // Holds the frame of the praise if it came on time, and is empty otherwise, so it must be tested
  // before it is dereferenced for the pop-up. A delay of 0, as in rows 16, 150, 151 and 184, puts
  // the praise at the completing touch itself.
  const auto praised = expectPraise(*this, done, row.praise_after);
  ASSERT_TRUE(praised);
  EXPECT_EQ(timesPlayed("cheer.mp3"), 1);
  EXPECT_EQ(c.Percent_Label->string(), row.panel ? "100%" : "0%");
  // The panel is still at full scale at the praise. It leaves afterwards by moving, which is why
  // its position is what gets checked after the pop-up.
  EXPECT_EQ(c.Progress_Back->scale(), row.panel ? 1 : 0);

  ASSERT_TRUE(expectPopup(*this, *praised, 1.5));
  // Only what happened from the completing touch on is compared with the record kept under the
  // chore's number, so a change to a gesture's earlier steps does not touch it, while a change to
  // the ending does.
  expectCompletionAsKept(timeline.since(done, recorder()), "tests/chores/tuglet", row.chore);
  if (row.panel) {
    EXPECT_TRUE(near(c.Progress_Back->position(), {364, 1200}));
  }
  // The row's function is called only now, so it reads the scene's pointers as they stand at the
  // pop-up rather than at the set-up.
  expectQuietAtCoinPopup(row.tools(c), "chore " + std::to_string(row.chore));

  // Chores end in different stages, 3 for the mower, 100 for the pizza and 7 where a tap is
  // pressed off, so the stage is compared with itself instead of a fixed number.
  const int stage = c.Stage();
  // Gestures pick tools up and let them go different numbers of times, so these counts too are
  // starting points; only an increase after the touches below is an error.
  const int picked = timesPlayed("tools_picked.mp3"), backs = timesPlayed("ToolsBack.mp3");
  // The point is one where the chore used to react, for chore 11 the mop's resting place. A press,
  // a short move and a release go through each kind of touch once.
  press(row.touch_after);
  move(row.touch_after + Vec2{5, 5});
  lift(row.touch_after);
  // Two seconds, longer than the 1.5 s between praise and pop-up, so that a second ending set off
  // by these touches would have time to show in the counts.
  frames(120);
  EXPECT_EQ(c.Stage(), stage);
  EXPECT_EQ(timesPlayed("tools_picked.mp3"), picked);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), backs);
  // Unlike the two counts above, this one is absolute: it covers the whole run, so it catches a
  // pop-up opened twice before the late touches as well as one opened by them.
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
  // The count runs over the files that share this prefix, so two different ones playing fail as
  // surely as one playing twice.
  EXPECT_EQ(timesPlayedStartingWith("ViewEndSD_"), 1);
}

// The last chore resets only its own stored number: one edited from outside is left as it is.
using TugletWrapTest = TugletTest;

// Completes chore 188 while the store holds 187 and expects 187 to be there still. The chore is
// played directly here, not through its row, as only the completing touch matters.
TEST_F(TugletWrapTest, TheLastChoreLeavesAStoredNumberOtherThanItsOwnAlone) {
  eng::SettingsStore& store = eng::SettingsStore::instance();
  // Set before the scene opens, and different from the scene's own 188, so that a reset, or a step
  // to the next number, would be visible at the end.
  store.setInt("whichChores", 187);
  chores_Tuglet* c = open(188);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitForStage(*c, 1, 0.6));
  press({670, 130});
  // Each puddle gets 64 moves that swing one unit in x, 249, 250, 249 and so on for the first, so
  // no two moves in a row land on the same point. The tool stays in the hand from one puddle to
  // the next.
  for (const Vec2 puddle : {Vec2{249, 40}, Vec2{616, 18}, Vec2{274, 193}, Vec2{682, 284}})
    for (int m = 0; m < 64; ++m) move(puddle + Vec2{static_cast<float>(m % 2), 0});
  // Proves that the chore really was completed. Without it the check of the stored number would
  // also pass if nothing had happened.
  EXPECT_EQ(c->Stage_T188, 3);
  // The default of -1 makes a removed entry fail too, since it can be mistaken for neither number.
  EXPECT_EQ(store.getInt("whichChores", -1), 187);
}

// The suffix comes from the chore number, giving names such as Chore11. GoogleTest needs them
// unique and made of letters, digits or underscores, so a second row for the same chore would need
// another naming rule.
INSTANTIATE_TEST_SUITE_P(TugletChores, TugletPlaythrough, testing::ValuesIn(kPlaythroughs),
                         [](const testing::TestParamInfo<Playthrough>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

// The long game plays a row's gesture in the scene the game opened.
const Long_Game_Rows kLongGame{"chores_Tuglet", [](int chore) {
  // The row is looked up by chore number in the same table, but only its gesture is played here;
  // the praise, pop-up and late-touch checks belong to the parameterised test. The scene is handed
  // in already open, so this must not open one itself.
  return playBorrowed<TugletPlaythrough>(kPlaythroughs, chore, [](auto& t, chores_Tuglet& c, const Playthrough& row) {
    // The gesture's return value is used only as a yes or no here: any frame but 0 means that the
    // chore was completed.
    EXPECT_NE(row.play(t, c), 0u) << "never completed";
  });
}};

}  // namespace

}  // namespace tuglet_play
