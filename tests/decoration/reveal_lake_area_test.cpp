// Every lake-area reveal, played at 60 frames a second from the pieces' start state: when it frees the screen and
// ends, what it plays when, where and when it bursts its sparkle, and that its pieces end in their applied look.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "decoration/piece_states.h"
#include "tests/decoration/reveal_fixture.h"

namespace {

using namespace reveal_testing;

constexpr int kLake = 6;

struct Sparkle_Point {
  eng::Vec2 point;
  float scale;
  const char* file;
};

// Items 1 to 7: flower, sofa chair, street light, gazebo, table, ship, light house.
constexpr Sparkle_Point kSparkles[kDecorItems] = {
    {{392, 543}, 1, "Gen_Par.plist"},        {{358, 293}, 0.5f, "Gen_Par.plist"},
    {{386, 694}, 1, "Gen_Par.plist"},        {{211, 770}, 1, "attrection_star.plist"},
    {{385, 294}, 1, "newParticles_4.plist"}, {{513, 682}, 1, "newParticles_4.plist"},
    {{652, 815}, 0.5f, "Gen_Par.plist"},
};

struct Reveal_Case {
  int item, option;
  double release, end;
  const char* cues;  // one-shot sounds with their times; the sparkle bursts at the release
};

std::ostream& operator<<(std::ostream& os, const Reveal_Case& c) {
  return os << "item " << c.item << " option " << c.option;
}

constexpr const char* kFlowerCues =
    "0.2 magical_sound_9; 0.4 magical_sound_9; 0.6 magical_sound_9; 0.8 magical_sound_9; 1 magical_sound_9;"
    "1.2 magical_sound_9; 1.4 magical_sound_9; 1.6 magical_sound_9; 1.8 magical_sound_9";
constexpr const char* kSofaCues = "0.3 woosh; 0.6 woosh";
constexpr const char* kLampCues = "0 light_on; 0 light_on; 0 light_on";
constexpr const char* kGazebo3 = "0.2 woosh; 0.4 woosh; 0.6 woosh";
constexpr const char* kGazebo4 = "0.2 woosh; 0.4 woosh; 0.6 woosh; 0.8 woosh";
constexpr const char* kTable2 = "0.2 magic_wand_success; 0.4 magic_wand_success";
constexpr const char* kTable3 = "0.2 magic_wand_success; 0.4 magic_wand_success; 0.6 magic_wand_success";
constexpr const char* kTable4 =
    "0.2 magic_wand_success; 0.4 magic_wand_success; 0.6 magic_wand_success; 0.8 magic_wand_success";
constexpr const char* kShipCues = "0 train-horn-2";
constexpr const char* kLight3 = "0.2 stone; 0.4 stone; 0.6 stone";
constexpr const char* kLight4 = "0.2 stone; 0.4 stone; 0.6 stone; 0.8 stone";
constexpr const char* kLight5 = "0.2 stone; 0.4 stone; 0.6 stone; 0.8 stone; 1 stone";
constexpr const char* kLight6 = "0.2 stone; 0.4 stone; 0.6 stone; 0.8 stone; 1 stone; 1.2 stone";

// The release is fixed per item; the counted items (gazebo, table, light house) differ in their cues and the table
// in its end, its last piece wobbling 1.1 s after its start.
const Reveal_Case kCases[] = {
    {1, 1, 2, 2.3, kFlowerCues}, {1, 2, 2, 2.3, kFlowerCues}, {1, 3, 2, 2.3, kFlowerCues},
    {1, 4, 2, 2.3, kFlowerCues}, {1, 5, 2, 2.3, kFlowerCues},

    {2, 1, 1.3, 1.3, kSofaCues}, {2, 2, 1.3, 1.3, kSofaCues}, {2, 3, 1.3, 1.3, kSofaCues},
    {2, 4, 1.3, 1.3, kSofaCues}, {2, 5, 1.3, 1.3, kSofaCues},

    {3, 1, 0.7, 0.7, kLampCues}, {3, 2, 0.7, 0.7, kLampCues}, {3, 3, 0.7, 0.7, kLampCues},
    {3, 4, 0.7, 0.7, kLampCues}, {3, 5, 0.7, 0.7, kLampCues},

    {4, 1, 1.5, 1.5, kGazebo3}, {4, 2, 1.5, 1.5, kGazebo3}, {4, 3, 1.5, 1.5, kGazebo3},
    {4, 4, 1.5, 1.5, kGazebo4}, {4, 5, 1.5, 1.5, kGazebo3},

    {5, 1, 1.3, 1.9, kTable4}, {5, 2, 1.3, 1.7, kTable3}, {5, 3, 1.3, 1.7, kTable3},
    {5, 4, 1.3, 1.5, kTable2}, {5, 5, 1.3, 1.7, kTable3},

    {6, 1, 3, 3, kShipCues}, {6, 2, 3, 3, kShipCues}, {6, 3, 3, 3, kShipCues},
    {6, 4, 3, 3, kShipCues}, {6, 5, 3, 3, kShipCues},

    {7, 1, 1.8, 1.8, kLight3}, {7, 2, 1.8, 1.8, kLight4}, {7, 3, 1.8, 1.8, kLight4},
    {7, 4, 1.8, 1.8, kLight6}, {7, 5, 1.8, 1.8, kLight5},
};

constexpr std::string_view kFlower = "flower_01lakearzes.png";

// The lake nodes carry the picture they were made from, as the screen's would; the shared flowers show another
// option's picture, as they do after an earlier reveal or restore of the item.
class Lake_Reveal_Test : public Reveal_Test, public ::testing::WithParamInterface<Reveal_Case> {
 protected:
  void SetUp() override {
    Reveal_Test::SetUp();
    int other = GetParam().option % kDecorOptions + 1;
    for (const Decor_Piece& p : cataloguePieces(kLake))
      if (auto* picture = dynamic_cast<Picture_Node*>(pieceNode(state, p.key)))
        picture->setPicture(p.key.file == kFlower ? formatName("flower_0%dlakearzes.png", other) : str(p.key.file));
  }

