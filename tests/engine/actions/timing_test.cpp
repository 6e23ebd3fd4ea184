// When steps happen: time 0 in the start frame, steps placed by the sum of what comes before, no drift.
#include <climits>

#include "tests/engine/actions/frame_driver.h"

namespace eng::testing_actions {
namespace {

using TimingTest = ActionsTest;

// A step due at t fires in the first frame whose elapsed time reaches t: frame round(t * 60) after the start.
struct SequenceCase {
  const char* name;
  // Delays in seconds, one per step, not times since the start.
  std::vector<float> steps;       // delays, each followed by a marker call-back
  // Holds running totals rather than single lengths: delays 0.1, 0.2 and 0.3 sum to 0.1, 0.3 and
  // 0.6 s, so the marks belong at frames 6, 18 and 36.
  std::vector<uint64_t> marksAt;  // frames after the start frame
};

TEST_F(TimingTest, SequenceStepsLandOnTheSumOfTheirDurations) {
  const SequenceCase cases[] = {
      {"delay then move ends at 1.5 s", {0.5f, 1.0f}, {30, 90}},
      {"thirty-six frames reach 0.6 s", {0.6f}, {36}},
      {"tenths add up", {0.1f, 0.2f, 0.3f}, {6, 18, 36}},
      {"sevenths and thirds", {0.7f, 0.3f}, {42, 60}},
      {"twelve twentieths", std::vector<float>(12, 0.05f), {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36}},
      {"one frame each", std::vector<float>(4, kStep), {1, 2, 3, 4}},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<Node> node = Node::create();
    CallLog log;
    std::vector<Action*> steps;
    // A marker follows each timed step, so mark i shows when step i ended and step i + 1 began.
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      // Odd steps move instead of wait: every timed kind is placed the same way.
      steps.push_back(i % 2 ? static_cast<Action*>(MoveBy::create(c.steps[i], {10, 0}))
                            : static_cast<Action*>(DelayTime::create(c.steps[i])));
      steps.push_back(log.mark(std::to_string(i)));
    }
    // Read before runAction so that the frame in which the action is run counts as frame 0.
    uint64_t start = now();
    node->runAction(Sequence::create(steps));
    // Two frames more than needed, so that a surplus mark or an action that will not finish shows
    // up in the checks below.
    frames(static_cast<int>(c.marksAt.back()) + 2);
    // Has to stop the test on a mismatch, because the loop below indexes log.calls by the
    // positions of marksAt.
    ASSERT_EQ(log.calls.size(), c.marksAt.size());
    for (std::size_t i = 0; i < c.marksAt.size(); ++i)
      EXPECT_EQ(log.calls[i].second - start, c.marksAt[i]) << "step " << i;
    EXPECT_EQ(node->numberOfRunningActions(), 0);
  }
}

// The move is due at 0.5 + 1.0 = 1.5 s, which is frame 90. After 89 frames it must still be
// running and short of its target; one more frame must both end it and put the node exactly on the
// target.
TEST_F(TimingTest, MoveEndsExactlyInTheFrameItsDurationIsReached) {
  RefPtr<Node> node = Node::create();
  node->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(1.0f, {300, 200})));
  frames(89);
  EXPECT_EQ(node->numberOfRunningActions(), 1);
  EXPECT_NE(node->position(), Vec2(300, 200));
  frames(1);
  EXPECT_EQ(node->numberOfRunningActions(), 0);
  EXPECT_EQ(node->position(), Vec2(300, 200));
}

// Steps whose float value falls short of the nominal one (1/50 s) still reach a due time in the nominal frame.
TEST_F(TimingTest, StepsThatRoundDownStillReachTheirDueTime) {
  // As a float, 1/50 is a little under 0.02, so fifty of them sum to about 0.99999998 s and a
  // plain comparison with 1.0 would need a 51st frame.
  const float shortStep = 1.0f / 50;
  // Guards the premise of the test. The product is taken in double, because in float it would
  // round up to 1 and hide the shortfall.
  ASSERT_LT(50.0 * shortStep, 1.0);
  RefPtr<Node> node = Node::create();
  node->runAction(MoveBy::create(1.0f, {100, 0}));
  for (int i = 0; i < 50; ++i) frame({}, shortStep);
  EXPECT_EQ(node->numberOfRunningActions(), 0);
  EXPECT_EQ(node->position(), Vec2(100, 0));
}

