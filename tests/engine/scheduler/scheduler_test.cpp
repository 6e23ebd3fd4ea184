/*
 * Checks in which frame, and in what order, scheduled callbacks and per-frame updates run. The
 * driver advances the shared director frame by frame; callbacks note the frame index or a label,
 * and the tests compare the whole list. Timers belong to a target and a key, and many tests change
 * them from inside a running callback, where the scheduler must cope with its own entries being
 * replaced or removed. The director is reset around each test, because its scheduler and frame
 * count are shared by all of them.
 */
#include "engine/scheduler/scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/driver.h"
#include "tests/support/log_count.h"

namespace eng {
namespace {

class SchedulerTest : public ::testing::Test {
 protected:
  // The reset also takes the frame index back to 0, which the absolute frame numbers expected
  // below rely on.
  void SetUp() override { Director::instance().reset(); }
  void TearDown() override { Director::instance().reset(); }

  // The frames in which the callback ran.
  std::vector<uint64_t> fires;
  // The callback appends to the fixture's list, so tests that use it for several rounds clear
  // `fires` in between.
  TimerCallback record() {
    return [this](float) { fires.push_back(Director::instance().frameIndex()); };
  }
  Driver driver;
};

struct TimingCase {
  const char* name;
  // Seconds between runs; 0 means once per frame.
  float interval;
  // Runs after the first one, so 3 gives four runs and 0 gives one.
  unsigned repeat;
  // Seconds before the first run, in place of the first interval and not added to it: interval 0.1
  // with delay 0.5 first runs at frame 30, then at 36.
  float delay;
  int frames;
  // A frame is listed once per run. At interval 0.01, frame 1 (0.0167 s) has room for one run,
  // frame 2 (0.0333 s) for three in total, so it runs twice, and frame 6 (0.1 s) brings the total
  // to ten.
  std::vector<uint64_t> expected;
};

// Scheduled at frame 0; frame n has elapsed time n / 60.
const TimingCase kTimingCases[] = {
    {"every frame starts the next frame", 0, kRepeatForever, 0, 4, {1, 2, 3, 4}},
    {"every frame runs repeat plus one times", 0, 3, 0, 10, {1, 2, 3, 4}},
    {"every frame waits for its delay", 0, 1, 0.25f, 30, {15, 16}},
    {"interval without delay waits one interval", 0.1f, 2, 0, 60, {6, 12, 18}},
    {"delay replaces the first interval", 0.1f, 2, 0.5f, 60, {30, 36, 42}},
    {"once after a delay", 0, 0, 0.6f, 60, {36}},
    {"once without delay is the next frame", 0, 0, 0, 5, {1}},
    {"forever keeps going", 0.05f, kRepeatForever, 0, 12, {3, 6, 9, 12}},
    {"interval shorter than a frame catches up", 0.01f, kRepeatForever, 0, 6, {1, 2, 2, 3, 3, 4, 5, 5, 6, 6}},
    {"negative times read as zero", -1, 1, -5, 5, {1, 2}},
};

TEST_F(SchedulerTest, RepeatCountsRunsNotDuration) {
  for (const TimingCase& c : kTimingCases) {
    SCOPED_TRACE(c.name);
    // Puts the frame index back to 0 for each row, as the expected frames are counted from there.
    Director::instance().reset();
    fires.clear();
    RefPtr<Node> node = Node::create();
    node->schedule(record(), "t", c.interval, c.repeat, c.delay);
    driver.advance(c.frames);
    EXPECT_EQ(fires, c.expected);
  }
}

TEST_F(SchedulerTest, FloatIntervalsDoNotDriftOverLongRuns) {
  RefPtr<Node> node = Node::create();
  // 999 repeats make 1000 runs six frames apart, so the last is due at frame 6000 and the 600th,
  // at index 599, at frame 3600. Adding a rounded 0.1 to a running float would slowly shift them.
  node->schedule(record(), "t", 0.1f, 999, 0);
  driver.advance(6000);
  ASSERT_EQ(fires.size(), 1000u);
  EXPECT_EQ(fires.back(), 6000u);
  EXPECT_EQ(fires[599], 3600u);
  EXPECT_FALSE(node->isScheduled("t"));
}

TEST_F(SchedulerTest, TimerStartedInsideAFrameCountsFromThatFrame) {
  RefPtr<Node> node = Node::create();
  std::vector<uint64_t> inner, every;
  node->scheduleOnce(
      [&](float) {
        // The outer timer runs in frame 6, so this one is due 0.1 s later in frame 12, and the
        // every-frame one below starts in frame 7, not in the frame that scheduled it.
        node->scheduleOnce([&](float) { inner.push_back(driver.frame()); }, 0.1f, "inner");
        node->schedule([&](float) { every.push_back(driver.frame()); }, "every", 0, 1, 0);
      },
      0.1f, "outer");
  driver.advance(20);
  EXPECT_EQ(inner, (std::vector<uint64_t>{12}));
  EXPECT_EQ(every, (std::vector<uint64_t>{7, 8}));
}

TEST_F(SchedulerTest, CallbackCanUnscheduleItself) {
  RefPtr<Node> node = Node::create();
  int runs = 0;
  node->schedule([&](float) {
    // Without this the timer would run ten times in the 60 frames.
    if (++runs == 3) node->unschedule("t");
  }, "t", 0.1f);
  driver.advance(60);
  EXPECT_EQ(runs, 3);
  EXPECT_FALSE(node->isScheduled("t"));
}

TEST_F(SchedulerTest, CallbackReschedulingItselfRestartsItsTiming) {
  RefPtr<Node> node = Node::create();
  // Captures by value: the lambda that is running is replaced while it runs.
  Node* raw = node.get();
  std::vector<uint64_t>* out = &fires;
  std::function<void(float)> slow = [out](float) { out->push_back(Director::instance().frameIndex()); };
  raw->schedule([raw, out, slow](float) {
    out->push_back(Director::instance().frameIndex());
    // Replaces the timer whose callback is running, so it comes last. The new interval counts from
    // this frame: 6 + 30 = 36, then 66.
    raw->schedule(slow, "t", 0.5f);
  }, "t", 0.1f);
  driver.advance(70);
  EXPECT_EQ(fires, (std::vector<uint64_t>{6, 36, 66}));
}

TEST_F(SchedulerTest, FinalRunMayScheduleTheSameKeyAgain) {
  RefPtr<Node> node = Node::create();
  Node* raw = node.get();
  int runs = 0;
  std::function<void(float)> again;
  again = [&, raw](float) {
    // A one-shot timer is on its final run here. Clearing it away afterwards must not take the new
    // timer under the same key with it, or the count would stop at 1.
    if (++runs < 3) raw->scheduleOnce(again, 0.1f, "t");
  };
  raw->scheduleOnce(again, 0.1f, "t");
  driver.advance(60);
  EXPECT_EQ(runs, 3);
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesIt) {
  RefPtr<Node> node = Node::create();
  int first = 0;
  node->schedule([&](float) { ++first; }, "t", 0.1f);
  driver.advance(3);
  // Scheduled in frame 3, so it is due in frame 9. The timer it replaces would have run in frame
  // 6, which is why `first` must stay 0.
  node->schedule(record(), "t", 0.1f, 0, 0);
  driver.advance(30);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(fires, (std::vector<uint64_t>{9}));
}

TEST_F(SchedulerTest, UnschedulingWhatIsNotScheduledDoesNothing) {
  RefPtr<Node> node = Node::create();
  node->schedule(record(), "kept", 0, kRepeatForever, 0);
  node->unschedule("missing");
  RefPtr<Node> other = Node::create();
  // The key is the same but the target is not, so the first node's timer must survive this and the
  // call below.
  other->unschedule("kept");
  other->unscheduleAllCallbacks();
  driver.advance(2);
  EXPECT_EQ(fires.size(), 2u);
}

TEST_F(SchedulerTest, UnscheduleAllOfATargetFromInsideACallback) {
  RefPtr<Node> node = Node::create();
  RefPtr<Node> other = Node::create();
  std::vector<std::string> log;
  // Ends "b" too, which is due later in the same frame: it must be skipped at once, not from the
  // next frame on. The other node's "c" runs in both frames.
  node->schedule([&](float) { log.push_back("a"); node->unscheduleAllCallbacks(); }, "a", 0, kRepeatForever, 0);
  node->schedule([&](float) { log.push_back("b"); }, "b", 0, kRepeatForever, 0);
  other->schedule([&](float) { log.push_back("c"); }, "c", 0, kRepeatForever, 0);
  driver.advance(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "c"}));
}

