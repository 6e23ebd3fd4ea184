// Every pond reveal, played at 60 frames a second from the item's reset: when it frees the screen and ends, what it
// plays when (its tickers included), where and when it bursts its sparkles, and the look it leaves its pieces in.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "decoration/piece_states.h"
#include "tests/decoration/reveal_fixture.h"

namespace {

using namespace reveal_testing;

constexpr int kPond = 3;

// The four tickers every bridge option and fence option 3 start while their base appears.
constexpr const char* kBaseTickerRuns =
    "0.01..1.51/0.5 Pachhu_gayu; 0.01..1.01/0.5 Dig_Land_Zestrel; 0.5..1.5/0.5 metalhitsound; "
    "0.25..1.25/0.5 tweezers_hair_on_tray";
// Names the flag in the rows of kCases that also play kBaseTickerRuns: fence option 3 and the five
// bridges. The other rows spell out a plain false.
constexpr bool kBase = true;

// The burst a reveal must ask for. Point and file are compared exactly and scale as a float, so an
// entry has to repeat the script's own values.
struct Sparkle_Point {
  eng::Vec2 point;
  float scale;
  const char* file;
};

// By item: plant, bench, flower, animal, pond flower, fence, bridge.
constexpr Sparkle_Point kSparkles[kDecorItems] = {
    {{373, 353}, 1, "Gen_Par.plist"},
    {{638, 737}, 1, "newParticles_4.plist"},
    {{224, 667}, 1, "newParticles_4.plist"},
    {{241, 456}, 0.5f, "Gen_Par.plist"},
    {{377, 355}, 0.5f, "Gen_Par.plist"},
    {{385, 797}, 0.5f, "Gen_Par.plist"},
    {{451, 456}, 1, "Gen_Par.plist"},
};

// One row per item and option, holding what that reveal must do. Times are in seconds from the
// start of the reveal.
struct Pond_Case {
  int item, option;
  double release, end;
  // One for each reveal except bridge option 2, which bursts four times at the same point.
  int sparkles;       // all at the release
  bool base_tickers;  // kBaseTickerRuns play besides the cues
  // A run such as "0..0.4/0.2 boxslipstart" is short for first..last/step with both ends played,
  // here 0, 0.2 and 0.4.
  const char* cues;   // one-shot sounds with their times, the option's own tickers included
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing parameter.
// Without it the message would show the raw bytes of the row.
std::ostream& operator<<(std::ostream& os, const Pond_Case& c) {
  return os << "pond item " << c.item << " option " << c.option;
}

// Release and end fall together except in fence option 3 (8 and 8.2), bridge option 3 (7 and 7.25)
// and bridge option 5 (5.5 and 5.75), where pieces still move after the screen is free.
const Pond_Case kCases[] = {
    {1, 1, 3.2, 3.2, 1, false, "0 MacroTool_Come; 1 open_the_popup; 2 boxslipstart; 2.2 boxslipstart"},
    {1, 2, 2, 2, 1, false, "0 MacroTool_Come; 1 open_the_popup"},
    {1, 3, 3, 3, 1, false, "0 MacroTool_Come; 1 open_the_popup; 2 boxslipstart"},
    {1, 4, 2, 2, 1, false, "0 MacroTool_Come; 1 open_the_popup"},
    {1, 5, 2, 2, 1, false, "0 MacroTool_Come; 1 open_the_popup"},

    {2, 1, 1, 1, 1, false, "0 close_popup"},
    {2, 2, 1, 1, 1, false, "0 close_popup"},
    {2, 3, 1, 1, 1, false, "0 close_popup"},
    {2, 4, 1, 1, 1, false, "0 close_popup"},
    {2, 5, 1, 1, 1, false, "0 close_popup"},

    {3, 1, 1, 1, 1, false, "0 Cloth_Fold"},
    {3, 2, 1, 1, 1, false, "0 Cloth_Fold"},
    {3, 3, 1, 1, 1, false, "0 Cloth_Fold"},
    {3, 4, 1, 1, 1, false, "0 Cloth_Fold"},
    {3, 5, 1, 1, 1, false, "0 Cloth_Fold"},

    {4, 1, 1, 1, 1, false, "0 splash_zestrel"},
    {4, 2, 1, 1, 1, false, "0 splash_zestrel"},
    {4, 3, 1, 1, 1, false, "0 splash_zestrel"},
    {4, 4, 1, 1, 1, false, "0 splash_zestrel"},
    {4, 5, 1, 1, 1, false, "0 splash_zestrel"},

    {5, 1, 1.4, 1.4, 1, false, "0..0.4/0.2 boxslipstart"},
    {5, 2, 1.8, 1.8, 1, false, "0..0.8/0.2 boxslipstart"},
    {5, 3, 1.8, 1.8, 1, false, "0..0.8/0.2 boxslipstart"},
    {5, 4, 1.4, 1.4, 1, false, "0..0.4/0.2 boxslipstart"},
    {5, 5, 1.8, 1.8, 1, false, "0..0.8/0.2 boxslipstart"},

    {6, 1, 4.5, 4.5, 1, false, "0.25..4.25/0.5 open_the_popup; 0.5..4.5/0.5 button_touch_Wood"},
    {6, 2, 3.6, 3.6, 1, false, "1 DT_Dustbin_Catch; 2..3.6/0.2 put_on_tray_metal"},
    {6, 3, 8, 8.2, 1, kBase, "2..7.25/0.75 Pachhu_gayu; 2..6/1 metalhitsound"},
    {6, 4, 3.5, 3.5, 1, false, "0.5..3.5/1 open_the_popup; 1..3/1 DT_Dustbin_Catch"},
    {6, 5, 8, 8, 1, false, "0.01..5.51/0.5 button_touch; 7 DT_Dustbin_Catch"},

    {7, 1, 5, 5, 1, kBase, "3.25..4.75/0.25 button_touch_Wood; 4 close_popup"},
    {7, 2, 6, 6, 4, kBase,
     "2 Magic; 3.75..4.5/0.25 button_touch_Wood; 5 close_popup; 5 close_popup; 5 close_popup; 5 close_popup"},
    {7, 3, 7, 7.25, 1, kBase, "2.25..4/0.25 button_touch_Wood; 6..6.75/0.25 boxslipstart"},
    {7, 4, 4, 4, 1, kBase, "2..2.5/0.5 MacroTool_Come"},
    {7, 5, 5.5, 5.75, 1, kBase, "2.25..5/0.25 button_touch_Wood"},
};

// Shared by the table-driven tests and the plain ones below. The latter play several reveals on
// one set of nodes, so they call resetItem before each.
class Pond_Reveal_Test : public Reveal_Test {
 protected:
  // The reset before the reveal: every piece of the item's five options in its Start_State.
  void resetItem(int item) {
    // All five options go back, not just the one about to play. It must run before start, since it
    // would overwrite whatever the reveal has already set on the nodes.
    for (int option = 1; option <= kDecorOptions; ++option)
      for (const Decor_Piece* p : optionPieces(kPond, item, option))
        applyState(startState(*p), *pieceNode(state, p->key));
  }
};

// Adds a row of kCases as the parameter that TEST_P needs. The TEST_F tests stay on the base class
// because they walk their own lists.
class Pond_Reveal_Script_Test : public Pond_Reveal_Test, public ::testing::WithParamInterface<Pond_Case> {};

TEST_P(Pond_Reveal_Script_Test, FreesTheScreenPlaysItsSoundsAndSparklesOnTime) {
  const Pond_Case& c = GetParam();
  // Stops here when the table has no script, so the later checks do not fail for a reveal that
  // never ran.
  ASSERT_TRUE(hasRevealScript(kPond, c.item, c.option));
  resetItem(c.item);
  start(kPond, c.item, c.option);
  // Checked before any frame has run: the call itself must take the screen, not the first step of
  // the script.
  EXPECT_EQ(state.Busy_Flag, 1);
  // Half a second more than the script lasts, so that a sound or burst coming too late is recorded
  // and fails the comparison.
  runUntil(c.end + 0.5);

  // Events land on whole frames, so each time may be off by one. A release of 3.2 passes from
  // about 3.183 to 3.217, and the 1e-6 absorbs rounding.
  EXPECT_NEAR(released_at, c.release, kFrame + 1e-6);
  EXPECT_NEAR(ended_at, c.end, kFrame + 1e-6);
  std::vector<Cue> got;
  for (const auto& s : host.oneShots()) {
    EXPECT_FLOAT_EQ(s.volume, 1.0f);
    got.push_back({s.t, s.file});
  }
  // The two counts agree only when every recorded sound is a one-shot, so a loop started by
  // mistake shows up here although the cue list leaves it out.
  EXPECT_EQ(host.sounds.size(), host.oneShots().size()) << "no pond reveal loops a sound";
  std::vector<Cue> expected = cues(c.cues);
  // Appended behind the row's own cues, so the list is not in time order. Bridge option 1 expects
  // 21 sounds: seven button_touch_Wood, one close_popup and 13 base ticks.
  if (c.base_tickers)
    for (const Cue& tick : cues(kBaseTickerRuns)) expected.push_back(tick);
  expectCues(expected, got);

  const Sparkle_Point& where = kSparkles[c.item - 1];
  // Counts every burst, whatever its delay, so an extra one of another kind fails too.
  ASSERT_EQ(host.bursts.size(), static_cast<size_t>(c.sparkles));
  for (const auto& b : host.bursts) {
    EXPECT_FLOAT_EQ(b.delay, 0.1f);
    EXPECT_NEAR(b.t, c.release, kFrame + 1e-6);
    EXPECT_EQ(b.point, where.point);
    EXPECT_FLOAT_EQ(b.scale, where.scale);
    EXPECT_EQ(b.file, where.file);
  }
}

// Every sprite and progress piece of the option ends as the restore would show it; the emitters, which the restore
// never touches, end hidden again.
TEST_P(Pond_Reveal_Script_Test, LeavesItsPiecesInTheirFinalLook) {
  const Pond_Case& c = GetParam();
  resetItem(c.item);
  start(kPond, c.item, c.option);
  // Runs slightly past the end so that the last moves have reached their targets before the pieces
  // are read.
  runUntil(c.end + 0.1);
  for (const Decor_Piece* p : optionPieces(kPond, c.item, c.option)) {
    eng::Node* n = pieceNode(state, p->key);
    ASSERT_NE(n, nullptr);
    SCOPED_TRACE(std::string(p->key.file) + " " + std::to_string(p->key.occurrence));
    // Emitters are settled here and skipped, because the look required below is asked of sprites
    // and progress pieces only.
    if (p->kind == Piece_Kind::Emitter) {
      EXPECT_FALSE(n->isVisible());
      continue;
    }
    const Piece_State* final = finalState(*p);
    ASSERT_NE(final, nullptr);
    // With no field set, all the checks below would be skipped and the piece would pass untested.
    ASSERT_FALSE(final->fields.empty());
    using enum State_Field;
    // Only fields the final look sets are compared. Moved values get a small tolerance for float
    // steps, while visibility and opacity must match exactly.
    if (final->fields.has(Position)) {
      EXPECT_NEAR(n->position().x, final->position.x, 1e-3);
      EXPECT_NEAR(n->position().y, final->position.y, 1e-3);
    }
    if (final->fields.has(Scale)) {
      EXPECT_NEAR(n->scaleX(), final->scale.x, 1e-4);
      EXPECT_NEAR(n->scaleY(), final->scale.y, 1e-4);
    }
    if (final->fields.has(Rotation)) {
      EXPECT_NEAR(n->rotation(), final->rotation, 1e-4);
    }
    if (final->fields.has(Visible)) {
      EXPECT_EQ(n->isVisible(), final->visible);
    }
    if (final->fields.has(Opacity)) {
      EXPECT_EQ(n->opacity(), final->opacity);
    }
    if (final->fields.has(Percentage)) {
      EXPECT_FLOAT_EQ(n->percentage(), final->bar.percentage);
    }
  }
}

// Both TEST_P bodies run once per row, giving 70 tests from the 35 rows.
INSTANTIATE_TEST_SUITE_P(Pond, Pond_Reveal_Script_Test, ::testing::ValuesIn(kCases));

// The construction emitters show from the first frame while the base appears, travel where the script sends them
// and hide again after 2 s.
TEST_F(Pond_Reveal_Test, ConstructionEmittersShowWhileTheBaseAppearsThenHide) {
  struct Emitters {
    int item, option;
    const char* first;
    const char* second;
    eng::Vec2 end;
  };
  // These are the same six reveals that carry kBase in kCases. The end point is where both
  // emitters of a row must stand once hidden.
  const Emitters kEmitters[] = {
      {6, 3, "Dust_longline.plist", "CreamTiles_Particle.plist", {433, 737}},
      {7, 1, "Dust_longline.plist", "Bridge1_Particle.plist", {518, 536}},
      {7, 2, "Dust_longline.plist", "Bridge2_Particle.plist", {518, 536}},
      {7, 3, "Dust_longline.plist", "Bridge3_Particle.plist", {518, 536}},
      {7, 4, "Dust_longline.plist", "Bridge4_Particle.plist", {518, 536}},
      {7, 5, "Dust_longline.plist", "Bridge4_Particle.plist", {518, 536}},
  };
  for (const Emitters& e : kEmitters) {
    SCOPED_TRACE(std::to_string(e.item) + "/" + std::to_string(e.option));
    resetItem(e.item);
    eng::Node* emitters[] = {node(kPond, e.item, e.option, e.first), node(kPond, e.item, e.option, e.second)};
    start(kPond, e.item, e.option);
    runUntil(kFrame);
    for (eng::Node* n : emitters) EXPECT_TRUE(n->isVisible());
    // Two frames of slack, since the hiding at 2 s may land on a later frame.
    runUntil(2 + 2 * kFrame);
    for (eng::Node* n : emitters) {
      EXPECT_FALSE(n->isVisible());
      EXPECT_NEAR(n->position().x, e.end.x, 1e-3);
      EXPECT_NEAR(n->position().y, e.end.y, 1e-3);
    }
    // The scripts run for 4 s or more but are left just after 2 s. Their remaining actions would
    // otherwise keep moving nodes that the next row resets and plays again.
    eng::Director::instance().actionManager().removeAllActions();
  }
}

// A bridge's shadow waits hidden until the release that shows it.
TEST_F(Pond_Reveal_Test, BridgeShadowAppearsWithTheRelease) {
  const char* kShadows[kDecorOptions] = {"Shadow_Bridge1pondazes.png", "2_Bridge_Shadowpondazes.png",
                                         "Shadow_Bridge_3pondazes.png", "Shadow_Bridge_4pondazes.png",
                                         "Shadow_bridge_5pondazes.png"};
  // Repeats the release times of item 7 in kCases, so a change to one must be made in both.
  const double kRelease[kDecorOptions] = {5, 6, 7, 4, 5.5};
  for (int option = 1; option <= kDecorOptions; ++option) {
    SCOPED_TRACE(option);
    resetItem(7);
    eng::Node* shadow = node(kPond, 7, option, kShadows[option - 1]);
    start(kPond, 7, option);
    // Looks two frames before and two frames after the release, about 5.467 and 5.533 for option
    // 5. This ties the shadow and the freed screen to the same moment without depending on the
    // exact frame.
    runUntil(kRelease[option - 1] - 2 * kFrame);
    EXPECT_FALSE(shadow->isVisible());
    EXPECT_EQ(state.Busy_Flag, 1);
    runUntil(kRelease[option - 1] + 2 * kFrame);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(state.Busy_Flag, 0);
    // Options 3 and 5 still have a quarter of a second to play at this point, which must not run
    // on into the next option.
    eng::Director::instance().actionManager().removeAllActions();
  }
}

TEST(PondRevealTableTest, AgreesWithItselfAndCoversEveryOption) {
  std::vector<std::string> problems = checkRevealTable(kPond);
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << (problems.empty() ? "" : problems[0]);
  // Each true adds one, so seven items of five options give 35.
  int scripts = 0;
  for (int item = 1; item <= kDecorItems; ++item)
    for (int option = 1; option <= kDecorOptions; ++option) scripts += hasRevealScript(kPond, item, option);
  EXPECT_EQ(scripts, 35);
  // Keeps the test rows in step with the scripts: a new item or option needs its own row as well
  // as both counts raised.
  EXPECT_EQ(std::size(kCases), 35u);
}

}  // namespace
