// Every garden reveal, played at 60 frames a second after the item's reset: when it frees the screen and ends, what
// it plays when (tickers included), where and when it bursts its sparkle, and the look it leaves its pieces in; and
// the fountain's water sound handed over at the release.
#include <gtest/gtest.h>

#include <sstream>

#include "decoration/piece_states.h"
#include "decoration/restore_reset.h"
#include "tests/decoration/reveal_fixture.h"

namespace {

using namespace reveal_testing;

constexpr int kGarden = 4;
constexpr int kFountain = 2;

struct Sparkle_Point {
  eng::Vec2 point;
  float scale;
  const char* file;
};

// Items 1 to 7: sofa, fountain, bird cage, gazebo, flower, table, statue.
constexpr Sparkle_Point kSparkles[kDecorItems] = {
    {{393, 239}, 1, "Gen_Par.plist"},         {{376, 706}, 1, "Gen_Par.plist"},
    {{147, 520}, 1, "attrection_star.plist"}, {{641, 899}, 1, "Gen_Par.plist"},
    {{388, 605}, 0.5f, "Gen_Par.plist"},      {{376, 226}, 1, "newParticles_4.plist"},
    {{182, 837}, 1, "attrection_star.plist"},
};

struct Garden_Case {
  int item, option;
  double release, end;
  const char* cues;     // one-shot sounds with their times
  bool sparkles = true;  // at the release
};

std::ostream& operator<<(std::ostream& os, const Garden_Case& c) {
  return os << "item " << c.item << " option " << c.option;
}

constexpr const char* kSofaCues = "0 MacroTool_Come";
constexpr const char* kCageCues = "0 MacroTool_Come; 1 Cloth_Fold";
constexpr const char* kGazeboCues = "0 Cloth_Fold; 0.5 open_the_popup; 1 close_popup";
// The four construction tickers: ToolBack, Khode, Metal and Dig.
constexpr const char* kStatueCues =
    "0.01 Pachhu_gayu; 0.51 Pachhu_gayu; 1.01 Pachhu_gayu; 1.51 Pachhu_gayu; "
    "0.01 Dig_Land_Zestrel; 0.51 Dig_Land_Zestrel; 1.01 Dig_Land_Zestrel; "
    "0.5 metalhitsound; 1 metalhitsound; 1.5 metalhitsound; "
    "0.25 tweezers_hair_on_tray; 0.75 tweezers_hair_on_tray; 1.25 tweezers_hair_on_tray";

const Garden_Case kCases[] = {
    {1, 1, 1, 1, kSofaCues},
    {1, 2, 1, 1, kSofaCues},
    {1, 3, 1, 1, kSofaCues},
    {1, 4, 1, 1, kSofaCues},
    {1, 5, 1, 1, kSofaCues},
    {2, 1, 2.4, 2.4,
     "0.01 Cloth_Fold; 0.2 splash_zestrel; 0.4 pop_up_open; 0.6 splash_zestrel; 0.6 button_touch_Wood; "
     "0.8 splash_zestrel; 1 button_touch_Wood; 1.2 splash_zestrel; 1.4 button_touch_Wood"},
    {2, 2, 4, 4, "0 Cloth_Fold; 1 splash_zestrel; 2 pop_up_open; 3 pop_up_open"},
    {2, 3, 3.6, 3.6, "0 Cloth_Fold; 0.2 splash_zestrel; 1.4 pop_up_open; 2.4 splash_zestrel; 2.6 close_popup"},
    {2, 4, 4.6, 4.6,
     "0 Cloth_Fold; 1 splash_zestrel; 1.2 pop_up_open; 2.2 splash_zestrel; 2.4 close_popup; 3.4 splash_zestrel; "
     "3.6 Cloth_Fold"},
    {2, 5, 4.6, 4.6,
     "0 Cloth_Fold; 1 pop_up_open; 2.2 splash_zestrel; 2.4 close_popup; 3.4 splash_zestrel; 3.6 Cloth_Fold"},
    {3, 1, 4.5, 4.5, "0 MacroTool_Come; 1 Cloth_Fold; 2 open_the_popup; 3 button_touch_Wood"},
    {3, 2, 2, 2, kCageCues},
    {3, 3, 2, 2, kCageCues},
    {3, 4, 2, 2, kCageCues},
    {3, 5, 2, 2, kCageCues},
    {4, 1, 1.2, 1.2, "0 Cloth_Fold; 0.5 open_the_popup"},
    {4, 2, 1.5, 1.5, kGazeboCues},
    {4, 3, 1.5, 2.5, "0 Cloth_Fold; 0.5 open_the_popup; 2 close_popup"},
    {4, 4, 1.5, 1.5, kGazeboCues},
    {4, 5, 1.5, 1.5, kGazeboCues},
    {5, 1, 1.5, 1.51, "0 Magic"},
    {5, 2, 1.5, 1.51, "0 Magic"},
    {5, 3, 1.5, 1.51, "0 Magic"},
    {5, 4, 1.5, 1.51, "0 Magic", false},
    {5, 5, 1.5, 1.51, "0 Magic"},
    {6, 1, 2.6, 2.6, "0 open_the_popup; 1.2 boxslipstart; 1.4 boxslipstart; 1.6 boxslipstart"},
    {6, 2, 2.4, 2.4, "0 open_the_popup; 1.2 boxslipstart; 1.4 boxslipstart"},
    {6, 3, 2.6, 2.6, "0 open_the_popup; 1.2 boxslipstart; 1.4 boxslipstart; 1.6 boxslipstart"},
    {6, 4, 2.6, 2.6, "0 open_the_popup; 1.2 boxslipstart; 1.4 boxslipstart; 1.6 boxslipstart"},
    {6, 5, 2.4, 2.4, "0 open_the_popup; 1.2 boxslipstart; 1.4 boxslipstart"},
    {7, 1, 2.1, 2.1, kStatueCues},
    {7, 2, 2.1, 2.1, kStatueCues},
    {7, 3, 2.1, 2.1, kStatueCues},
    {7, 4, 2.1, 2.1, kStatueCues},
    {7, 5, 2.1, 2.1, kStatueCues},
};

// The pieces a reveal leaves otherwise than their applied look: it only shows gazebo option 3's second
// "Gazebo_2_1" (still at the reset's scale 0), and pops table option 5's two small pieces in where the reset put
// them, below their applied places.
struct Keeps_Start {
  Piece_Key key;
  State_Field field;
};
const Keeps_Start kKeepsStart[] = {
    {{kGarden, 4, 3, "Gazebo_2_1gardzes.png", 2}, State_Field::Scale},
    {{kGarden, 6, 5, "Table_1_2gardzes.png", 1}, State_Field::Position},
    {{kGarden, 6, 5, "Table_1_3gardzes.png", 1}, State_Field::Position},
};

// The option button's reset of the item, on the reveal's nodes and with no audio behind it.
void resetItem(const Reveal_State& state, int item) {
  Decor_Screen_State screen;
  screen.LEVELNO = kGarden;
  screen.Current_Item = item;
  screen.Piece_Nodes = state.Piece_Nodes;
  screen.services = {nullptr, nullptr, nullptr};
  Reset_method(screen);
}

bool keepsStart(const Piece_Key& key, State_Field field) {
  for (const Keeps_Start& k : kKeepsStart)
    if (k.key == key && k.field == field) return true;
  return false;
}

class Garden_Reveal_Test : public Reveal_Test, public ::testing::WithParamInterface<Garden_Case> {
 protected:
  // What a piece should show after its reveal: its Start_State overlaid by its Final_State, but for the listed
  // fields that keep the start. The fountain water of options 4 and 5 thus stands where the reset put it, and
  // the shared emitters end hidden where they started.
  static Piece_State expectedEnd(const Decor_Piece& p) {
    Piece_State end = startState(p);
    const Piece_State* final = finalState(p);
    if (!final) return end;
    using enum State_Field;
    for (State_Field f : {Position, Anchor_Point, Scale, Rotation, Visible, Opacity, Percentage}) {
      if (!final->fields.has(f) || keepsStart(p.key, f)) continue;
      end.fields = end.fields.with(f);
      switch (f) {
        case Position: end.position = final->position; break;
        case Anchor_Point: end.anchor = final->anchor; break;
        case Scale: end.scale = final->scale; break;
        case Rotation: end.rotation = final->rotation; break;
        case Visible: end.visible = final->visible; break;
        case Opacity: end.opacity = final->opacity; break;
        case Percentage: end.bar.percentage = final->bar.percentage; break;
        default: break;
      }
    }
    return end;
  }
};

TEST_P(Garden_Reveal_Test, FreesTheScreenPlaysItsCuesAndSparklesOnTime) {
  const Garden_Case& c = GetParam();
  ASSERT_TRUE(hasRevealScript(kGarden, c.item, c.option));
  resetItem(state, c.item);
  start(kGarden, c.item, c.option);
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

  const Sparkle_Point& where = kSparkles[c.item - 1];
  std::vector<Recording_Host::Burst> sparkles;
  for (const auto& b : host.bursts)
    if (b.delay == 0.1f) sparkles.push_back(b);
  ASSERT_EQ(sparkles.size(), c.sparkles ? 1u : 0u);
  if (!c.sparkles) return;
  EXPECT_NEAR(sparkles[0].t, c.release, kFrame + 1e-6);
  EXPECT_EQ(sparkles[0].point, where.point);
  EXPECT_FLOAT_EQ(sparkles[0].scale, where.scale);
  EXPECT_EQ(sparkles[0].file, where.file);
}

// Each piece of the option, and each piece the item's options share, ends in its applied look but for the listed
// fields; the other options' pieces keep the reset's look.
TEST_P(Garden_Reveal_Test, LeavesItsPiecesInTheirFinalLook) {
  const Garden_Case& c = GetParam();
  resetItem(state, c.item);
  start(kGarden, c.item, c.option);
  runUntil(c.end + 0.1);
  for (const Decor_Piece& p : cataloguePieces(kGarden)) {
    if (p.key.item != c.item) continue;
    const bool revealed = p.key.option == c.option || p.key.option == kShared;
    const Piece_State want = revealed ? expectedEnd(p) : startState(p);
    eng::Node* n = pieceNode(state, p.key);
    ASSERT_NE(n, nullptr);
    SCOPED_TRACE(std::string(p.key.file) + " option " + std::to_string(p.key.option) + " #" +
                 std::to_string(p.key.occurrence));
    using enum State_Field;
    const Field_Set f = want.fields;
    if (f.has(Position)) {
      EXPECT_NEAR(n->position().x, want.position.x, 1e-3);
      EXPECT_NEAR(n->position().y, want.position.y, 1e-3);
    }
    if (f.has(Anchor_Point)) {
      EXPECT_EQ(n->anchorPoint(), want.anchor);
    }
    if (f.has(Scale)) {
      EXPECT_NEAR(n->scaleX(), want.scale.x, 1e-5);
      EXPECT_NEAR(n->scaleY(), want.scale.y, 1e-5);
    }
    if (f.has(Rotation)) {
      EXPECT_NEAR(n->rotation(), want.rotation, 1e-4);
    }
    if (f.has(Visible)) {
      EXPECT_EQ(n->isVisible(), want.visible);
    }
    if (f.has(Opacity)) {
      EXPECT_EQ(n->opacity(), want.opacity);
    }
    if (f.has(Percentage)) {
      EXPECT_FLOAT_EQ(n->percentage(), want.bar.percentage);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Garden, Garden_Reveal_Test, ::testing::ValuesIn(kCases));

// The fountain's loop: started and paused at the call in the option's slot, resumed in the one step that frees the
// screen and shows the option's water, where the reset put it.
struct Water_Case {
  int option;
  double resume;
  std::vector<eng::Vec2> emitters;  // the option's, in catalogue order, where they are shown
};

class Garden_Fountain_Test : public Reveal_Test, public ::testing::WithParamInterface<Water_Case> {};

TEST_P(Garden_Fountain_Test, WaterIsSilentAndHiddenUntilTheResumeFreesTheScreen) {
  const Water_Case& c = GetParam();
  std::vector<eng::Node*> water;
  for (const Decor_Piece* p : optionPieces(kGarden, kFountain, c.option))
    if (p->kind == Piece_Kind::Emitter) water.push_back(pieceNode(state, p->key));
  ASSERT_EQ(water.size(), c.emitters.size());
  resetItem(state, kFountain);

  start(kGarden, kFountain, c.option);
  ASSERT_FALSE(host.sounds.empty());
  const Recording_Host::Sound loop = host.sounds[0];
  EXPECT_EQ(loop.file, "Fountain.mp3");
  EXPECT_TRUE(loop.loop);
  EXPECT_FLOAT_EQ(loop.volume, 1);
  for (int v = 1; v <= kDecorOptions; ++v)
    EXPECT_EQ(state.Fountain_Loop_Sound_Ids[static_cast<size_t>(v - 1)], v == c.option ? loop.id : kNoAudio);
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].what, "pause");
  EXPECT_EQ(host.calls[0].id, loop.id);

  runUntil(c.resume - 2 * kFrame);
  EXPECT_EQ(state.Busy_Flag, 1);
  for (eng::Node* w : water) EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(host.calls.size(), 1u);

  runUntil(c.resume + 0.5);
  EXPECT_EQ(state.Busy_Flag, 0);
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[1].what, "resume");
  EXPECT_EQ(host.calls[1].id, loop.id);
  EXPECT_NEAR(host.calls[1].t, c.resume, kFrame + 1e-6);
  EXPECT_NEAR(released_at, c.resume, kFrame + 1e-6);
  for (size_t i = 0; i < water.size(); ++i) {
    EXPECT_TRUE(water[i]->isVisible()) << i;
    EXPECT_EQ(water[i]->position(), c.emitters[i]) << i;
  }
  for (int other = 1; other <= kDecorOptions; ++other) {
    if (other == c.option) continue;
    for (const Decor_Piece* p : optionPieces(kGarden, kFountain, other))
      if (p->kind == Piece_Kind::Emitter) {
        EXPECT_FALSE(pieceNode(state, p->key)->isVisible()) << other;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(
    FountainOptions, Garden_Fountain_Test,
    ::testing::Values(Water_Case{1, 2.4, {{443, 672}, {394, 840}}}, Water_Case{2, 4, {{394, 760}}},
                      Water_Case{3, 3.6, {{471, 861}}}, Water_Case{4, 4.6, {{387, 810}}},
                      Water_Case{5, 4.6, {{385, 831}}}));

TEST(GardenRevealTableTest, AgreesWithItself) {
  std::vector<std::string> problems = checkRevealTable(kGarden);
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << (problems.empty() ? "" : problems[0]);
}

TEST(GardenRevealTableTest, EveryOptionHasAScript) {
  int scripts = 0;
  for (int item = 1; item <= kDecorItems; ++item)
    for (int option = 1; option <= kDecorOptions; ++option) scripts += hasRevealScript(kGarden, item, option);
  EXPECT_EQ(scripts, 35);
  EXPECT_EQ(std::size(kCases), 35u);
}

}  // namespace
