// The sushi and swim-tube chores played through by touch, each with its own gesture: the knife carried onto the
// roll and tapped there, four cuts over two rolls with the flash between them; the hose carried onto each of
// three tubes and the pump handle dragged up and down twice per tube. Then the praise, the coin pop-up and
// touches that change nothing. Besides: a release before a carrying step's goal sends the tool home and re-arms
// that step, taps at the wrong step do nothing, and the pump handle keeps to its rail.
#include <optional>
#include <string>
#include <vector>

#include "chores/process/process_layouts.h"
#include "chores/process/process_stages.h"
#include "engine/scene/label.h"
#include "game/globals.h"
#include "tests/chores/process/playthrough.h"

namespace {

using C = Chores_Process;
using eng::Node;
using eng::Sprite;
using eng::Vec2;
using namespace process_stage;

const Vec2 kKnifeHome{55, 360};
const Vec2 kHoseHome{505, 160};
const Vec2 kKnifeHint{65, 160};
const Vec2 kHoseHint{690, 100};
const Vec2 kPullUpHint{695, 564};
const Vec2 kPushDownHint{686, 787};
const Vec2 kPanelParked{370, 1488};

// The steps these chores' gestures are made of, on any Process fixture; every frame is watched for what no frame
// of these chores may show: the progress panel.
class Sushi_Steps {
 public:
  explicit Sushi_Steps(PlaythroughTest& t) : t_(t) {}