  static std::string str(std::string_view s) { return std::string(s); }

  // The pieces the reveal of (item, option) plays: the option's own, and for the flower the nine shared ones.
  static std::vector<const Decor_Piece*> revealed(const Reveal_Case& c) {
    return optionPieces(kLake, c.item, c.item == 1 ? kShared : c.option);
  }
};

TEST_P(Lake_Reveal_Test, FreesTheScreenPlaysItsCuesAndSparklesOnTime) {
  const Reveal_Case& c = GetParam();
  ASSERT_TRUE(hasRevealScript(kLake, c.item, c.option));
  start(kLake, c.item, c.option);
  EXPECT_EQ(state.Busy_Flag, 1);
  runUntil(c.end + 0.5);

  EXPECT_NEAR(released_at, c.release, kFrame + 1e-6);
  EXPECT_NEAR(ended_at, c.end, kFrame + 1e-6);
  std::vector<Cue> got;
  for (const auto& s : host.oneShots()) {
    EXPECT_FLOAT_EQ(s.volume, 1.0f);
    got.push_back({s.t, s.file});
  }
  expectCues(cues(c.cues), got);
  EXPECT_TRUE(host.calls.empty()) << "the lake has no loop ambience";

  const Sparkle_Point& where = kSparkles[c.item - 1];
  ASSERT_EQ(host.bursts.size(), 1u);
  EXPECT_FLOAT_EQ(host.bursts[0].delay, 0.1f);
  EXPECT_NEAR(host.bursts[0].t, c.release, kFrame + 1e-6);
  EXPECT_EQ(host.bursts[0].point, where.point);
  EXPECT_FLOAT_EQ(host.bursts[0].scale, where.scale);
  EXPECT_EQ(host.bursts[0].file, where.file);
}

// Each revealed piece ends with what its applied look sets (place, scale, rotation, the option's picture), shown and
// opaque. The flowers' look sets no rotation: they stop after a full turn, at 360 degrees.
TEST_P(Lake_Reveal_Test, LeavesItsPiecesInTheirAppliedLook) {
  const Reveal_Case& c = GetParam();
  start(kLake, c.item, c.option);
  runUntil(c.end + 0.1);
  std::vector<const Decor_Piece*> pieces = revealed(c);
  ASSERT_FALSE(pieces.empty());
  for (const Decor_Piece* p : pieces) {
    SCOPED_TRACE(str(p->key.file) + " " + std::to_string(p->key.occurrence));
    eng::Node* n = pieceNode(state, p->key);
    const Piece_State* look = finalState(*p);
    ASSERT_NE(n, nullptr);
    ASSERT_NE(look, nullptr);
    ASSERT_TRUE(look->fields.has(State_Field::Position));
    EXPECT_NEAR(n->position().x, look->position.x, 1e-3);
    EXPECT_NEAR(n->position().y, look->position.y, 1e-3);
    // The look sets scale 1 where the reset shrinks; the moved pieces keep the 1 they were made with.
    EXPECT_FLOAT_EQ(n->scaleX(), 1);
    EXPECT_FLOAT_EQ(n->scaleY(), 1);
    if (look->fields.has(State_Field::Rotation)) {
      EXPECT_FLOAT_EQ(n->rotation(), look->rotation);
    } else {
      EXPECT_FLOAT_EQ(n->rotation(), c.item == 1 ? 360 : 0);
    }
    ASSERT_TRUE(look->fields.has(State_Field::Picture));
    EXPECT_EQ(dynamic_cast<Picture_Node*>(n)->picture(), formatName(look->picture, c.option));
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->opacity(), 255);
  }
}

INSTANTIATE_TEST_SUITE_P(LakeArea, Lake_Reveal_Test, ::testing::ValuesIn(kCases));

class Lake_Flower_Test : public Reveal_Test {};

// The flowers' pictures change at the call, before any of them has begun to grow.
TEST_F(Lake_Flower_Test, TakeTheOptionsPictureAtTheCall) {
  std::vector<const Decor_Piece*> flowers = optionPieces(kLake, 1, kShared);
  ASSERT_EQ(flowers.size(), 9u);
  for (const Decor_Piece* p : flowers)
    dynamic_cast<Picture_Node*>(pieceNode(state, p->key))->setPicture("flower_02lakearzes.png");
  start(kLake, 1, 4);
  for (const Decor_Piece* p : flowers) {
    eng::Node* n = pieceNode(state, p->key);
    EXPECT_EQ(dynamic_cast<Picture_Node*>(n)->picture(), "flower_04lakearzes.png") << p->key.occurrence;
    EXPECT_FLOAT_EQ(n->scaleX(), 0) << p->key.occurrence;
  }
}

TEST(LakeRevealTableTest, AgreesWithItselfAndCoversEveryOption) {
  std::vector<std::string> problems = checkRevealTable(kLake);
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << (problems.empty() ? "" : problems[0]);
  int scripts = 0;
  for (int item = 1; item <= kDecorItems; ++item)
    for (int option = 1; option <= kDecorOptions; ++option) scripts += hasRevealScript(kLake, item, option);
  EXPECT_EQ(scripts, 35);
  EXPECT_EQ(std::size(kCases), 35u);
}

}  // namespace