// A run of 0.1 s takes 6 frames, so 1000 runs take 6000. A small error carried from run to run
// would push later ticks into a neighbouring frame, which is why each tick is checked and not just
// the last.
TEST_F(TimingTest, RepeatedStepsDoNotDriftOverLongRuns) {
  RefPtr<Node> node = Node::create();
  CallLog log;
  uint64_t start = now();
  node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), log.mark("tick")), 1000));
  frames(6001);
  ASSERT_EQ(log.calls.size(), 1000u);
  // Tick 0 is due at frame 6 and tick 999 at frame 6000. The assert stops at the first wrong tick,
  // as the ones after it would probably be wrong as well.
  for (std::size_t i = 0; i < log.calls.size(); ++i) ASSERT_EQ(log.calls[i].second - start, 6 * (i + 1)) << i;
}

// Wherever in a frame an action is run, its time-0 steps happen in that frame and its later steps count from it.
TEST_F(TimingTest, LeadingInstantStepsFireInTheFrameTheActionIsRun) {
  enum class When { DuringInput, AfterActions, InsideAnotherAction };
  const struct {
    const char* name;
    When when;
  } cases[] = {{"from a touch", When::DuringInput},
               {"from a timer after the actions", When::AfterActions},
               {"from a call-back of another action", When::InsideAnotherAction}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<Node> node = Node::create();
    // Starts hidden so that Show has a visible effect for the check to find.
    node->setVisible(false);
    CallLog log;
    bool shownRightAway = false;
    uint64_t start = 0;
    auto run = [&] {
      // Read inside the lambda, because in the call-back case it runs a frame later than the code
      // that schedules it.
      start = currentFrame().frame;
      node->runAction(Sequence::create(log.mark("first"), Show::create(), Place::create({5, 6}),
                                       DelayTime::create(0.1f), log.mark("later")));
      // Sampled straight after runAction returns, which proves that the leading steps happen
      // within the call itself and not merely later in the same frame.
      shownRightAway = node->isVisible() && node->position() == Vec2(5, 6);
    };
    switch (c.when) {
      case When::DuringInput: frame(run); break;
      case When::AfterActions: run(); break;
      case When::InsideAnotherAction:
        // The one-frame delay makes run fire in the first of the ten frames stepped below, which
        // leaves enough of them for its own mark 6 frames later.
        node->runAction(Sequence::create(DelayTime::create(kStep), CallFunc::create(run)));
        break;
    }
    frames(10);
    EXPECT_TRUE(shownRightAway);
    EXPECT_EQ(log.frameOf("first"), start);
    EXPECT_EQ(log.frameOf("later"), start + 6);
  }
}

// The outer delay of 0.05 s ends at frame 3, where its call-back runs a second action on the same
// node while actions are being updated. That action's first mark lands in frame 3 too, and its own
// 0.05 s ends at frame 3 + 3 = 6.
TEST_F(TimingTest, ActionRunFromInsideTheUpdateCountsFromThatFrame) {
  RefPtr<Node> node = Node::create();
  CallLog log;
  uint64_t start = now();
  node->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
    node->runAction(Sequence::create(log.mark("started"), DelayTime::create(0.05f), log.mark("after")));
  })));
  frames(10);
  EXPECT_EQ(log.frameOf("started"), start + 3);
  EXPECT_EQ(log.frameOf("after"), start + 6);
}

