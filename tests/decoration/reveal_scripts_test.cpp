// Every living-room and pet-house reveal, played at 60 frames a second from the pieces' creation state: when it frees
// the screen and ends, what it plays when, where and when it bursts its sparkle, and where it leaves its pieces.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/decoration/reveal_fixture.h"

namespace {

using namespace reveal_testing;

// One row serves all five options of an item, so the key is location and item without the option.
struct Sparkle_Point {
  int location, item;
  eng::Vec2 point;
  float scale;
  const char* file;
};

// Fourteen rows, seven items for each of the two locations. An item added to kCases needs a row
// here as well, or sparkleOf throws when its case runs.
constexpr Sparkle_Point kSparkles[] = {
    {1, 1, {226, 374}, 1, "newParticles_4.plist"}, {1, 2, {639, 720}, 1, "attrection_star.plist"},
    {1, 3, {632, 402}, 0.5f, "Gen_Par.plist"},     {1, 4, {382, 936}, 1, "attrection_star.plist"},
    {1, 5, {166, 692}, 1, "Gen_Par.plist"},        {1, 6, {651, 283}, 1, "newParticles_4.plist"},
    {1, 7, {415, 254}, 0.5f, "Gen_Par.plist"},     {2, 1, {166, 498}, 0.25f, "Gen_Par.plist"},
    {2, 2, {620, 673}, 0.5f, "Gen_Par.plist"},     {2, 3, {71, 587}, 1, "attrection_star.plist"},
    {2, 4, {567, 863}, 1, "newParticles_4.plist"}, {2, 5, {413, 249}, 0.5f, "Gen_Par.plist"},
    {2, 6, {578, 469}, 1, "Gen_Par.plist"},        {2, 7, {260, 748}, 1, "Gen_Par.plist"},
};

// Linear search that returns a reference into the static table, so the result stays valid for the
// whole run. The first matching row wins, so a second row for the same location and item would
// never be read.
const Sparkle_Point& sparkleOf(int location, int item) {
  for (const Sparkle_Point& s : kSparkles)
    if (s.location == location && s.item == item) return s;
  // Throwing rather than returning a default row stops the case here, so a forgotten row cannot
  // pass as a sparkle at some default point.
  throw std::logic_error("no sparkle point");
}

// One expected timeline, in seconds from the start of the reveal. release is when the screen is
// freed and end is when the reveal is over. Release never comes after end in the table, and the
// two can differ: sofa option 1 frees the screen at 3.2 but runs on until 3.7.
struct Reveal_Case {
  int location, item, option;
  double release, end;
  const char* cues;  // one-shot sounds with their times; the sparkle bursts at the release
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Reveal_Case. A failure then names the location, item and option instead of
// dumping raw bytes.
std::ostream& operator<<(std::ostream& os, const Reveal_Case& c) {
  return os << "location " << c.location << " item " << c.item << " option " << c.option;
}

// Living room: sofa, photo frame, fireplace, chandelier, curtain, flower table, table; then the pet house: bowl,
// flower, name board, tree, pool, carpet, pet house.
const Reveal_Case kCases[] = {
    {1, 1, 1, 3.2, 3.7, "0.01 Cloth_Fold; 1 open_the_popup; 1.2 open_the_popup; 2.2 Cloth_Fold"},
    {1, 1, 2, 2.2, 3.7, "0.01 Cloth_Fold; 1 open_the_popup; 1.2 open_the_popup"},
    {1, 1, 3, 2.4, 3.9, "0.01 Cloth_Fold; 1 open_the_popup; 1.2 open_the_popup; 1.4 open_the_popup"},
    {1, 1, 4, 3.7, 3.7, "0.01 Cloth_Fold; 1 open_the_popup; 1.2 open_the_popup"},
    {1, 1, 5, 3.7, 3.7, "0.01 Cloth_Fold; 1 open_the_popup; 1.2 open_the_popup"},
    {1, 2, 1, 1, 1, "0 Stretch"},
    {1, 2, 2, 1, 1, "0 Stretch"},
    {1, 2, 3, 1, 1, "0 Stretch"},
    {1, 2, 4, 1, 1, "0 Stretch"},
    {1, 2, 5, 1, 1, "0 Stretch"},
    {1, 3, 1, 2, 2, "0.01 open_the_popup; 2 button_touch_Wood"},
    {1, 3, 2, 3.2, 3.2, "0.01 open_the_popup; 2 button_touch_Wood; 2.2 button_touch_Wood"},
    {1, 3, 3, 2.2, 2.2, "0.01 open_the_popup; 2 button_touch_Wood; 2.2 button_touch_Wood"},
    {1, 3, 4, 3, 3, "0.01 open_the_popup; 2 button_touch_Wood"},
    {1, 3, 5, 3.2, 3.2, "0.01 open_the_popup; 2 button_touch_Wood; 2.2 button_touch_Wood"},
    {1, 4, 1, 1, 1, "0 close_popup"},
    {1, 4, 2, 1, 1, "0 close_popup"},
    {1, 4, 3, 1, 1, "0 close_popup"},
    {1, 4, 4, 1, 1, "0 close_popup"},
    {1, 4, 5, 1, 1, "0 close_popup"},
    {1, 5, 1, 2, 2, "0.01 Cloth_Fold; 1.01 Cloth_Fold"},
    {1, 5, 2, 2, 2, "0.01 Cloth_Fold; 1.01 Cloth_Fold"},
    {1, 5, 3, 2, 2, "0.01 Cloth_Fold; 1.01 Cloth_Fold"},
    {1, 5, 4, 2, 2, "0.01 Cloth_Fold; 1.01 Cloth_Fold"},
    {1, 5, 5, 2, 2, "0.01 Cloth_Fold; 1.01 Cloth_Fold"},
    {1, 6, 1, 2.6, 2.6, "0 Slip; 1.2 button_touch_Wood; 1.4 Slip; 2.6 button_touch_Wood"},
    {1, 6, 2, 2.6, 2.6, "0 Slip; 1.2 button_touch_Wood; 1.4 Slip; 2.6 button_touch_Wood"},
    {1, 6, 3, 2.6, 2.6, "0 Slip; 1.2 button_touch_Wood; 1.4 Slip; 2.6 button_touch_Wood"},
    {1, 6, 4, 2.6, 2.6, "0 Slip; 1.2 button_touch_Wood; 1.4 Slip; 2.6 button_touch_Wood"},
    {1, 6, 5, 2.6, 2.6, "0 Slip; 1.2 button_touch_Wood; 1.4 Slip; 2.6 button_touch_Wood"},
    {1, 7, 1, 2.4, 2.4, "0 MacroTool_Come; 1 boxslipstart; 1.2 boxslipstart; 1.4 boxslipstart"},
    {1, 7, 2, 2.2, 2.2, "0 MacroTool_Come; 1 boxslipstart; 1.2 boxslipstart"},
    {1, 7, 3, 2.2, 2.2, "0 MacroTool_Come; 1 boxslipstart; 1.2 boxslipstart"},
    {1, 7, 4, 2, 2, "0 MacroTool_Come; 1 boxslipstart"},
    {1, 7, 5, 2.2, 2.2, "0 MacroTool_Come; 1 boxslipstart; 1.2 boxslipstart"},

    {2, 1, 1, 1, 1, "0 boxslipstart"},
    {2, 1, 2, 1, 1, "0 boxslipstart"},
    {2, 1, 3, 1, 1, "0 boxslipstart"},
    {2, 1, 4, 1, 1, "0 boxslipstart"},
    {2, 1, 5, 1, 1, "0 boxslipstart"},
    {2, 2, 1, 1, 1, "0 Cloth_Fold"},
    {2, 2, 2, 1, 1, "0 Cloth_Fold"},
    {2, 2, 3, 1, 1, "0 Cloth_Fold"},
    {2, 2, 4, 1, 1, "0 Cloth_Fold"},
    {2, 2, 5, 1, 1, "0 Cloth_Fold"},
    {2, 3, 1, 1, 1, "0 MacroTool_Come"},
    {2, 3, 2, 1, 1, "0 MacroTool_Come"},
    {2, 3, 3, 1, 1, "0 MacroTool_Come"},
    {2, 3, 4, 1, 1, "0 MacroTool_Come"},
    {2, 3, 5, 1, 1, "0 MacroTool_Come"},
    {2, 4, 1, 1, 1, "0 Cloth_Fold"},
    {2, 4, 2, 1, 1, "0 Cloth_Fold"},
    {2, 4, 3, 1, 1, "0 Cloth_Fold"},
    {2, 4, 4, 1, 1, "0 Cloth_Fold"},
    {2, 4, 5, 1, 1, "0 Cloth_Fold"},
    {2, 5, 1, 1, 1, "0 close_popup"},
    {2, 5, 2, 1, 1, "0 close_popup"},
    {2, 5, 3, 1, 1, "0 close_popup"},
    {2, 5, 4, 1, 1, "0 close_popup"},
    {2, 5, 5, 1, 1, "0 close_popup"},
    {2, 6, 1, 1.5, 1.5, "0 Magic"},
    {2, 6, 2, 1.5, 1.5, "0 Magic"},
    {2, 6, 3, 1.5, 1.5, "0 Magic"},
    {2, 6, 4, 1.5, 1.5, "0 Magic"},
    {2, 6, 5, 1.5, 1.5, "0 Magic"},
    {2, 7, 1, 2.5, 2.5, "0.01 Cloth_Fold; 0.5 open_the_popup; 1 button_touch_Wood"},
    {2, 7, 2, 2.5, 2.5, "0.01 Cloth_Fold; 0.5 open_the_popup; 1 button_touch_Wood"},
    {2, 7, 3, 2.5, 2.5, "0.01 Cloth_Fold; 0.5 open_the_popup; 1 button_touch_Wood"},
    {2, 7, 4, 2.5, 2.5, "0.01 Cloth_Fold; 0.5 open_the_popup; 1 button_touch_Wood"},
    {2, 7, 5, 2.5, 2.5, "0.01 Cloth_Fold; 0.5 open_the_popup; 1 button_touch_Wood"},
};

// Joins the reveal fixture with the case parameter. Every TEST_P of this class runs once for each
// row of kCases, with a fresh fixture each time, so recorded sounds and bursts do not carry over
// between rows.
class Reveal_Script_Test : public Reveal_Test, public ::testing::WithParamInterface<Reveal_Case> {};

TEST_P(Reveal_Script_Test, FreesTheScreenPlaysItsCuesAndSparklesOnTime) {
  const Reveal_Case& c = GetParam();
  // Fatal on purpose: without a script there is nothing to start, and the later checks would only
  // add noise.
  ASSERT_TRUE(hasRevealScript(c.location, c.item, c.option));
  start(c.location, c.item, c.option);
  EXPECT_EQ(state.Busy_Flag, 1);
  // Running half a second past the end lets a cue or burst that comes too late still be recorded,
  // so it shows up as an extra entry and not as silence.
  runUntil(c.end + 0.5);

  // Times are seen at frame steps, so each may be off by one frame. The extra 1e-6 absorbs
  // rounding when the difference is exactly a frame.
  EXPECT_NEAR(released_at, c.release, kFrame + 1e-6);
  EXPECT_NEAR(ended_at, c.end, kFrame + 1e-6);
  std::vector<Cue> got;
  // One-shots are gathered in the order the host recorded them and compared as a list with the
  // parsed cue string. Loops, such as a fire's sound, are not part of the cue strings.
  for (const auto& s : host.oneShots()) {
    EXPECT_FLOAT_EQ(s.volume, 1.0f);
    got.push_back({s.t, s.file});
  }
  expectCues(cues(c.cues), got);

  const Sparkle_Point& where = sparkleOf(c.location, c.item);
  std::vector<Recording_Host::Burst> sparkles;
  // A reveal may cause other bursts too; the delay of exactly 0.1f picks out the sparkle. A
  // changed sparkle delay would leave this list empty and fail the count below.
  for (const auto& b : host.bursts)
    if (b.delay == 0.1f) sparkles.push_back(b);
  // Must be fatal, since the next lines read element 0.
  ASSERT_EQ(sparkles.size(), 1u);
  // The sparkle is tied to the release and not to the end: for sofa option 1 it is due at 3.2,
  // half a second before the reveal finishes.
  EXPECT_NEAR(sparkles[0].t, c.release, kFrame + 1e-6);
  EXPECT_EQ(sparkles[0].point, where.point);
  EXPECT_FLOAT_EQ(sparkles[0].scale, where.scale);
  EXPECT_EQ(sparkles[0].file, where.file);
}

// Each piece the reveal moves ends at its final place, upright, grown to full size, shown and opaque, and a wipe at
// 100 %.
TEST_P(Reveal_Script_Test, LeavesItsPiecesInPlace) {
  const Reveal_Case& c = GetParam();
  start(c.location, c.item, c.option);
  // A tenth of a second is six frames, enough for an action due on the last frame to have landed
  // before positions are read.
  runUntil(c.end + 0.1);
  for (const Decor_Piece* p : optionPieces(c.location, c.item, c.option)) {
    if (p->wait == Wait_Offset::Fixed) continue;  // emitters and carpet rolls keep their own places
    if (p->key.file == "curtain_use__5_07mainzes.png") continue;  // gets no track
    eng::Node* n = pieceNode(state, p->key);
    ASSERT_NE(n, nullptr);
    SCOPED_TRACE(std::string(p->key.file) + " " + std::to_string(p->key.occurrence));
    // The target comes from the piece's own catalogue entry, so moving a piece in the catalogue
    // needs no change here.
    eng::Vec2 final = finalPosition(*p);
    EXPECT_NEAR(n->position().x, final.x, 1e-3);
    EXPECT_NEAR(n->position().y, final.y, 1e-3);
    // A piece that only waits hidden is only shown, at the scale it was made with.
    bool grows = p->forms.has(Creation_Form::Shrunk) || p->forms.has(Creation_Form::Flat_X) ||
                 p->forms.has(Creation_Form::Flat_Y);
    // A piece created shrunk or flat on either axis must reach 1 on both axes. For instance, one
    // that starts flat in x is checked for scaleX 1 and scaleY 1, while a piece with none of these
    // forms must still have its creation scale.
    EXPECT_FLOAT_EQ(n->scaleX(), grows ? 1 : p->state.scale.x);
    EXPECT_FLOAT_EQ(n->scaleY(), grows ? 1 : p->state.scale.y);
    // A wipe keeps the rotation it was created with, while other pieces must end upright even if
    // they started tilted.
    EXPECT_FLOAT_EQ(n->rotation(), p->kind == Piece_Kind::Progress ? p->state.rotation : 0);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->opacity(), 255);
    if (p->kind == Piece_Kind::Progress) {
      EXPECT_FLOAT_EQ(n->percentage(), 100);
    }
  }
}

// The TEST_P bodies run only through this line: 70 rows times two tests gives 140 runs.
INSTANTIATE_TEST_SUITE_P(LivingRoomAndPetHouse, Reveal_Script_Test, ::testing::ValuesIn(kCases));

// Needs no screen or frames: checkRevealTable examines a location's table as data and returns one
// text per problem, so an empty list is a pass.
TEST(RevealTableTest, LivingRoomAndPetHouseTablesAgreeWithThemselves) {
  for (int location : {1, 2}) {
    std::vector<std::string> problems = checkRevealTable(location);
    EXPECT_TRUE(problems.empty()) << "location " << location << ": " << problems.size() << " problems, first: "
                                  << (problems.empty() ? "" : problems[0]);
  }
}

// Guards both directions of completeness: a script dropped from the game lowers the first count,
// and a row dropped from kCases lowers the second.
TEST(RevealTableTest, EveryOptionOfTheFirstTwoLocationsHasAScript) {
  int scripts = 0;
  for (int location : {1, 2})
    for (int item = 1; item <= kDecorItems; ++item)
      for (int option = 1; option <= kDecorOptions; ++option) scripts += hasRevealScript(location, item, option);
  // hasRevealScript adds 1 for each option that has a script: 2 locations x 7 items x 5 options =
  // 70.
  EXPECT_EQ(scripts, 70);
  EXPECT_EQ(std::size(kCases), 70u);
}

}  // namespace