  bool waitFor(C& c, int stage, double seconds = 4) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (c.Busy_Flag == 0 && c.Stage == stage) return true;
      step(c);
    }
    return c.Busy_Flag == 0 && c.Stage == stage;
  }
  // One frame, watching what no frame of these chores may show: the progress panel.
  void step(C& c) {
    t_.frames();
    panelStayed_ = panelStayed_ && c.Progress_Back->opacity() == 255 &&
                   near(c.Progress_Back->position(), kPanelParked) && c.Percent_Label->text() == "0%";
    flashFrames_ += c.White_Flash->opacity() > 0;
  }
  void press(C& c, Vec2 at) {
    t_.driver().touchBegan(0, at);
    step(c);
  }
  void move(C& c, Vec2 at) {
    t_.driver().touchMoved(0, at);
    step(c);
  }
  void lift(C& c, Vec2 at) {
    t_.driver().touchEnded(0, at);
    step(c);
  }
  // Moves one a frame from `from` towards `to` (read again before each move, as the goal may move), until the
  // stage leaves `held`; the frame of that move, or 0.
  uint64_t dragUntil(C& c, Vec2 from, Vec2 (*to)(C&), int held, int moves = 12) {
    for (int i = 1; i <= moves; ++i) {
      move(c, from + (to(c) - from) * (static_cast<float>(i) / moves));
      if (c.Stage != held) return t_.frame();
    }
    return 0;
  }
  Vec2 hand() const { return HandIndication_Chores_Process->Hint_Hand->position(); }
  static Vec2 inScene(C& c, Node* n) { return c.convertToNodeSpace(n->parent()->convertToWorldSpace(n->position())); }

  // The gesture scripts the tables name.
  // Chore 110 from the knife's arrival to the tap of the last cut.
  void cutBothRolls(C& c) {
    const int pieceOfCut[] = {0, 1, 2, 4, 5};
    for (int n = 1; n <= 4; ++n) {
      const int cut = n % 2 == 1 ? 1 : 2;
      ASSERT_TRUE(waitFor(c, kWaitingP110)) << "cut " << n;
      EXPECT_EQ(c.Done_Count, cut);
      EXPECT_EQ(c.Piece_Index_P110, pieceOfCut[n]);
      EXPECT_TRUE(near(hand(), kKnifeHint, 10));
      EXPECT_TRUE(near(c.Knife_P110->position(), kKnifeHome));
      press(c, c.Knife_P110->position());
      ASSERT_EQ(c.Stage, kHeldP110);
      EXPECT_EQ(c.Tool_Home_Pos, kKnifeHome);
      ASSERT_NE(dragUntil(c, c.Knife_P110->position(),
                          [](C& s) { return s.Tool_Probe->position() - Vec2(0, 80); }, kHeldP110),
                0u);
      EXPECT_EQ(c.Stage, kKnifeLandedP110);
      EXPECT_EQ(c.Knife_P110->opacity(), 254);
      lift(c, c.Knife_P110->position());
      EXPECT_EQ(c.Busy_Flag, 1);  // while the knife jumps onto the roll
      ASSERT_TRUE(waitFor(c, kKnifeLandedP110, 1.1));
      EXPECT_TRUE(near(c.Knife_P110->position(), Cut_Pos_P110[cut]));
      EXPECT_TRUE(near(hand(), c.Knife_P110->position() + Vec2(45, -100)));
      press(c, c.Knife_P110->position());
      EXPECT_EQ(c.Busy_Flag, 1);
      EXPECT_EQ(c.Stage, kKnifeLandedP110);
      if (n == 4) completed_ = t_.frame();
      lift(c, c.Knife_P110->position());
      if (n == 4) return;
      // The stroke; then the pieces of this cut fly while the knife goes home.
      for (int i = 0; i < 62; ++i) step(c);
      EXPECT_EQ(c.Sushi_Roll_P110->isVisible(), cut == 1);
      if (cut == 1) {
        EXPECT_EQ(c.Sushi_Roll_P110->picture(), "Sushi_2_P110_QJ.png");
      }
      for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(c.Sushi_Pieces_P110[k]->isVisible(), k <= pieceOfCut[n] + cut - 1) << "cut " << n << " piece " << k;
      if (n == 2) {
        // The flash brings the second roll back whole.
        flashFrames_ = 0;
        ASSERT_TRUE(waitFor(c, kWaitingP110, 3));
        EXPECT_NEAR(flashFrames_, 72, 2);
        EXPECT_TRUE(c.Sushi_Roll_P110->isVisible());
        EXPECT_EQ(c.Sushi_Roll_P110->picture(), "Sushi_1_P110_QJ.png");
        EXPECT_EQ(c.Roll_Count_P110, 1);
      }
    }
  }

  // Chore 169 from the first tube's arrival to the move that completes the third tube's last stroke.
  void pumpThreeTubes(C& c) {
    for (int tube = 1; tube <= 3; ++tube) {
      ASSERT_TRUE(waitFor(c, kWaitingP169)) << "tube " << tube;
      EXPECT_EQ(c.Done_Count, tube);
      EXPECT_TRUE(near(hand(), kHoseHint, 10));
      EXPECT_TRUE(near(c.Pump_Hose_P169->position(), kHoseHome));
      press(c, c.Pump_Hose_P169->position());
      ASSERT_EQ(c.Stage, kHeldP169);
      ASSERT_NE(dragUntil(c, c.Pump_Hose_P169->position(),
                          [](C& s) { return inScene(s, s.Tubes_P169[s.Done_Count]) - Vec2(0, 100); }, kHeldP169),
                0u);
      EXPECT_EQ(c.Stage, kStroke1WaitingP169);
      lift(c, c.Pump_Hose_P169->position());
      ASSERT_TRUE(waitFor(c, kStroke1WaitingP169, 1));
      EXPECT_FALSE(c.Pump_Hose_P169->isVisible());
      EXPECT_TRUE(c.Pump_Handle_P169->isVisible());
      EXPECT_TRUE(c.Pump_Base_P169->isVisible());

      struct Expect {
        int waiting, held, next;
        Vec2 grip, rest, hint;
        const char* tube_state;
      };
      const Expect strokes[] = {
          {kStroke1WaitingP169, kStroke1HeldP169, kStroke2WaitingP169, Tube_Pos_P169[1], {645, 755}, kPushDownHint,
           "_1_P169"},
          {kStroke2WaitingP169, kStroke2HeldP169, kStroke3WaitingP169, Tube_Pos_P169[2], {645, 578}, kPullUpHint,
           "_2_P169"},
          {kStroke3WaitingP169, kStroke3HeldP169, kStroke4WaitingP169, Tube_Pos_P169[1], {645, 755}, kPushDownHint,
           "_2_P169"},
          {kStroke4WaitingP169, kStroke4HeldP169, kDoneP169, Tube_Pos_P169[2], {645, 578}, {}, "_3_P169"},
      };
      for (const Expect& s : strokes) {
        ASSERT_TRUE(waitFor(c, s.waiting, 0.1)) << "tube " << tube << " stage " << s.waiting;
        EXPECT_TRUE(near(c.Second_Tool_Probe->position(), s.grip));
        press(c, c.Second_Tool_Probe->position());
        ASSERT_EQ(c.Stage, s.held);
        const uint64_t done = dragUntil(c, c.Second_Tool_Probe->position(),
                                        [](C& g) { return g.Tool_Probe->position(); }, s.held);
        ASSERT_NE(done, 0u);
        EXPECT_EQ(c.Stage, s.next);
        EXPECT_TRUE(near(c.Pump_Handle_P169->position(), s.rest));
        const std::string picture = "Tube_" + std::to_string(tube) + s.tube_state + "_QJ.png";
        EXPECT_EQ(c.Tubes_P169[tube]->picture(), picture);
        if (s.next == kDoneP169) {
          EXPECT_EQ(c.Busy_Flag, 1);
          if (tube == 3) completed_ = done;
        } else {
          EXPECT_EQ(c.Busy_Flag, 0);
          EXPECT_TRUE(near(hand(), s.hint));
        }
        lift(c, c.Tool_Probe->position());
      }
    }
  }

  // Chore 110 with the knife in the hand away from the roll.
  void knifeAway(C& c) {
    ASSERT_TRUE(waitFor(c, kWaitingP110, 2));
    press(c, c.Knife_P110->position());
    move(c, {150, 300});
  }
  void hoseAway(C& c) {
    ASSERT_TRUE(waitFor(c, kWaitingP169, 2));
    press(c, c.Pump_Hose_P169->position());
    move(c, {200, 300});
  }
  // The hose on the first tube, the pump waiting for its first stroke.
  void hoseOnTube(C& c) {
    hoseAway(c);
    move(c, c.Tubes_P169[1]->position() - Vec2(0, 100));
    ASSERT_EQ(c.Stage, kStroke1WaitingP169);
    lift(c, c.Tubes_P169[1]->position());
    ASSERT_TRUE(waitFor(c, kStroke1WaitingP169, 1));
  }
  void handleUpHalfway(C& c) {
    hoseOnTube(c);
    press(c, c.Second_Tool_Probe->position());
    move(c, {645, 300});  // the finger goes the wrong way
  }
  void handleDownHalfway(C& c) {
    hoseOnTube(c);
    press(c, c.Second_Tool_Probe->position());
    move(c, c.Tool_Probe->position());
    ASSERT_EQ(c.Stage, kStroke2WaitingP169);
    lift(c, c.Tool_Probe->position());
    press(c, c.Second_Tool_Probe->position());
    move(c, {645, 1000});
  }

  uint64_t completed_ = 0;
  bool panelStayed_ = true;
  int flashFrames_ = 0;

 private:
  PlaythroughTest& t_;
};

