/*
 * Steps the director singleton through frames and checks what a frame does, in which order, and
 * what outlives a scene switch, a pause, a stopped loop, the end of the game and a reset. All
 * tests but the last share a fixture that resets the director before and after each one. Small
 * scene, node and ref types write their enter, exit, update and destruction into a log, so that
 * steps of the loop and the freeing of objects show in one sequence. Timer expectations rest on a
 * step of 1/60 s: a 0.5 s timer is due after 30 counted frames.
 */
#include "engine/director/director.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/director/view.h"
#include "engine/events/event_listener.h"
#include "engine/resources/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/testing/driver.h"
#include "engine/testing/recorder.h"
#include "tests/support/log_count.h"

namespace eng {
namespace {

using Log = std::vector<std::string>;

// A scene that logs its enter and exit under its label; with a null log it stays silent. The log
// is only pointed to, and since the exit still writes to it, it must outlive the scene.
struct LogScene : Scene {
  Log* log = nullptr;
  std::string label;
  static LogScene* make(Log* log, const std::string& label) {
    auto* s = createAutoreleased<LogScene>();
    s->log = log;
    s->label = label;
    // The recorder's scene events carry the class name, so the label lets a test tell from the
    // trace which scene was entered.
    s->setClassName(label);
    return s;
  }
  void onEnter() override {
    Scene::onEnter();
    if (log) log->push_back(label + " enter");
  }
  void onExit() override {
    Scene::onExit();
    if (log) log->push_back(label + " exit");
  }
};

// A node that reports its own destruction. The destructor writes through `destroyed` without a
// null check, so the pointer must be set and the flag must outlive the node; `log` may stay null,
// and then updates go unrecorded.
struct Flagged : Node {
  bool* destroyed = nullptr;
  std::vector<std::string>* log = nullptr;
  static Flagged* make(bool* destroyed, Log* log = nullptr) {
    auto* n = createAutoreleased<Flagged>();
    n->destroyed = destroyed;
    n->log = log;
    return n;
  }
  ~Flagged() override {
    *destroyed = true;
    if (log) log->push_back("destroyed");
  }
  void update(float) override {
    if (log) log->push_back("update");
  }
};

// Marks the moment its last reference goes. Handed to the autorelease pool with no other owner, it
// shows where in a frame the pool is drained. `log` must be set before that, as the destructor
// uses it unchecked.
struct Tracker : Ref {
  Log* log = nullptr;
  ~Tracker() override { log->push_back("drain"); }
};

class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override { Director::instance().reset(); }
  // The fixture's `log` still exists here, so scenes and nodes freed by this reset can write to
  // it. Locals of the test body are already gone, so a node pointing at one must be freed before
  // the body returns.
  void TearDown() override { Director::instance().reset(); }