struct Updater : Node {
  // Autoreleased: the pool's reference goes at the end of the next frame.
  static Updater* make(std::vector<std::string>& log, const std::string& label) {
    auto* node = createAutoreleased<Updater>();
    node->log = &log;
    node->label = label;
    return node;
  }
  // Points at a vector owned by the test, which has to outlive the node's last update.
  std::vector<std::string>* log = nullptr;
  std::string label;
  void update(float) override { log->push_back(label); }
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistrationThenTimers) {
  std::vector<std::string> log;
  std::vector<RefPtr<Updater>> nodes;
  const std::pair<const char*, int> order[] = {{"a", 1}, {"b", -1}, {"c", 1}, {"d", 0}};
  for (auto [label, priority] : order) {
    // Held by a reference at once, since the pool's own goes at the end of the frame run below.
    RefPtr<Updater> n = Updater::make(log, label);
    n->scheduleUpdate(priority);
    nodes.push_back(n);
  }
  // Added in the order t1, t2, and they run in that order after all updates: the priority of their
  // nodes' updates has no say in it.
  nodes[0]->schedule([&](float) { log.push_back("t1"); }, "t1");
  nodes[1]->schedule([&](float) { log.push_back("t2"); }, "t2");
  driver.advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "d", "a", "c", "t1", "t2"}));
  log.clear();
  // Only the update goes; this node's timer "t2" still runs in the next frame.
  nodes[1]->unscheduleUpdate();
  nodes[2]->scheduleUpdate(-5);  // a new priority moves it
  driver.advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"c", "d", "a", "t1", "t2"}));
}