class SushiTubePlayTest : public PlaythroughTest, public Sushi_Steps {
 protected:
  SushiTubePlayTest() : Sushi_Steps(static_cast<PlaythroughTest&>(*this)) {}
  using Sushi_Steps::lift;
  using Sushi_Steps::move;
  using Sushi_Steps::press;
  using Sushi_Steps::waitFor;
};

struct Sound_Count {
  const char* file;
  int times;
};

struct Play_Case {
  int chore;
  void (Sushi_Steps::*play)(C&);  // the gesture script, from the opening to the completing event
  int waiting, last_stage;
  Node* (*tool)(C&);
  Vec2 tool_gone;
  Sound_Count sounds[8];
};

const Play_Case kCases[] = {
    {110, &Sushi_Steps::cutBothRolls, kWaitingP110, kKnifeLandedP110,
     [](C& c) -> Node* { return c.Knife_P110; }, kKnifeHome - Vec2(1000, 0),
     {{"button_touch.mp3", 8}, {"bubble_pop.mp3", 4}, {"cutfood_Quasp.mp3", 4}, {"ToolsBack.mp3", 4},
      {"ToolCome.mp3", 2}, {"tool_complete.mp3", 8}, {"cheer.mp3", 1}, {"air-pump.mp3", 0}}},
    {169, &Sushi_Steps::pumpThreeTubes, kWaitingP169, kDoneP169,
     [](C& c) -> Node* { return c.Pump_Hose_P169; }, kHoseHome + Vec2(1000, 0),
     {{"button_touch.mp3", 15}, {"air-pump.mp3", 12}, {"ToolsBack.mp3", 3}, {"ToolCome.mp3", 8},
      {"splash_on_water.mp3", 3}, {"tool_complete.mp3", 3}, {"cheer.mp3", 1}, {"cutfood_Quasp.mp3", 0}}},
};