  Director& director = Director::instance();
  Driver driver;
  Log log;
};

// Each step of one frame leaves an entry in the log, and the comparison at the end fixes their
// order: input, queued functions, updates, timers, scene switch, pool drain, drawing.
TEST_F(DirectorTest, FrameRunsItsStepsInOrder) {
  bool destroyed = false;
  LogScene* first = LogScene::make(&log, "First");
  director.runWithScene(first);
  Flagged* node = Flagged::make(&destroyed, &log);
  first->addChild(node);
  node->scheduleUpdate();
  auto* touch = EventListenerTouchOneByOne::create();
  touch->onTouchBegan = [this](Touch*, Event*) {
    log.push_back("input");
    return false;
  };
  director.eventDispatcher().addEventListenerWithSceneGraphPriority(touch, node);
  director.setDrawHook([this](Scene* s) { log.push_back("draw " + static_cast<LogScene*>(s)->label); });
  driver.advance(1);  // drains what the set-up made
  log.clear();

  node->scheduleOnce(
      [this](float) {
        log.push_back("timer");
        // The pool gets its only reference, so it dies at this frame's drain, which the log places
        // after the switch and before the draw.
        auto* t = new Tracker();
        t->log = &log;
        t->autorelease();
        director.replaceScene(LogScene::make(&log, "Second"));
      },
      0, "t");
  // Queued before the touch, yet logged after it: the order comes from the steps of the frame, not
  // from the order of these calls.
  director.performFunctionInMainThread([this] { log.push_back("function"); });
  driver.touchBegan(0, {1, 1});
  driver.advance(1);
  // The node goes with the first scene at the switch, ahead of the drain, because the earlier
  // frame already emptied the pool of its reference and only the scene still held it.
  EXPECT_EQ(log, (Log{"input", "function", "update", "timer", "First exit", "Second enter", "destroyed", "drain",
                      "draw Second"}));
}

TEST_F(DirectorTest, ReplacedSceneSwitchesAtStepFourAndIsReleased) {
  Recorder recorder;
  ScopedRecorder scoped(recorder);
  bool oldNodeGone = false;
  bool unseenGone = false;
  LogScene* old = LogScene::make(&log, "Old");
  director.runWithScene(old);
  Flagged* node = Flagged::make(&oldNodeGone);
  old->addChild(node);
  int timerRuns = 0;
  node->schedule([&](float) { ++timerRuns; }, "t");
  director.eventDispatcher().addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), node);
  driver.advance(1);

  // Queued and then pushed out by a later request within the same frame: it is freed with its
  // child without ever being entered, which is why the log below has no entry for it.
  LogScene* unseen = LogScene::make(&log, "Unseen");
  unseen->addChild(Flagged::make(&unseenGone));
  director.replaceScene(unseen);
  LogScene* next = LogScene::make(&log, "Next");
  director.runWithScene(next);  // a scene is running: same as replace, and the later one wins
  // A request changes nothing by itself; until the next frame reaches its switch, the old scene
  // stays the running one.
  EXPECT_EQ(director.runningScene(), old);
  EXPECT_EQ(timerRuns, 1);

  driver.advance(1);
  EXPECT_EQ(director.runningScene(), next);
  EXPECT_EQ(timerRuns, 2);  // it still ran in step 3 of the switching frame
  EXPECT_TRUE(oldNodeGone);
  EXPECT_TRUE(unseenGone);
  EXPECT_EQ(log, (Log{"Old enter", "Old exit", "Next enter"}));
  // The timer and the listener were tied to a node of the old scene. Were they left registered,
  // they would refer to a freed node.
  EXPECT_EQ(director.scheduler().timerCount(), 0);
  EXPECT_EQ(director.eventDispatcher().listenerCount(), 0);

  std::vector<TraceEvent> scenes = recorder.eventsOf("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0].str("class"), "Old");
  // With nothing running yet, runWithScene enters its scene at once, before any frame, hence frame
  // 0. The switch falls in the second advanced frame, hence frame 2.
  EXPECT_EQ(scenes[0].frame, 0u);
  EXPECT_EQ(scenes[1].str("class"), "Next");
  EXPECT_EQ(scenes[1].frame, 2u);
}

// Pictures only the replaced scene showed are freed with it; one the next scene shows too, and one loaded ahead
// for later that no scene has shown yet, stay in the cache.
TEST_F(DirectorTest, AReplacedScenesOwnPicturesLeaveTheTextureCache) {
  TextureCache& cache = TextureCache::instance();
  // The cache is shared by the whole process, so pictures left by other tests would blur which
  // ones the switch removes.
  cache.removeAllTextures();
  setLogSink([](const std::string&, const std::string&) {});  // every picture here is a placeholder
  Scene* first = LogScene::make(nullptr, "first");
  first->addChild(Sprite::create("first only.png"));
  first->addChild(Sprite::create("both.png"));
  Director::instance().runWithScene(first);
  // Loaded while the first scene runs but shown by no sprite, so the switch must not take it for
  // one of that scene's pictures.
  cache.addImage("ahead.png");
  Driver().advance(1);

  Scene* second = LogScene::make(nullptr, "second");
  second->addChild(Sprite::create("both.png"));
  Director::instance().replaceScene(second);
  Driver().advance(1);
  EXPECT_EQ(cache.textureForKey("first only.png"), nullptr);
  EXPECT_NE(cache.textureForKey("both.png"), nullptr);
  EXPECT_NE(cache.textureForKey("ahead.png"), nullptr);
  // The log sink and the cache both outlive the test, so both are cleared for whatever runs next.
  setLogSink({});
  cache.removeAllTextures();
}