TEST_F(SchedulerTest, PauseFreezesTimersAndUpdatesWhereTheyStand) {
  std::vector<std::string> log;
  RefPtr<Updater> node = Updater::make(log, "u");
  node->scheduleUpdate();
  // Due after 30 running frames. Ten pass before the pause and 100 during it, so 20 remain after
  // the resume and it runs in frame 130.
  node->schedule(record(), "t", 0.5f);
  driver.advance(10);
  node->pause();
  node->schedule([&](float) { log.push_back("late"); }, "late");  // scheduled while paused: paused too
  log.clear();
  driver.advance(100);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(fires.empty());
  node->resume();
  // One frame short of the 20 that remain, so an early run would be noticed.
  driver.advance(19);
  EXPECT_TRUE(fires.empty());
  driver.advance(1);
  EXPECT_EQ(fires, (std::vector<uint64_t>{130}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "late"), 20);
  EXPECT_EQ(std::count(log.begin(), log.end(), "u"), 20);  // the per-frame update resumes too
}

// What a test reads as the work still due on a node: its timers by key in scheduling order, gone once run out.
TEST_F(SchedulerTest, TimerKeysListATargetsTimersStillToRun) {
  Scheduler& s = Director::instance().scheduler();
  // Used only for its address: a target is told apart by its pointer and need not be a node.
  int other = 0;
  s.schedule(record(), this, "tick", 0, kRepeatForever, 0, false);
  // Due in frame 6, so it has run out and left the list by the time seven frames have passed.
  s.schedule(record(), this, "once", 0, 0, 0.1f, false);
  s.schedule(record(), &other, "elsewhere", 0, kRepeatForever, 0, false);
  s.schedule(record(), this, "paused", 0, kRepeatForever, 0, true);
  EXPECT_EQ(s.timerKeys(this), (std::vector<std::string>{"tick", "once", "paused"}));
  driver.advance(7);
  s.unschedule("tick", this);
  EXPECT_EQ(s.timerKeys(this), std::vector<std::string>{"paused"});
  EXPECT_EQ(s.timerKeys(&fires), std::vector<std::string>{});
  // Every target's, with the frame each was last scheduled in: a key scheduled again starts anew.
  s.schedule(record(), &other, "elsewhere", 0, 2, 0, false);
  const std::vector<Scheduler::TimerInfo> all = s.timers();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].target, this);
  EXPECT_EQ(all[0].key, "paused");
  EXPECT_EQ(all[0].startFrame, 0u);
  EXPECT_TRUE(all[0].repeats);
  EXPECT_TRUE(all[0].paused);
  EXPECT_EQ(all[1].target, &other);
  EXPECT_EQ(all[1].startFrame, 7u);
  EXPECT_TRUE(all[1].repeats);
  EXPECT_FALSE(all[1].paused);
  s.schedule(record(), &other, "elsewhere", 0, 0, 0.5f, false);
  EXPECT_FALSE(s.timers()[1].repeats);
}