const Play_Case& sushiCase(int chore) { return chore == 169 ? kCases[1] : kCases[0]; }

}  // namespace

void Play_Sushi_Tube(PlaythroughTest& t, C& c, Played& played) {
  const Play_Case& row = sushiCase(whichChores);
  Sushi_Steps steps(t);
  (steps.*row.play)(c);
  if (testing::Test::HasFatalFailure()) return;
  played.completed = steps.completed_;
  played.label_before = played.label_done = c.Percent_Label->text();
  EXPECT_EQ(c.Stage, row.last_stage);
  EXPECT_EQ(c.Busy_Flag, 1);
  // The rest of the way to the coin pop-up, still without the panel.
  for (int i = 0; i < 60; ++i) steps.step(c);
  EXPECT_TRUE(steps.panelStayed_);
}

void After_Sushi_Tube(PlaythroughTest& t, C& c) {
  const Play_Case& row = sushiCase(whichChores);
  for (const Sound_Count& s : row.sounds) EXPECT_EQ(t.timesPlayed(s.file), s.times) << s.file;
  EXPECT_TRUE(near(c.Progress_Back->position(), kPanelParked));
  EXPECT_EQ(c.Percent_Label->text(), "0%");
  EXPECT_TRUE(near(row.tool(c)->position(), row.tool_gone));
  if (row.chore == 110) {
    EXPECT_EQ(c.Roll_Count_P110, 3);
    EXPECT_FALSE(c.Sushi_Roll_P110->isVisible());
    for (int k = 1; k <= 6; ++k) {
      EXPECT_TRUE(c.Sushi_Pieces_P110[k]->isVisible()) << k;
      EXPECT_TRUE(near(c.Sushi_Pieces_P110[k]->position(), Piece_Pos_P110[k])) << k;
    }
  } else {
    EXPECT_EQ(c.Done_Count, 4);
    EXPECT_FALSE(c.Pump_Handle_P169->isVisible());
    EXPECT_FALSE(c.Pump_Base_P169->isVisible());
    for (int k = 1; k <= 3; ++k)
      EXPECT_LT(c.convertToNodeSpace(c.Tubes_P169[k]->parent()->convertToWorldSpace(c.Tubes_P169[k]->position())).y, 0)
          << "tube " << k << " has left";
  }

  // Touches on the tool's old places, the roll or the grip.
  for (Vec2 at : {kKnifeHome, kHoseHome, c.Tool_Probe->position(), c.Second_Tool_Probe->position()}) {
    if (!onTheScreen(at)) continue;  // parked off it
    t.press(at);
    t.move(c.Tool_Probe->position());
    t.lift(c.Tool_Probe->position());
  }
  t.frames(3 * 60);
  EXPECT_EQ(c.Stage, row.last_stage);
  EXPECT_TRUE(near(row.tool(c)->position(), row.tool_gone));
}