TEST_F(TimingTest, ZeroDurationStepsCompleteInOrderInTheFrameTheyAreReached) {
  RefPtr<Node> node = Node::create();
  CallLog log;
  std::vector<std::string> seen;
  auto check = [&](const char* label) {
    // The label is captured by value since it is a parameter of check and is gone when the
    // call-back runs; node and seen outlive the action and are captured by reference.
    return CallFunc::create([&, label] {
      seen.push_back(std::string(label) + " x=" + std::to_string(static_cast<int>(node->position().x)) +
                     " o=" + std::to_string(node->opacity()) + " v=" + std::to_string(node->isVisible()));
    });
  };
  uint64_t start = now();
  node->runAction(Sequence::create(
      check("a"), Place::create({10, 0}), check("b"), FadeTo::create(0, 40), MoveTo::create(0, {20, 0}), check("c"),
      DelayTime::create(0.1f), Hide::create(), check("d"), MoveBy::create(0, {5, 0}), FadeTo::create(0, 254),
      check("e"), log.mark("end")));
  // No frame has been stepped yet: runAction alone carries out everything up to the first real
  // delay, including the fade and the move of zero length.
  EXPECT_EQ(seen, (std::vector<std::string>{"a x=0 o=255 v=1", "b x=10 o=255 v=1", "c x=20 o=40 v=1"}));
  frames(5);
  // The delay of 0.1 s ends at frame 6, so after five frames nothing further may have happened.
  EXPECT_EQ(seen.size(), 3u);
  frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a x=0 o=255 v=1", "b x=10 o=255 v=1", "c x=20 o=40 v=1",
                                            "d x=20 o=40 v=0", "e x=25 o=254 v=0"}));
  EXPECT_EQ(log.frameOf("end"), start + 6);
}

TEST_F(TimingTest, ActionsRunInTheOrderTheyWereStartedAcrossNodes) {
  RefPtr<Node> a = Node::create();
  RefPtr<Node> b = Node::create();
  CallLog log;
  b->runAction(Sequence::create(DelayTime::create(0.1f), log.mark("b1")));
  a->runAction(Sequence::create(DelayTime::create(0.1f), log.mark("a1")));
  b->runAction(Sequence::create(DelayTime::create(0.1f), log.mark("b2")));
  frame();
  // Started one frame later with a delay one frame shorter, so it falls due together with the
  // other three.
  a->runAction(Sequence::create(DelayTime::create(0.1f - kStep), log.mark("a2")));
  frames(6);
  // The order follows the starts across both nodes. Grouping by node would give b1, b2, a1, a2
  // instead.
  EXPECT_EQ(log.labels(), (std::vector<std::string>{"b1", "a1", "b2", "a2"}));
  // All four marks must share a frame; otherwise the order above could come from different due
  // times.
  EXPECT_EQ(log.calls.front().second, log.calls.back().second);
}

// The longest member lasts 1.0 s, so the step after the spawn is due at frame 60, although the
// move ends at 30 and the nested sequence at 15.
TEST_F(TimingTest, SpawnLastsAsLongAsItsLongestMemberAndFiresCallbacksAtItsStart) {
  RefPtr<Node> node = Node::create();
  CallLog log;
  uint64_t start = now();
  node->runAction(Sequence::create(
      Spawn::create(MoveBy::create(0.5f, {30, 0}), log.mark("inside"), DelayTime::create(1.0f),
                    Sequence::create(DelayTime::create(0.25f), log.mark("quarter"))),
      log.mark("after")));
  // Checked before any frame is stepped, as a call-back in a leading spawn is a time-0 step.
  EXPECT_EQ(log.frameOf("inside"), start);
  frames(61);
  EXPECT_EQ(log.frameOf("quarter"), start + 15);
  EXPECT_EQ(log.frameOf("after"), start + 60);
  EXPECT_EQ(node->position(), Vec2(30, 0));
}

// Both entries are the same object, yet each must add its own 10 units: the result is 20, and 10
// would mean one was lost.
TEST_F(TimingTest, SpawnOfTheSameActionTwiceRunsBoth) {
  RefPtr<Node> node = Node::create();
  MoveBy* move = MoveBy::create(0.1f, {10, 0});
  node->runAction(Spawn::create(move, move));
  frames(6);
  EXPECT_EQ(node->position(), Vec2(20, 0));
}