TEST_F(SchedulerTest, NodeReleasedWithoutCleanupLeavesNoTimer) {
  RefPtr<Node> parent = Node::create();
  int runs = 0;
  {
    Node* child = Node::create();
    parent->addChild(child);
    // Holds the child by a bare pointer, so a run after the child is freed would read dead memory.
    child->schedule([&runs, child](float) { runs += child->tag(); }, "t");
    // False skips the cleanup, so the timer is still registered when the node leaves its parent
    // and has to go when the node itself is destroyed.
    child->removeFromParent(false);
  }
  driver.advance(3);  // the pool drains the child in frame 1; its timer must not run after
  EXPECT_EQ(Director::instance().scheduler().timerCount(), 0);
}

// A node's per-frame update goes with its timers; left behind, it would be called on the node once it is freed.
TEST_F(SchedulerTest, UnschedulingAllOfANodeEndsItsUpdateToo) {
  std::vector<std::string> log;
  RefPtr<Updater> node = Updater::make(log, "u");
  node->scheduleUpdate();
  node->schedule(record(), "t");
  driver.advance(2);
  node->unscheduleAllCallbacks();
  log.clear();
  fires.clear();
  driver.advance(3);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(fires.empty());
  EXPECT_FALSE(Director::instance().scheduler().isUpdateScheduled(node.get()));

  Updater* loose = Updater::make(log, "loose");  // only the pool holds it
  loose->scheduleUpdate();
  driver.advance(1);
  // The pool has dropped the last reference by now, so the pointer serves only as the identity to
  // look up.
  EXPECT_FALSE(Director::instance().scheduler().isUpdateScheduled(loose));
  driver.advance(2);
  // One entry, from the single frame in which the node was still alive.
  EXPECT_EQ(log, std::vector<std::string>{"loose"});
}

TEST_F(SchedulerTest, UpdateRegisteredDuringAFrameFirstRunsInTheNext) {
  std::vector<std::string> log;
  RefPtr<Updater> node = Updater::make(log, "u");
  Director::instance().performFunctionInMainThread([&] { node->scheduleUpdate(); });  // frame 1, before updates
  driver.advance(1);
  // Although it was registered before this frame's updates ran, the update waits for the next
  // frame, as a new timer does.
  EXPECT_TRUE(log.empty());
  driver.advance(1);
  EXPECT_EQ(log, std::vector<std::string>{"u"});
}

// Read as 0, an infinite interval would run every frame; an infinite delay, at once.
TEST_F(SchedulerTest, NonFiniteIntervalOrDelayIsRefusedAndLeavesTheKeyAsItWas) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const struct {
    float interval, delay;
  } cases[] = {{inf, 0}, {-inf, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {0.1f, inf}};
  Log_Count refusals("scheduler");
  RefPtr<Node> node = Node::create();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interval << " " << c.delay);
    refusals.restart();
    fires.clear();
    // A valid timer that runs once, 30 frames on. The refused call below must neither remove it
    // nor restart its timing.
    node->schedule(record(), "t", 0.5f, 0);
    // The director is not reset between rows, so the frame index keeps growing and the expected
    // frame is counted from here.
    uint64_t start = Director::instance().frameIndex();
    node->schedule(record(), "t", c.interval, kRepeatForever, c.delay);
    EXPECT_EQ(refusals.lines(), 1);
    EXPECT_TRUE(node->isScheduled("t"));
    // Forty frames reach past the one run due and leave ten more in which a wrongly accepted
    // repeating timer would add entries.
    driver.advance(40);
    EXPECT_EQ(fires, std::vector<uint64_t>{start + 30});
  }
}

}  // namespace
}  // namespace eng