namespace {

// A carrying step let go before its goal: the tool (the grip, for a stroke) goes back where the step began in
// 0.5 s, the step's hint shows again and the same step can be taken again; earlier steps stay done.
struct Release_Case {
  const char* name;
  int chore;
  void (SushiTubePlayTest::*reach)(C&);  // into the held step, away from its goal
  int held, waiting;
  Node* (*carried)(C&);
  Vec2 home;
  Vec2 hint_from;
  Vec2 handle_back;  // the handle's resting place after a stroke's release; unused for the tools
};

void PrintTo(const Release_Case& c, std::ostream* out) { *out << c.name; }

const Release_Case kReleases[] = {
    {"Knife", 110, &SushiTubePlayTest::knifeAway, kHeldP110, kWaitingP110,
     [](C& c) -> Node* { return c.Knife_P110; }, kKnifeHome, kKnifeHint, {}},
    {"Hose", 169, &SushiTubePlayTest::hoseAway, kHeldP169, kWaitingP169,
     [](C& c) -> Node* { return c.Pump_Hose_P169; }, kHoseHome, kHoseHint, {}},
    {"UpStroke", 169, &SushiTubePlayTest::handleUpHalfway, kStroke1HeldP169, kStroke1WaitingP169,
     [](C& c) -> Node* { return c.Second_Tool_Probe; }, Tube_Pos_P169[1], kPullUpHint, {645, 578}},
    {"DownStroke", 169, &SushiTubePlayTest::handleDownHalfway, kStroke2HeldP169, kStroke2WaitingP169,
     [](C& c) -> Node* { return c.Second_Tool_Probe; }, Tube_Pos_P169[2], kPushDownHint, {645, 755}},
};

class SushiTubeReleaseTest : public SushiTubePlayTest, public testing::WithParamInterface<Release_Case> {};

TEST_P(SushiTubeReleaseTest, ReleaseBeforeTheGoalSendsItBackAndReArmsTheStep) {
  const Release_Case& row = GetParam();
  C* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  (this->*row.reach)(c);
  if (HasFatalFailure()) return;
  ASSERT_EQ(c.Stage, row.held);
  const int count = c.Done_Count;
  const std::string tube = row.chore == 169 ? c.Tubes_P169[1]->picture() : "";
  lift(c, {300, 300});
  EXPECT_EQ(c.Stage, row.waiting);
  EXPECT_EQ(c.Busy_Flag, 1);
  press(c, row.carried(c)->position());  // ignored while it flies back
  EXPECT_EQ(c.Stage, row.waiting);
  ASSERT_TRUE(waitFor(c, row.waiting, 0.6));
  EXPECT_TRUE(near(row.carried(c)->position(), row.home));
  EXPECT_TRUE(near(hand(), row.hint_from, 10));
  if (row.chore == 169 && row.held != kHeldP169) {
    EXPECT_TRUE(near(c.Pump_Handle_P169->position(), row.handle_back));
  }
  EXPECT_EQ(c.Done_Count, count);
  if (row.chore == 169) {
    EXPECT_EQ(c.Tubes_P169[1]->picture(), tube);
  } else {
    EXPECT_EQ(c.Knife_P110->opacity(), 255);
  }
  lift(c, {300, 300});
  press(c, row.carried(c)->position());
  EXPECT_EQ(c.Stage, row.held);
}

INSTANTIATE_TEST_SUITE_P(CarryingSteps, SushiTubeReleaseTest, testing::ValuesIn(kReleases),
                         [](const testing::TestParamInfo<Release_Case>& info) { return info.param.name; });

TEST_F(SushiTubePlayTest, KnifeTakesOnlyTheTapOfItsStep) {
  C* scene = open(110);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  ASSERT_TRUE(waitFor(c, kWaitingP110, 2));
  const Vec2 roll = c.Sushi_Roll_P110->position();
  press(c, roll);  // the roll is no tool
  lift(c, roll);
  EXPECT_EQ(c.Stage, kWaitingP110);
  EXPECT_EQ(c.Busy_Flag, 0);

  press(c, c.Knife_P110->position());
  move(c, c.Tool_Probe->position() - Vec2(0, 80));
  ASSERT_EQ(c.Stage, kKnifeLandedP110);
  lift(c, c.Tool_Probe->position());
  const int touches = timesPlayed("button_touch.mp3");
  for (int i = 0; i < 20; ++i) step(c);
  press(c, c.Knife_P110->position());  // in mid-jump
  lift(c, c.Knife_P110->position());
  EXPECT_EQ(c.Knife_P110->opacity(), 254);
  ASSERT_TRUE(waitFor(c, kKnifeLandedP110, 1));
  press(c, roll + Vec2(150, 0));  // beside the knife
  lift(c, roll + Vec2(150, 0));
  EXPECT_EQ(c.Busy_Flag, 0);
  EXPECT_EQ(c.Knife_P110->opacity(), 254);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), touches);

  press(c, c.Knife_P110->position());
  lift(c, c.Knife_P110->position());
  EXPECT_EQ(timesPlayed("button_touch.mp3"), touches + 1);
  for (int i = 0; i < 20; ++i) step(c);
  press(c, c.Knife_P110->position());  // in mid-cut
  move(c, c.Tool_Probe->position());
  lift(c, c.Knife_P110->position());
  EXPECT_EQ(timesPlayed("button_touch.mp3"), touches + 1);
  EXPECT_EQ(timesPlayed("cutfood_Quasp.mp3"), 1);
  EXPECT_EQ(c.Stage, kKnifeLandedP110);
  ASSERT_TRUE(waitFor(c, kWaitingP110, 2));  // the cut goes on as if alone
  EXPECT_EQ(c.Done_Count, 2);
  EXPECT_TRUE(c.Sushi_Pieces_P110[1]->isVisible());
  EXPECT_FALSE(c.Sushi_Pieces_P110[2]->isVisible());
}