// A repeat counts its runs: each run restarts the inner action, and the count alone decides the end.
TEST_F(TimingTest, RepeatCountsRunsNotDuration) {
  const struct {
    const char* name;
    unsigned times;
    float delay;     // each run: wait, then mark
    int frames;      // frames to step
    // With four billion runs, 600 frames are 10 s, and 10 / 0.5 gives 20 marks.
    std::size_t marks;
    // Whether the action is still running once the frames have been stepped.
    bool running;
  } cases[] = {
      {"three runs", 3, 0.1f, 30, 3, false},
      {"no runs", 0, 0.1f, 10, 0, false},
      {"instant runs all in one frame", 5, 0, 0, 5, false},
      {"four billion runs keep going", UINT_MAX, 0.5f, 600, 20, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<Node> node = Node::create();
    CallLog log;
    // A zero delay uses the bare mark, so the repeated action is truly instant. All five runs then
    // happen inside runAction, with no frame stepped.
    Action* run = c.delay > 0 ? static_cast<Action*>(Sequence::create(DelayTime::create(c.delay), log.mark("run")))
                              : static_cast<Action*>(log.mark("run"));
    Repeat* repeat = Repeat::create(run, c.times);
    node->runAction(repeat);
    frames(c.frames);
    EXPECT_EQ(log.calls.size(), c.marks);
    EXPECT_EQ(node->numberOfRunningActions(), c.running ? 1 : 0);
    // The four-billion case is still running here, so it is stopped before its log goes out of
    // scope.
    node->stopAllActions();
  }
}

TEST_F(TimingTest, RepeatOfFourBillionRunsIsPlacedInASequenceWithoutOverflow) {
  RefPtr<Node> node = Node::create();
  Repeat* repeat = Repeat::create(DelayTime::create(2.0f), UINT_MAX);
  // The total is 8589934590 s. A 32-bit product would wrap and a float would round it to
  // 8589934592, so the duration has to be worked out and kept in double.
  EXPECT_DOUBLE_EQ(repeat->duration(), 2.0 * UINT_MAX);
  CallLog log;
  node->runAction(Sequence::create(DelayTime::create(0.5f), repeat, log.mark("never")));
  frames(600);
  // 600 frames are 10 s; less the leading 0.5 s that leaves 9.5 s, enough for four full runs of 2
  // s.
  EXPECT_EQ(repeat->completedRuns(), 4u);
  EXPECT_TRUE(log.calls.empty());
}

// An instant action takes no time, so repeating it until time runs out would never return. The
// endless repeat does one run per step, and the counted one at most kMaxRunsPerStep.
TEST_F(TimingTest, InstantRepeatsNeverHangAFrame) {
  RefPtr<Node> node = Node::create();
  int endless = 0;
  int huge = 0;
  node->runAction(RepeatForever::create(CallFunc::create([&] { ++endless; })));
  node->runAction(Repeat::create(CallFunc::create([&] { ++huge; }), UINT_MAX));
  // runAction already performs the first step, so the counts after three frames are four times
  // these.
  EXPECT_EQ(endless, 1);
  EXPECT_EQ(huge, static_cast<int>(Repeat::kMaxRunsPerStep));
  frames(3);
  EXPECT_EQ(endless, 4);  // once a frame
  EXPECT_EQ(huge, static_cast<int>(4 * Repeat::kMaxRunsPerStep));
}

// Every run must start from where the last one ended: five moves of 10 reach 50 and two of 7 reach
// 14. Reusing the first start position would leave the nodes at 10 and 7.
TEST_F(TimingTest, RepeatAndDoubledSequenceStepRestartTheInnerAction) {
  RefPtr<Node> repeated = Node::create();
  RefPtr<Node> doubled = Node::create();
  repeated->runAction(Repeat::create(MoveBy::create(0.1f, {10, 0}), 5));
  MoveBy* step = MoveBy::create(0.1f, {0, 7});
  doubled->runAction(Sequence::create(step, step));
  frames(30);
  EXPECT_EQ(repeated->position(), Vec2(50, 0));
  EXPECT_EQ(doubled->position(), Vec2(0, 14));
}

TEST_F(TimingTest, RepeatForeverKeepsItsPace) {
  RefPtr<Node> node = Node::create();
  CallLog log;
  uint64_t start = now();
  node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.2f), log.mark("tick"))));
  frames(60 * 60 * 10);  // ten minutes of frames
  // A tick every 12 frames gives 36000 / 12 = 3000. The last is due in the very last frame
  // stepped, so being one frame late would already lose it.
  ASSERT_EQ(log.calls.size(), 3000u);
  EXPECT_EQ(log.calls.back().second - start, 36000u);
}

}  // namespace
}  // namespace eng::testing_actions