TEST_F(DirectorTest, PauseFreezesTimersAndUpdatesButDeliversInput) {
  bool destroyed = false;
  Scene* scene = Scene::create();
  director.runWithScene(scene);
  Flagged* node = Flagged::make(&destroyed, &log);
  scene->addChild(node);
  node->scheduleUpdate();
  std::vector<uint64_t> fires;
  node->schedule([&](float) { fires.push_back(director.frameIndex()); }, "t", 0.5f);
  auto* touch = EventListenerTouchOneByOne::create();
  touch->onTouchBegan = [this](Touch*, Event*) {
    log.push_back("input");
    return true;
  };
  director.eventDispatcher().addEventListenerWithSceneGraphPriority(touch, node);
  driver.advance(10);
  director.pause();
  // The ten frames so far each logged an update; from here on an "update" entry would mean that
  // the pause let one through.
  log.clear();
  driver.tap({1, 1});
  director.performFunctionInMainThread([this] { log.push_back("function"); });
  driver.advance(99);
  EXPECT_EQ(log, (Log{"input", "function"}));
  director.resume();
  driver.advance(19);
  EXPECT_TRUE(fires.empty());
  driver.advance(1);
  // Ten of the timer's 30 frames passed before the pause. The tap runs one frame and 99 follow,
  // all uncounted by the timer though the frame index moves on, and the last 20 come after the
  // resume: 10 + 1 + 99 + 20 = 130.
  EXPECT_EQ(fires, (std::vector<uint64_t>{130}));
  director.reset();  // the node writes to `destroyed` as it goes, so it must go while the flag lives
}

TEST_F(DirectorTest, StoppedAnimationHaltsTheWholeLoopWithoutCatchUp) {
  Scene* scene = Scene::create();
  director.runWithScene(scene);
  std::vector<uint64_t> fires;
  scene->schedule([&](float) { fires.push_back(director.frameIndex()); }, "t", 0.5f);
  auto* touch = EventListenerTouchOneByOne::create();
  touch->onTouchBegan = [this](Touch*, Event*) {
    log.push_back("input");
    return false;
  };
  director.eventDispatcher().addEventListenerWithSceneGraphPriority(touch, scene);
  driver.advance(20);
  director.stopAnimation();
  director.performFunctionInMainThread([this] { log.push_back("function"); });
  driver.touchBegan(0, {1, 1});
  // None of these 600 calls runs a frame: the index and the clock stand still, and the touch and
  // the function wait in their queues until the loop starts again.
  driver.advance(600);
  EXPECT_EQ(director.frameIndex(), 20u);
  EXPECT_DOUBLE_EQ(director.time(), 20 * kFrameStep);
  EXPECT_TRUE(log.empty());
  director.startAnimation();
  driver.advance(1);
  EXPECT_EQ(log, (Log{"input", "function"}));
  EXPECT_EQ(director.frameIndex(), 21u);
  driver.advance(8);
  EXPECT_TRUE(fires.empty());
  driver.advance(1);
  // 20 frames before the stop and 10 after it make the 30 the timer needs; had the loop caught up
  // on the 600 skipped calls, it would have fired earlier.
  EXPECT_EQ(fires, (std::vector<uint64_t>{30}));
}

TEST_F(DirectorTest, FunctionsQueuedFromOtherThreadsRunInOrderOnTheLoopThread) {
  constexpr int kThreads = 4;
  constexpr int kEach = 50;
  std::thread::id loop = std::this_thread::get_id();
  // One vector for each posting thread, filled only by the queued functions. Since those run on
  // the loop's thread, no lock is needed; the atomic counter records any that run elsewhere.
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> offLoop{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // `t` is copied because the loop goes on changing it while the thread runs.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        director.performFunctionInMainThread([&, t, i] {
          if (std::this_thread::get_id() != loop) ++offLoop;
          seen[t].push_back(i);
        });
      }
    });
  }
  // With every thread joined, all 200 functions are queued before the frame starts, and the empty
  // vector shows that posting ran none of them.
  for (auto& th : threads) th.join();
  EXPECT_TRUE(seen[0].empty());
  driver.advance(1);
  EXPECT_EQ(offLoop.load(), 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
    // Order is checked within each thread's functions; how those of different threads interleave
    // is left open.
    EXPECT_TRUE(std::is_sorted(seen[t].begin(), seen[t].end()));
  }
}

