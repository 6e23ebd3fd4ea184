// Every bedroom reveal, played at 60 frames a second from the pieces' start state: when it frees the screen and ends,
// what it plays when, where and when it bursts its sparkle, and that it leaves its pieces in their applied look.
#include <gtest/gtest.h>

#include <sstream>

#include "decoration/piece_states.h"
#include "tests/decoration/reveal_fixture.h"

namespace {

using namespace reveal_testing;

constexpr int kBedroom = 5;

struct Sparkle_Point {
  eng::Vec2 point;
  float scale;
  const char* file;
};

// Per item 1..7: frame, lamp, wall, bed, chair, sofa, carpet.
constexpr Sparkle_Point kSparkles[kDecorItems] = {
    {{175, 830}, 1, "attrection_star.plist"}, {{385, 524}, 0.25f, "Gen_Par.plist"},
    {{275, 761}, 0.5f, "Gen_Par.plist"},      {{278, 408}, 1, "Gen_Par.plist"},
    {{717, 374}, 1, "newParticles_4.plist"},  {{449, 242}, 1, "attrection_star.plist"},
    {{531, 218}, 0.5f, "Gen_Par.plist"},
};

struct Reveal_Case {
  int item, option;
  double release, sparkle, end;
  const char* cues;  // one-shot sounds with their times
};

std::ostream& operator<<(std::ostream& os, const Reveal_Case& c) {
  return os << "item " << c.item << " option " << c.option;
}

constexpr const char* kLamp = "0 Cloth_Fold; 0.5 open_the_popup; 1 button_touch_Wood";
// The bed with a head piece: it lands with a knock as the blanket starts, then three pillows (option 5: two).
constexpr const char* kBedThreePillows =
    "0 Cloth_Fold; 1 open_the_popup; 2 button_touch_Wood; 2 Cloth_Fold; 2.2 open_the_popup; 2.4 open_the_popup;"
    "2.6 open_the_popup";
constexpr const char* kBedTwoPillows =
    "0 Cloth_Fold; 1 open_the_popup; 2 button_touch_Wood; 2 Cloth_Fold; 2.2 open_the_popup; 2.4 open_the_popup";

const Reveal_Case kCases[] = {
    {1, 1, 1, 1, 1, "0 Stretch"},
    {1, 2, 1, 1, 1, "0 Stretch"},
    {1, 3, 1, 1, 1, "0 Stretch"},
    {1, 4, 1, 1, 1, "0 Stretch"},
    {1, 5, 1, 1, 1, "0 Stretch"},
    {2, 1, 1, 1, 1, kLamp},
    {2, 2, 1, 1, 1, kLamp},
    {2, 3, 1, 1, 1, kLamp},
    {2, 4, 1, 1, 1, kLamp},
    {2, 5, 1, 1, 1, kLamp},
    {3, 1, 1.5, 1.5, 1.5, "0 Magic"},
    {3, 2, 1.5, 1.5, 1.5, "0 Magic"},
    {3, 3, 1.5, 1.5, 1.5, "0 Magic"},
    {3, 4, 1.5, 1.5, 1.5, "0 Magic"},
    {3, 5, 1.5, 1.5, 1.5, "0 Magic"},
    // The head piece frees the screen as it lands; the last pillow frees it again and sparkles.
    {4, 1, 2, 5.1, 5.1, kBedThreePillows},
    {4, 2, 4.9, 4.9, 4.9, "0 Cloth_Fold; 1 Cloth_Fold; 2 open_the_popup; 2.2 open_the_popup; 2.4 open_the_popup"},
    {4, 3, 2, 5.1, 5.1, kBedThreePillows},
    {4, 4, 2, 5.1, 5.1, kBedThreePillows},
    {4, 5, 2, 4.9, 4.9, kBedTwoPillows},
    {5, 1, 1, 1, 1, "0 Cloth_Fold"},
    {5, 2, 1, 1, 1, "0 Cloth_Fold"},
    {5, 3, 1, 1, 1, "0 Cloth_Fold"},
    {5, 4, 1, 1, 1, "0 Cloth_Fold"},
    {5, 5, 1, 1, 1, "0 Cloth_Fold"},
    {6, 1, 1, 1, 1, "0 close_popup"},
    {6, 2, 1, 1, 1, "0 close_popup"},
    {6, 3, 1, 1, 1, "0 close_popup"},
    {6, 4, 1, 1, 1, "0 close_popup"},
    {6, 5, 1, 1, 1, "0 close_popup"},
    {7, 1, 1, 1, 1, "0 Cloth_Fold"},
    {7, 2, 1, 1, 1, "0 Cloth_Fold"},
    {7, 3, 1, 1, 1, "0 Cloth_Fold"},
    {7, 4, 1, 1, 1, "0 Cloth_Fold"},
    {7, 5, 1, 1, 1, "0 Cloth_Fold"},
};

class Bedroom_Reveal_Test : public Reveal_Test, public ::testing::WithParamInterface<Reveal_Case> {
 protected:
  // What the reset does before a reveal: every piece of the item's five options into its start state.
  void resetItem(int item) {
    for (int option = 1; option <= kDecorOptions; ++option)
      for (const Decor_Piece* p : optionPieces(kBedroom, item, option))
        if (eng::Node* n = pieceNode(state, p->key)) applyState(startState(*p), *n);
  }
};

TEST_P(Bedroom_Reveal_Test, FreesTheScreenPlaysItsCuesAndSparklesOnTime) {
  const Reveal_Case& c = GetParam();
  ASSERT_TRUE(hasRevealScript(kBedroom, c.item, c.option));
  resetItem(c.item);
  start(kBedroom, c.item, c.option);
  EXPECT_EQ(state.Busy_Flag, 1);
  runUntil(c.end + 0.5);

  EXPECT_NEAR(released_at, c.release, kFrame + 1e-6);
  EXPECT_NEAR(ended_at, c.end, kFrame + 1e-6);
  EXPECT_EQ(state.Busy_Flag, 0);

  // No ambience here: every sound is a one-shot at full volume, and none is paused or resumed.
  std::vector<Cue> got;
  for (const auto& s : host.sounds) {
    EXPECT_FALSE(s.loop) << s.file;
    EXPECT_FLOAT_EQ(s.volume, 1.0f);
    got.push_back({s.t, s.file});
  }
  EXPECT_TRUE(host.calls.empty());
  expectCues(cues(c.cues), got);

  const Sparkle_Point& where = kSparkles[c.item - 1];
  ASSERT_EQ(host.bursts.size(), 1u);
  const Recording_Host::Burst& sparkle = host.bursts[0];
  EXPECT_NEAR(sparkle.t, c.sparkle, kFrame + 1e-6);
  EXPECT_FLOAT_EQ(sparkle.delay, 0.1f);
  EXPECT_EQ(sparkle.point, where.point);
  EXPECT_FLOAT_EQ(sparkle.scale, where.scale);
  EXPECT_EQ(sparkle.file, where.file);
}

// Each piece ends as the restore would show it: its start state with its applied look on top. The frame's shadow
// gets no track and keeps its start state (a later restore shows it).
TEST_P(Bedroom_Reveal_Test, LeavesItsPiecesInTheirAppliedLook) {
  const Reveal_Case& c = GetParam();
  resetItem(c.item);
  start(kBedroom, c.item, c.option);
  runUntil(c.end + 0.1);
  for (const Decor_Piece* p : optionPieces(kBedroom, c.item, c.option)) {
    SCOPED_TRACE(std::string(p->key.file));
    eng::Node* n = pieceNode(state, p->key);
    ASSERT_NE(n, nullptr);
    const Piece_State* final_state = finalState(*p);
    ASSERT_NE(final_state, nullptr);
    eng::Node* expected = make(*p);
    applyState(startState(*p), *expected);
    const bool frame_shadow = c.item == 1 && p->key.file.find("Shadow") != std::string_view::npos;
    if (!frame_shadow) applyState(*final_state, *expected);

    EXPECT_NEAR(n->position().x, expected->position().x, 1e-3);
    EXPECT_NEAR(n->position().y, expected->position().y, 1e-3);
    EXPECT_FLOAT_EQ(n->scaleX(), expected->scaleX());
    EXPECT_FLOAT_EQ(n->scaleY(), expected->scaleY());
    EXPECT_FLOAT_EQ(n->rotation(), expected->rotation());
    EXPECT_EQ(n->anchorPoint(), expected->anchorPoint());
    EXPECT_EQ(n->isVisible(), expected->isVisible());
    EXPECT_EQ(n->opacity(), expected->opacity());
    EXPECT_FLOAT_EQ(n->percentage(), expected->percentage());
    if (frame_shadow) {
      EXPECT_FLOAT_EQ(n->scaleX(), 0);
    } else {
      // The applied look can be seen.
      EXPECT_TRUE(n->isVisible());
      EXPECT_TRUE(p->kind == Piece_Kind::Progress ? n->percentage() == 100 : n->scaleX() * n->scaleY() == 1);
    }
    expected->release();
  }
}

INSTANTIATE_TEST_SUITE_P(Bedroom, Bedroom_Reveal_Test, ::testing::ValuesIn(kCases));

TEST(BedroomRevealTableTest, AgreesWithItselfAndCoversEveryOption) {
  std::vector<std::string> problems = checkRevealTable(kBedroom);
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << (problems.empty() ? "" : problems[0]);
  int scripts = 0;
  for (int item = 1; item <= kDecorItems; ++item)
    for (int option = 1; option <= kDecorOptions; ++option) scripts += hasRevealScript(kBedroom, item, option);
  EXPECT_EQ(scripts, 35);
  EXPECT_EQ(std::size(kCases), 35u);
}

}  // namespace
