// How each of the 43 chores opens: its layer on screen, its tool arrived, its waiting stage, its first hint, and
// no touch accepted before that; then the openers that depart from the common pattern.
#include <string>

#include "chores/process/process_layouts.h"
#include "engine/events/touch.h"
#include "tests/chores/process/process_fixture.h"

namespace {

using C = Chores_Process;
using eng::Vec2;

// Used to look one frame before an expected moment, so that a check pins the exact frame of a
// change and not just that it happened by then.
constexpr double kFrame = eng::kFrameStep;

// The ways a chore can draw attention first: nothing, the hand gliding between two points, the
// hand tapping in place, arrows of the scene's own, or the items themselves pulsing. The test
// below has one branch for each.
enum class First { None, Hand, Tap, Own_Arrows, Pulse };

struct Hint {
  First kind = First::None;
  Vec2 from{}, to{};  // Hand: the hand's two points; Tap: `from` is where it taps
  // The default of -1 is told apart from 0, which means that the hint starts with the opening
  // while the tool may still be sliding.
  double at = -1;    // when it starts, in seconds after the opening; -1: when touches are accepted
};
Hint hand(Vec2 from, Vec2 to, double at = -1) { return {First::Hand, from, to, at}; }
Hint tapAt(Vec2 where, double at = -1) { return {First::Tap, where, {}, at}; }
const Hint kNoHint{};
// Start and target of the hand shared by many rows. A row with its own points departs from this
// common glide.
const Vec2 kCorner{690, 100};
const Vec2 kMiddle{433, 521};

// Expected state of the two touch probes once touches are accepted. A parked probe stands at
// (10000, 10000), and then `at` is not read; the scales are checked either way.
struct Probes {
  bool placed = false;  // false: Tool_Probe stays parked
  Vec2 at;
  float scale = 1;
  float second_scale = 1;
};
Probes scaled(float s, float second = 1) { return {false, {}, s, second}; }
Probes placed(Vec2 at, float s = 1, float second = 1) { return {true, at, s, second}; }

// One expected opening. The layer is a pointer to member, so the same table yields both the opened
// chore's layer and those of all the others. A row with `accepts_at` above 0 must name a tool,
// because the test touches that node while it arrives.
struct Opening {
  int chore;
  eng::Layer* Chores_Process::*layer;
  int waiting;
  double accepts_at;  // seconds after the opening; 0: at once
  const char* tool;   // picture of the node that slides in; null when nothing slides
  Vec2 tool_rest;
  Hint hint;
  Probes probes;
  int done_count = 0;
};

// GoogleTest calls this to print the parameter when a case fails; without it the row would be
// shown as raw bytes.
void PrintTo(const Opening& o, std::ostream* out) { *out << "chore " << o.chore; }

// One row per chore. Each test case also walks the whole table to see that the other layers stay
// closed, so a new row is at once checked against every other opening.
const Opening kOpenings[] = {
    {1, &C::Chore_Layer_P1, 1, 0, nullptr, {}, {First::Pulse}, placed({376, 352})},
    {2, &C::Chore_Layer_P2, 4, 0, nullptr, {}, {First::Own_Arrows}, scaled(1)},
    {3, &C::Chore_Layer_P3, 7, 1, "sponge_tool_P3_QJ.png", {665, 120}, hand(kCorner, kMiddle), scaled(1.2f)},
    {4, &C::Chore_Layer_P4, 10, 1, "drayer_P04_QJ.png", {645, 50}, hand({702, 135}, {442, 596}), scaled(2)},
    {5, &C::Chore_Layer_P5, 13, 1, "brush_tool_P3_QJ.png", {630, 75}, hand(kCorner, kMiddle), placed({384, 512}, 5)},
    {6, &C::Chore_Layer_P6, 16, 1, "colour_sprey_P6_QJ.png", {665, 120}, hand(kCorner, kMiddle), scaled(1.2f)},
    // The first loose nut (371, 484) + (55, -10).
    {7, &C::Chore_Layer_P7, 19, 1, "Wrench_tool_P7_QJ.png", {580, 170}, hand(kCorner, {426, 474}), scaled(1)},
    // From the arrived kettle to the first cup's tea (113, 459) + (60, -10).
    {8, &C::Chore_Layer_P8, 22, 1, "tea_kettle_P8_QJ.png", {384, 700}, hand({384, 700}, {173, 449}), scaled(1)},
    // From the first card to the wallet.
    {9, &C::Chore_Layer_P9, 25, 0, nullptr, {}, hand({575, 122}, {374, 779}), scaled(1, 3), 1},
    {10, &C::Chore_Layer_P10, 28, 1, "Snow_Shovel_P10_QJ.png", {515, 145}, hand(kCorner, kMiddle), scaled(3)},
    {105, &C::Chore_Layer_P105, 31, 1, "Brush_P105_QJ.png", {580, 105}, hand(kCorner, kMiddle), scaled(1)},
    {106, &C::Chore_Layer_P106, 34, 1, "Tissue_P106_QJ.png", {620, 105}, hand(kCorner, {417, 541}), scaled(1)},
    {107, &C::Chore_Layer_P107, 37, 1, "Cotton_Thumb_P107_QJ.png", {620, 105}, hand(kCorner, {312, 814}), scaled(1)},
    {108, &C::Chore_Layer_P108, 41, 1, "Belt_Thumb_P108_QJ.png", {635, 105}, hand(kCorner, {390, 505}),
     placed({356, 538}, 10), 1},
    {109, &C::Chore_Layer_P109, 44, 1, "Drill_1_P109_QJ.png", {620, 105}, hand(kCorner, {307, 688}), scaled(1)},
    {110, &C::Chore_Layer_P110, 47, 1, "Knife_P110_QJ.png", {55, 360}, hand({65, 160}, {370, 520}),
     placed({317, 521}), 1},
    // The hand loops while the bins still slide.
    {111, &C::Chore_Layer_P111, 50, 1, "DustBin_2_P111_Qj.png", {449, 120}, hand({450, 500}, {510, 180}, 0),
     scaled(1)},
    {112, &C::Chore_Layer_P112, 53, 1, "mop_P112_QJ.png", {615, 250}, hand(kCorner, {557, 159}), scaled(1)},
    {113, &C::Chore_Layer_P113, 56, 1, "Dustbin_P113_QJ.png", {655, 80}, hand({440, 490}, {715, 100}, 0), scaled(1)},
    {114, &C::Chore_Layer_P114, 59, 1, "Trimmer_P114_QJ.png", {615, 130}, hand(kCorner, {497, 494}), scaled(1)},
    {115, &C::Chore_Layer_P115, 62, 1, "Spray_1_P115_QJ.png", {665, 160}, hand(kCorner, {590, 530}), scaled(2.5f)},
    {116, &C::Chore_Layer_P116, 65, 1, "MAtchis_P116_QJ.png", {675, 205}, hand({710, 190}, {272, 645}),
     scaled(0.8f)},
    {117, &C::Chore_Layer_P117, 68, 1, "Jadu_P117_QJ.png", {660, 215}, kNoHint, scaled(1)},
    {118, &C::Chore_Layer_P118, 71, 1, "Chilli_Thumb_P118_QJ.png", {685, 220}, kNoHint, scaled(3)},
    {119, &C::Chore_Layer_P119, 74, 1, "Dropper_P119_QJ.png", {685, 220}, kNoHint, placed({371, 669}, 3, 3)},
    {120, &C::Chore_Layer_P120, 77, 1, "Dryer_P120_QJ.png", {645, 50}, hand({702, 135}, {442, 596}), scaled(5)},
    // The tap on the door begins half a second after the opening.
    {121, &C::Chore_Layer_P121, 80, 0, nullptr, {}, tapAt({370, 287}, 0.5), placed({370, 287}, 6)},
    {168, &C::Chore_Layer_P168, 85, 1, "Towel_use_P168_QJ.png", {630, 160}, hand(kCorner, kMiddle), scaled(2)},
    // The hose first, then the first tube falls in between 1.0 s and 1.5 s.
    {169, &C::Chore_Layer_P169, 88, 1.5, "Tube_1_1_P169_QJ.png", {384, 512}, hand(kCorner, kMiddle), scaled(1, 3), 1},
    {170, &C::Chore_Layer_P170, 99, 1, "Water_pump_use_P170_QJ.png", {675, 100}, hand(kCorner, kMiddle), scaled(3)},
    {171, &C::Chore_Layer_P171, 102, 1, "Hand_use_P171_QJ.png", {630, 110}, hand(kCorner, kMiddle), scaled(1)},
    {172, &C::Chore_Layer_P172, 105, 1, "Hammer_use_P172_QJ.png", {530, 35}, hand({710, 110}, {414, 205}), scaled(1)},
    {173, &C::Chore_Layer_P173, 108, 0, nullptr, {}, tapAt({384, 280}), scaled(1)},
    {174, &C::Chore_Layer_P174, 111, 0, nullptr, {}, tapAt({392, 596}), placed({291, 589})},
    {175, &C::Chore_Layer_P175, 121, 1, "Mixer_thumb_P175_QJ.png", {648, 175}, hand({720, 150}, {398, 330}),
     placed({378, 333}, 4)},
    {176, &C::Chore_Layer_P176, 126, 1, "Toothbrush_thumb_P176_QJ.png", {648, 120}, hand({720, 150}, {400, 300}),
     scaled(1)},
    {177, &C::Chore_Layer_P177, 129, 1, "Vacuum_use_P177_QJ.png", {605, 70}, hand(kCorner, kMiddle), scaled(4)},
    {178, &C::Chore_Layer_P178, 132, 0, nullptr, {}, tapAt({434, 220}), scaled(1)},
    {179, &C::Chore_Layer_P179, 135, 1, "Screw_driver_thumb_P179_QJ.png", {648, 80}, hand({710, 80}, {284, 888}),
     scaled(1)},
    {180, &C::Chore_Layer_P180, 138, 1, "Towel_use_P180_QJ.png", {630, 140}, hand(kCorner, kMiddle), scaled(4)},
    {181, &C::Chore_Layer_P181, 141, 1, "Dryer_use_P181_QJ.png", {645, 110}, hand({710, 80}, {155, 558}), scaled(3)},
    {182, &C::Chore_Layer_P182, 144, 0, nullptr, {}, hand({190, 370}, {431, 190}), placed({381, 195}, 2)},
    {183, &C::Chore_Layer_P183, 147, 1, "Water_can_use_P183_QJ.png", {590, 140}, hand({710, 80}, {420, 460}),
     placed({404, 422}, 12, 4)},
};

class OpenerTest : public ProcessTest, public testing::WithParamInterface<Opening> {
 protected:
  // A node's position is relative to its parent, while touches are given in world coordinates, so
  // a tool inside a layer has to be converted before it can be touched.
  eng::Vec2 worldOf(eng::Node* node) const { return node->parent()->convertToWorldSpace(node->position()); }