// What a host sends faster than frames run waits as one function of its kind, in the place of its first arrival,
// told how many arrivals it stands for; the next frame's wait is a new one.
TEST_F(DirectorTest, AFunctionOfAKindAlreadyWaitingIsMergedIntoIt) {
  auto post = [this](const char* kind) {
    director.performMergedInMainThread(kind, [this, kind](uint64_t n) { log.push_back(kind + std::to_string(n)); });
  };
  post("a");
  director.performFunctionInMainThread([this] { log.push_back("plain"); });
  std::thread host([&] {
    for (int i = 0; i < 100000; ++i) {
      post("b");
      post("a");
    }
  });
  // Joined before the frame, so that no arrival can slip into a later one and the counts are
  // exact.
  host.join();
  driver.advance(1);
  // "a" waited before "plain" and keeps that place with 1 + 100000 arrivals; "b" first came after
  // "plain" and so runs last.
  EXPECT_EQ(log, (Log{"a100001", "plain", "b100000"}));
  post("a");
  driver.advance(1);
  EXPECT_EQ(log.back(), "a1");
}

// A flood of functions cannot grow the queue or stretch a frame: beyond the bound they are dropped, and one flood
// over several frames is logged once.
TEST_F(DirectorTest, TheQueueIsBoundedAndAFloodIsLoggedOnce) {
  constexpr size_t kBound = Director::kMaxQueuedFunctions;
  Log_Count lines("director");
  size_t ran = 0;
  auto flood = [&] {
    // Three times what the queue holds, so two of every three functions are dropped.
    for (size_t i = 0; i < 3 * kBound; ++i) director.performFunctionInMainThread([&] { ++ran; });
  };
  flood();
  driver.advance(1);
  EXPECT_EQ(ran, kBound);
  // The frame emptied the queue, but it fills up again before the next one, so this counts as the
  // same flood and adds no second log line.
  flood();
  driver.advance(1);
  EXPECT_EQ(ran, 2 * kBound);
  EXPECT_EQ(lines.lines(), 1);
  director.performFunctionInMainThread([&] { ++ran; });
  driver.advance(1);  // a frame with room ends the flood
  flood();
  driver.advance(1);
  // A full queue from each of the three floods, plus the single function between them.
  EXPECT_EQ(ran, 3 * kBound + 1);
  EXPECT_EQ(lines.lines(), 2);
}

TEST_F(DirectorTest, FunctionQueuedByAFunctionWaitsForTheNextFrame) {
  // Because the inner function waits, one that queues itself again runs once a frame instead of
  // keeping its frame from ending.
  director.performFunctionInMainThread([this] {
    log.push_back("first " + std::to_string(director.frameIndex()));
    director.performFunctionInMainThread([this] { log.push_back("second " + std::to_string(director.frameIndex())); });
  });
  driver.advance(2);
  // The frame index has already moved on when functions run, so the first frame reads 1, not 0.
  EXPECT_EQ(log, (Log{"first 1", "second 2"}));
}

TEST_F(DirectorTest, TimeCountsFramesWithoutDrift) {
  driver.advance(36);
  EXPECT_NEAR(director.time(), 0.6, 1e-12);
  EXPECT_EQ(currentFrame().frame, 36u);
  EXPECT_NEAR(currentFrame().seconds, 0.6, 1e-12);
  driver.advance(6000 - 36);
  EXPECT_NEAR(director.time(), 100.0, 1e-9);
  director.stepFrame(0.5);
  director.stepFrame(1.0f / 60);  // a float 1/60 counts as the exact step
  director.stepFrame(1.0 / 60);
  // 6000 frames make 100 s, then come 0.5 s and two steps of 1/60. A frame counts once whatever
  // its length, which gives 6003.
  EXPECT_NEAR(director.time(), 100.5 + 2.0 / 60, 1e-9);
  EXPECT_EQ(director.frameIndex(), 6003u);
}