TEST_F(SushiTubePlayTest, PumpTakesOnlyTheTouchOfItsStep) {
  C* scene = open(169);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  hoseOnTube(c);
  if (HasFatalFailure()) return;
  const int touches = timesPlayed("button_touch.mp3");
  press(c, kHoseHome);  // the hose is in the pump now
  lift(c, kHoseHome);
  press(c, Tube_Pos_P169[2]);  // the handle is down: a stroke starts at the bottom grip only
  lift(c, Tube_Pos_P169[2]);
  EXPECT_EQ(c.Stage, kStroke1WaitingP169);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), touches);

  press(c, Tube_Pos_P169[1]);
  move(c, Tube_Pos_P169[2]);
  ASSERT_EQ(c.Stage, kStroke2WaitingP169);
  lift(c, Tube_Pos_P169[2]);
  press(c, Tube_Pos_P169[1] - Vec2(0, 200));  // below the bottom grip, now that the handle is up
  lift(c, Tube_Pos_P169[1] - Vec2(0, 200));
  EXPECT_EQ(c.Stage, kStroke2WaitingP169);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), touches + 1);

  // Through the second stroke pair: the tube is full and falls; no touch is taken until the next one is in.
  for (int held : {kStroke2HeldP169, kStroke3HeldP169, kStroke4HeldP169}) {
    press(c, c.Second_Tool_Probe->position());
    ASSERT_EQ(c.Stage, held);
    move(c, c.Tool_Probe->position());
    lift(c, c.Tool_Probe->position());
  }
  ASSERT_EQ(c.Stage, kDoneP169);
  for (int i = 0; i < 70; ++i) step(c);
  press(c, c.Pump_Hose_P169->position());
  lift(c, c.Pump_Hose_P169->position());
  EXPECT_EQ(c.Stage, kDoneP169);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), touches + 4);
  ASSERT_TRUE(waitFor(c, kWaitingP169, 1.5));
  EXPECT_EQ(c.Done_Count, 2);
  EXPECT_TRUE(near(inScene(c, c.Tubes_P169[2]), {384, 548}));
}

TEST_F(SushiTubePlayTest, HandleKeepsToItsRailWhileTheGripFollowsTheFinger) {
  C* scene = open(169);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  hoseOnTube(c);
  if (HasFatalFailure()) return;
  press(c, c.Second_Tool_Probe->position());
  struct Point {
    Vec2 finger, handle;
  };
  const Point path[] = {{{400, 300}, {645, 578}}, {{300, 1000}, {645, 755}}, {{100, 650}, {645, 650}}};
  for (const Point& p : path) {
    move(c, p.finger);
    EXPECT_EQ(c.Stage, kStroke1HeldP169);
    EXPECT_TRUE(near(c.Pump_Handle_P169->position(), p.handle)) << p.finger.x << ", " << p.finger.y;
    EXPECT_TRUE(near(c.Second_Tool_Probe->position(), p.finger));
  }
  EXPECT_EQ(timesPlayed("air-pump.mp3"), 0);
  move(c, Tube_Pos_P169[2]);
  EXPECT_EQ(c.Stage, kStroke2WaitingP169);
  EXPECT_EQ(timesPlayed("air-pump.mp3"), 1);
}

}  // namespace