  // What a scene that refuses touches looks like: stage still 0, busy flag set, and no touch
  // sound. The sound would betray a touch that was accepted even if the stage had been put back.
  void expectAcceptsNothingYet(const Chores_Process& scene) const {
    EXPECT_EQ(scene.Stage, 0);
    EXPECT_EQ(scene.Busy_Flag, 1);
    EXPECT_EQ(timesPlayed("button_touch.mp3"), 0);
  }
};

// Runs along one timeline that only moves forward: a disturbing touch halfway through the arrival,
// the last frame before acceptance, the moment of acceptance with its full state, and then the
// hint. New checks have to be placed at the point where their time comes.
TEST_P(OpenerTest, ChoreOpensItsLayerToolStageAndFirstHint) {
  const Opening& o = GetParam();
  Chores_Process* scene = open(o.chore);
  ASSERT_NE(scene, nullptr);
  eng::Node* tool = o.tool ? driver_.findByFile(o.tool) : nullptr;
  // The tool is dereferenced later on, so a missing node has to end the case here.
  if (o.tool) {
    ASSERT_NE(tool, nullptr) << o.tool;
  }
  eng::Sprite* hintHand = overlay().Hint_Hand;
  // A hand that starts with the opening must be checked before any time passes. By the time
  // touches are accepted it has already glided away from its first point.
  if (o.hint.kind == First::Hand && o.hint.at == 0) {
    EXPECT_TRUE(near(hintHand->position(), o.hint.from)) << hintHand->position().x << ", " << hintHand->position().y;
  }

  if (o.accepts_at > 0) {
    // A touch on the arriving tool, moved and lifted, changes nothing.
    at(o.accepts_at / 2);
    // The target is taken in world coordinates and moved onto the screen, since a finger can only
    // land there. For a tool that takes 1 s this happens at 0.5 s, and the three frames of the
    // gesture end well before acceptance.
    const Vec2 p = nearestOnTheScreen(worldOf(tool));  // the edge nearest to it while it is still off the screen
    driver_.touchBegan(0, p);
    driver_.advance();
    driver_.touchMoved(0, nearestOnTheScreen(p + Vec2(-30, 40)));
    driver_.advance();
    driver_.touchEnded(0, nearestOnTheScreen(p + Vec2(-30, 40)));
    driver_.advance();
    expectAcceptsNothingYet(*scene);
    // Still closed one frame before and open at the next check: together they fix the frame in
    // which touches become accepted.
    at(o.accepts_at - kFrame);
    expectAcceptsNothingYet(*scene);
    at(o.accepts_at);
  }

  eng::Layer* layer = scene->*o.layer;
  EXPECT_EQ(layer->position(), Vec2(0, 0));
  // Closed layers have scale 0, so an open one must be back at full size. The vertical scale is
  // checked separately because the two axes can differ.
  EXPECT_EQ(layer->scale(), 1);
  EXPECT_EQ(layer->scaleY(), 1);
  // Opening one chore must leave the layers of all the others collapsed, or two chores would show
  // at once.
  for (const Opening& other : kOpenings)
    if (other.chore != o.chore) {
      EXPECT_EQ((scene->*other.layer)->scale(), 0) << "chore " << other.chore;
    }
  if (tool) {
    EXPECT_TRUE(near(tool->position(), o.tool_rest)) << tool->position().x << ", " << tool->position().y;
  }
  // The stage and the busy flag have to change together: a waiting stage with the flag still set
  // would not be ready for a touch.
  EXPECT_EQ(scene->Stage, o.waiting);
  EXPECT_EQ(scene->Busy_Flag, 0);
  // Some chores start their counter at 1 instead of 0, which their rows state as the last value.
  EXPECT_EQ(scene->Done_Count, o.done_count);
  EXPECT_EQ(scene->Tool_Probe->position(), o.probes.placed ? o.probes.at : Vec2(10000, 10000));
  EXPECT_FLOAT_EQ(scene->Tool_Probe->scale(), o.probes.scale);
  EXPECT_FLOAT_EQ(scene->Second_Tool_Probe->scale(), o.probes.second_scale);

  // Turns the -1 default into the moment of acceptance. Chore 121 accepts at 0 but hints at 0.5 s;
  // chore 111 hints at 0 but accepts at 1 s.
  const double hintAt = o.hint.at >= 0 ? o.hint.at : o.accepts_at;
  switch (o.hint.kind) {
    case First::None:
      // A full second is allowed to pass, so a hint that merely came late would be noticed too.
      at(o.accepts_at + 1.0);
      EXPECT_EQ(hintHand->numberOfRunningActions(), 0);
      break;
    case First::Hand:
      // A hand that started at the opening was checked at the top of the test and is no longer at
      // its first point.
      if (o.hint.at != 0) {
        EXPECT_TRUE(near(hintHand->position(), o.hint.from))
            << hintHand->position().x << ", " << hintHand->position().y;
      }
      // For chore 3, which accepts at 1 s, the hand reaches its target at 2 s and is back at its
      // start at 2.5 s. For chore 111 the target is reached at 1 s, exactly when touches are
      // accepted.
      at(hintAt + 1.0);  // one leg of the loop: the hand has glided to its target
      EXPECT_TRUE(near(hintHand->position(), o.hint.to)) << hintHand->position().x << ", " << hintHand->position().y;
      EXPECT_EQ(hintHand->opacity(), 255);
      at(hintAt + 1.5);  // it jumps back and loops again
      // The wider tolerance of 5 allows for a hand that has already begun its next glide.
      EXPECT_TRUE(near(hintHand->position(), o.hint.from, 5));
      EXPECT_GT(hintHand->numberOfRunningActions(), 0);
      break;
    case First::Tap:
      // The hand is read one frame after the tap's start, when it is in place and opaque. Chore
      // 121 is given another 0.5 s, so it is read just after 1 s.
      at(hintAt + (o.chore == 121 ? 0.5 : 0.0) + kFrame);
      EXPECT_TRUE(near(hintHand->position(), o.hint.from));
      EXPECT_EQ(hintHand->opacity(), 255);
      EXPECT_GT(hintHand->numberOfRunningActions(), 0);
      break;
    case First::Own_Arrows:
      // Seven keys use seven of the arrows, and the next arrow has to stay hidden. Each one points
      // at its key from 50 units to the right.
      for (int k = 1; k <= 7; ++k) {
        eng::Sprite* arrow = scene->Hint_Arrows[k];
        EXPECT_TRUE(arrow->isVisible()) << "arrow " << k;
        EXPECT_FLOAT_EQ(arrow->rotation(), 90);
        // The arrows are already moving, hence the tolerance of 10.5 around their resting point.
        EXPECT_TRUE(near(arrow->position(), Key_Home_P2[k] + Vec2(50, 0), 10.5f)) << "arrow " << k;
        EXPECT_GT(arrow->numberOfRunningActions(), 0);
      }
      EXPECT_FALSE(scene->Hint_Arrows[8]->isVisible());
      break;
    case First::Pulse:
      // This hint uses the toys and not the hand. Nothing may happen up to the last frame before 1
      // s; then the sound plays once and each toy runs a single action.
      at(1.0 - kFrame);
      EXPECT_EQ(hintHand->numberOfRunningActions(), 0);
      EXPECT_EQ(timesPlayed("magical_stars.mp3"), 0);
      at(1.0);
      EXPECT_EQ(timesPlayed("magical_stars.mp3"), 1);
      for (int k = 1; k <= 6; ++k) EXPECT_EQ(scene->Toys_P1[k]->numberOfRunningActions(), 1) << "toy " << k;
      break;
  }
}

// Cases are named by chore number, as in Chore169, so one chore can be picked with a test filter.
// GoogleTest needs these names to be unique, so a chore may have only one row.
INSTANTIATE_TEST_SUITE_P(AllChores, OpenerTest, testing::ValuesIn(kOpenings),
                         [](const testing::TestParamInfo<Opening>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

using OpenerDepartureTest = ProcessTest;

// Follows the two arrivals in sequence: the hose during the first second, then the first tube in
// half a second, and the splash as the tube lands. Touches are accepted only at that landing.
TEST_F(OpenerDepartureTest, TubesArriveAfterTheHoseWithTwoArrivalSoundsThenTheSplash) {
  Chores_Process* scene = open(169);
  EXPECT_EQ(timesPlayed("ToolCome.mp3"), 1);
  at(1.0 - kFrame);
  EXPECT_EQ(timesPlayed("ToolCome.mp3"), 1);
  // The tube still waits 1000 units above its place at (384, 512) while the hose slides in.
  EXPECT_TRUE(near(scene->Tubes_P169[1]->position(), {384, 1512}));
  at(1.0);
  EXPECT_TRUE(near(scene->Pump_Hose_P169->position(), {505, 160}));
  EXPECT_EQ(timesPlayed("ToolCome.mp3"), 2);
  EXPECT_EQ(timesPlayed("splash_on_water.mp3"), 0);
  at(1.25);
  // The fall runs from 1.0 s to 1.5 s. At 1.25 s half of the 1000 units are covered, 1512 - 500 =
  // 1012; an eased fall would be elsewhere.
  EXPECT_TRUE(near(scene->Tubes_P169[1]->position(), {384, 1012}));  // no ease: halfway at half time
  at(1.5);
  EXPECT_EQ(timesPlayed("splash_on_water.mp3"), 1);
  EXPECT_TRUE(scene->Splash_P169->isActive());
  EXPECT_EQ(scene->Stage, 88);
}

TEST_F(OpenerDepartureTest, RatsAndFireAreHeardLoopingFromTheOpening) {
  for (int chore : {182, 183}) {
    Chores_Process* scene = open(chore);
    const int id = chore == 182 ? scene->Loop_Sound_Id_P182 : scene->Loop_Sound_Id_P183;
    EXPECT_EQ(eng::AudioEngine::instance().file(id),
              chore == 182 ? "mouse_Sound_effect.mp3" : "gorvel_fire_burning.mp3");
    EXPECT_TRUE(eng::AudioEngine::instance().isLoop(id));
    // The chore that does not open keeps its id unset, so a stop of it can never silence the music.
    EXPECT_EQ(chore == 182 ? scene->Loop_Sound_Id_P183 : scene->Loop_Sound_Id_P182, eng::kInvalidAudioId);
    // The next round opens a fresh scene, so the old one is dropped first and its pointer is not
    // used again.
    eng::Director::instance().reset();
  }
}

// A rat with a leg of 2 s is at its far end at 2 s and halfway home at 3 s; one with a leg of 3 s
// gets there only at 3 s. So each rat must be at the end at exactly one of the two moments, which
// is what the inequality asks.
TEST_F(OpenerDepartureTest, RatsRunFromTheOpeningWithLegsOfTwoOrThreeSeconds) {
  Chores_Process* scene = open(182);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(scene->Rats_P182[k]->numberOfRunningActions(), 1) << "rat " << k;
  bool atEndAfter2[6] = {}, atEndAfter3[6] = {};
  at(2.0);
  for (int k = 1; k <= 5; ++k) atEndAfter2[k] = near(scene->Rats_P182[k]->position(), Rat_Run_End_P182[k]);
  at(3.0);
  for (int k = 1; k <= 5; ++k) atEndAfter3[k] = near(scene->Rats_P182[k]->position(), Rat_Run_End_P182[k]);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NE(atEndAfter2[k], atEndAfter3[k]) << "rat " << k;
    // Mirrored on the way home.
    EXPECT_TRUE(scene->Rats_P182[k]->isFlippedX()) << "rat " << k;
  }
}

// Traces drop 1 through its first cycle: 20 units down by 1.1 s, hidden, then shown again at 1.2 s
// 20 units above its start. From there it falls 40 units until 2.3 s and passes its start halfway,
// at 1.75 s. The first fall is shorter because the drop begins in the middle of its path.
TEST_F(OpenerDepartureTest, DropsDripTwentyThenFortyOddAndEvenApart) {
  for (int chore : {4, 120}) {
    Chores_Process* scene = open(chore);
    eng::Sprite* const* drops = chore == 4 ? scene->Drops_P4 : scene->Drops_P120;
    // Both arrays count from 1, so drop 42 is the last of chore 120 and slot 0 is skipped.
    const int count = chore == 4 ? 20 : 42;
    for (int k = 1; k <= count; ++k) EXPECT_EQ(drops[k]->numberOfRunningActions(), 1) << "drop " << k;
    // The starting points are copied before time moves on; the later checks measure from them
    // while the drops themselves travel.
    const Vec2 odd = drops[1]->position(), even = drops[2]->position();
    EXPECT_EQ(odd, Vec2(249, 837));
    EXPECT_EQ(even, Vec2(518, 842));
    at(1.1);  // the first fall: 20 units
    EXPECT_TRUE(near(drops[1]->position(), odd - Vec2(0, 20)));
    at(1.15);
    EXPECT_FALSE(drops[1]->isVisible());
    at(1.2);  // back 40 above, shown again
    EXPECT_TRUE(near(drops[1]->position(), odd + Vec2(0, 20)));
    EXPECT_TRUE(drops[1]->isVisible());
    at(1.4);
    // The even drop reaches the end of its first fall at 1.4 s, 0.3 s after the odd one, which
    // keeps neighbours from dripping in unison.
    EXPECT_TRUE(near(drops[2]->position(), even - Vec2(0, 20)));
    at(1.75);  // every later fall is 40 units
    EXPECT_TRUE(near(drops[1]->position(), odd));
    at(2.3);
    EXPECT_TRUE(near(drops[1]->position(), odd - Vec2(0, 20)));
    eng::Director::instance().reset();
  }
}

TEST_F(OpenerDepartureTest, BinsSlideTogetherWhileTheHandAlreadyLoops) {
  Chores_Process* scene = open(111);
  at(0.5);
  // The hint and the busy flag are independent here: the hand already shows the gesture while
  // touches are still refused.
  EXPECT_GT(overlay().Hint_Hand->numberOfRunningActions(), 0);
  EXPECT_EQ(scene->Busy_Flag, 1);
  EXPECT_EQ(timesPlayed("ToolCome.mp3"), 1);  // only the last bin sounds
  at(1.0);
  EXPECT_TRUE(near(scene->Bins_Back_P111[1]->position(), {450, 188}));
  EXPECT_TRUE(near(scene->Bins_Back_P111[2]->position(), {655, 188}));
  EXPECT_TRUE(near(scene->Bins_P111[1]->position(), {655, 120}));
  EXPECT_EQ(timesPlayed("magical_stars.mp3"), 1);
}

// Each of the eight chores is opened in turn and all eight clips are read, 64 checks in all. An
// inverted clip is expected only for the chore that is open, and for chores 6 and 115 none at all,
// so an opening that touched another chore's clip would be caught.
TEST_F(OpenerDepartureTest, ClipsOfErasingChoresAreInvertedAndOfRevealingChoresKept) {
  struct Clip {
    int chore;
    eng::ClippingNode* Chores_Process::*clip;
    bool inverted;
  };
  const Clip clips[] = {{3, &C::Scratch_Clip_P3, true},     {6, &C::Scratch_Clip_P6, false},
                        {10, &C::Scratch_Clip_P10, true},   {115, &C::Scratch_Clip_P115, false},
                        {168, &C::Scratch_Clip_P168, true}, {170, &C::Scratch_Clip_P170, true},
                        {177, &C::Scratch_Clip_P177, true}, {180, &C::Scratch_Clip_P180, true}};
  for (const Clip& c : clips) {
    Chores_Process* scene = open(c.chore);
    for (const Clip& other : clips)
      EXPECT_EQ((scene->*other.clip)->isInverted(), other.chore == c.chore && c.inverted)
          << "chore " << c.chore << " opened, clip of " << other.chore;
    eng::Director::instance().reset();
  }
}

// Three scenes in turn, each with something its opening changes from the state it was built in:
// the nuts of chore 179, the first fire of chore 121, and the counters of chore 110.
TEST_F(OpenerDepartureTest, OpenersShowWhatTheyBuiltHiddenAndSetTheirCounters) {
  Chores_Process* scene = open(179);
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(scene->Nuts_P179[k]->isVisible()) << "nut " << k;
  eng::Director::instance().reset();

  scene = open(121);
  EXPECT_TRUE(scene->Fires_P121[1]->isVisible());
  EXPECT_FALSE(scene->Fires_P121[2]->isVisible());
  // Read one frame before the tap is due, when the hand must still be transparent. The opening row
  // checks the same hint once it is running.
  at(0.5 - kFrame);
  EXPECT_EQ(overlay().Hint_Hand->opacity(), 0);  // the tap waits half a second
  eng::Director::instance().reset();

  scene = open(110);
  // The piece index starts at 1, matching arrays whose first used slot is 1, while the count of
  // rolls starts at 0.
  EXPECT_EQ(scene->Piece_Index_P110, 1);
  EXPECT_EQ(scene->Roll_Count_P110, 0);
}

}  // namespace