// An infinite step would leave the clock infinite for good and every timer due in every frame after it.
TEST_F(DirectorTest, NonFiniteStepsTakeNoTime) {
  Log_Count refusals("director");
  RefPtr<Node> node = Node::create();
  int runs = 0;
  // The node is in no scene; the reference held here keeps it alive, and its timer runs all the
  // same.
  node->schedule([&](float) { ++runs; }, "half", 0.5f, 3);
  driver.advance(6);
  const double steps[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
  for (double step : steps) {
    director.stepFrame(step);
    EXPECT_NEAR(director.time(), 0.1, 1e-12) << step;
  }
  EXPECT_EQ(refusals.lines(), 3);
  // A refused step still counts as a frame, 6 + 3 = 9, while the clock stays at 6/60 = 0.1 s.
  EXPECT_EQ(director.frameIndex(), 9u);
  driver.advance(24);
  // 24 more frames bring the time counted to 30/60 = 0.5 s, when the timer fires for the first
  // time; any of the refused steps taken as real would have upset this.
  EXPECT_EQ(runs, 1);
  EXPECT_NEAR(director.time(), 0.5, 1e-12);
}

TEST_F(DirectorTest, EndIsRecordedAndStopsThePacedLoop) {
  Recorder recorder;
  ScopedRecorder scoped(recorder);
  Scene* scene = Scene::create();
  director.runWithScene(scene);
  scene->scheduleOnce([this](float) { director.end(); }, 0.05f, "quit");
  // The timer's 0.05 s are three steps of 1/60, so of the 3600 frames allowed the loop runs three
  // and stops with the one that called end.
  uint64_t frames = director.runPaced(3600);
  EXPECT_EQ(frames, 3u);
  EXPECT_TRUE(director.hasEnded());
  ASSERT_EQ(recorder.eventsOf("quit").size(), 1u);
  EXPECT_EQ(recorder.eventsOf("quit")[0].frame, 3u);
  EXPECT_EQ(director.runPaced(0), 0u);  // already ended
}

// A host may go on calling frames after the end: none of them runs the ended game's timers, updates, actions, queued
// functions or input, nor moves the clock, until a start begins the game again, whose own timers then run.
TEST_F(DirectorTest, AnEndedGameRunsNoFrameUntilAStart) {
  for (bool endInAFrame : {false, true}) {
    SCOPED_TRACE(endInAFrame ? "ended by a timer" : "ended between frames");
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    bool destroyed = false;
    Log updates;
    Flagged* node = Flagged::make(&destroyed, &updates);
    scene->addChild(node);
    node->scheduleUpdate();
    node->runAction(MoveBy::create(1, {60, 0}));
    int ticks = 0, queued = 0, keys = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](KeyCode, Event*) { ++keys; };
    director.eventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    driver.advance(2);
    if (endInAFrame) {
      scene->scheduleOnce([this](float) { director.end(); }, 0, "quit");
      driver.advance(1);
    } else {
      director.end();
    }
    ASSERT_TRUE(director.hasEnded());
    // Read only now, because the frame in which the timer ends the game can still run this scene's
    // other timers and updates.
    const int ticksAtEnd = ticks;
    const size_t updatesAtEnd = updates.size();
    const Vec2 at = node->position();
    const uint64_t frame = director.frameIndex();
    director.performFunctionInMainThread([&] { ++queued; });
    driver.keyPressed(KeyCode::Back);
    driver.advance(30);
    EXPECT_EQ(ticks, ticksAtEnd);
    EXPECT_EQ(updates.size(), updatesAtEnd);
    EXPECT_EQ(node->position(), at);
    EXPECT_EQ(queued, 0);
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(director.frameIndex(), frame);

    director.restartAfterEnd();
    Scene* next = Scene::create();
    director.runWithScene(next);
    int fresh = 0;
    next->schedule([&](float) { ++fresh; }, "tick");
    driver.advance(2);
    EXPECT_EQ(fresh, 2);
    EXPECT_EQ(ticks, ticksAtEnd);
    // What was queued after the end is dropped, not saved up for the new game.
    EXPECT_EQ(queued, 0);
    EXPECT_EQ(director.frameIndex(), frame + 2);
  }
}

// The tests' reset and a new start after the end both leave nothing of the game that ran: a scene about to replace
// the running one, the running one's timers, actions, listeners, a finger down, queued input and functions, a pause
// and a stopped loop. A new start keeps the clock and the platform's draw hook.
TEST_F(DirectorTest, ResetAndAStartAfterTheEndLeaveNothingBehind) {
  struct Case {
    const char* name;
    void (Director::*clear)();
    bool keepsClockAndHook;
  };
  const Case cases[] = {{"reset", &Director::reset, false}, {"start after the end", &Director::restartAfterEnd, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    director.reset();
    bool destroyed = false, queuedDestroyed = false;
    Log exits;
    Scene* scene = LogScene::make(&exits, "old");
    director.runWithScene(scene);
    driver.advance(3);
    Flagged* node = Flagged::make(&destroyed);
    scene->addChild(node);
    node->schedule([](float) {}, "t");
    node->scheduleUpdate();
    node->runAction(MoveBy::create(10, {100, 0}));
    director.eventDispatcher().addEventListenerWithFixedPriority(EventListenerKeyboard::create(), 1);
    Scene* queued = Scene::create();
    queued->addChild(Flagged::make(&queuedDestroyed));
    director.replaceScene(queued);
    bool ran = false, drawn = false;
    director.performFunctionInMainThread([&] { ran = true; });
    driver.touchBegan(0, {1, 1});
    director.pause();
    director.stopAnimation();
    director.end();
    // Holds a reference to a local of this pass. The reset at the top of the next pass, or the one
    // in TearDown, drops the hook before another frame is drawn.
    director.setDrawHook([&](Scene*) { drawn = true; });
    const uint64_t frame = director.frameIndex();

    (director.*c.clear)();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(queuedDestroyed);
    EXPECT_EQ(exits, (Log{"old enter", "old exit"}));
    EXPECT_EQ(director.runningScene(), nullptr);
    EXPECT_EQ(director.nextScene(), nullptr);
    EXPECT_EQ(director.scheduler().timerCount(), 0);
    EXPECT_EQ(director.actionManager().numberOfRunningActions(), 0u);
    EXPECT_EQ(director.eventDispatcher().listenerCount(), 0);
    EXPECT_FALSE(director.isPaused());
    EXPECT_TRUE(director.isAnimating());
    EXPECT_FALSE(director.hasEnded());
    EXPECT_EQ(director.frameIndex(), c.keepsClockAndHook ? frame : 0u);
    director.runWithScene(Scene::create());
    driver.advance(1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(drawn, c.keepsClockAndHook);
    // Three frames ran before the end, so this one is number 4 after a restart and number 1 after
    // a reset.
    EXPECT_EQ(director.frameIndex(), (c.keepsClockAndHook ? frame : 0u) + 1);
    EXPECT_EQ(director.eventDispatcher().touchesDown(), 0);
  }
}

TEST_F(DirectorTest, BadScenesAreRefused) {
  director.runWithScene(nullptr);
  EXPECT_EQ(director.runningScene(), nullptr);
  Scene* scene = Scene::create();
  director.runWithScene(scene);
  director.replaceScene(nullptr);
  director.replaceScene(scene);
  // Neither null nor the scene already running is taken as a next scene, so the frame below has
  // nothing to switch to.
  EXPECT_EQ(director.nextScene(), nullptr);
  driver.advance(1);
  EXPECT_EQ(director.runningScene(), scene);
  EXPECT_EQ(director.winSize(), Size(768, 1024));
}

// A frame no screen has would divide positions by 0 or send the host negative or endless rectangles.
TEST(ViewTest, AFrameNoScreenHasIsRefusedAndTheFrameInPlaceKept) {
  // The view is a singleton and no fixture resets it, so its size, name and open state are saved
  // here and put back at the end.
  View& view = View::instance();
  const Size saved = view.frameSize();
  const bool wasOpen = view.isOpen();
  const std::string name = view.name();
  ASSERT_TRUE(view.setFrameSize({1080, 1920}));
  // NaN compares false with every bound, so a check that only asks whether a side is too small or
  // too large would let it through.
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const Size bad[] = {{-768, -1024}, {kNaN, kNaN}, {0, 0},     {1e30f, 1e30f},
                      {kInf, 1024},  {768, 16385}, {768, -1},  {kNaN, 1024}};
  for (const Size& frame : bad) {
    SCOPED_TRACE(std::to_string(frame.width) + " x " + std::to_string(frame.height));
    Log_Count lines("view");
    EXPECT_FALSE(view.setFrameSize(frame));
    EXPECT_EQ(view.frameSize(), Size(1080, 1920));
    view.open("refused", frame);
    EXPECT_EQ(view.frameSize(), Size(1080, 1920));
    // One line from setFrameSize and one from open, which has to refuse the same sizes.
    EXPECT_EQ(lines.lines(), 2);
  }
  // The largest height accepted: 16384 passes where 16385 above was refused.
  EXPECT_TRUE(view.setFrameSize({1, 16384}));
  view.setFrameSize(saved);
  if (wasOpen) view.open(name, saved);
  else view.close();
}

}  // namespace
}  // namespace eng
