// The steps of the shared chore-scene fixture that every scene's gestures are timed by: a drag's moves, the wait
// for a condition, the two counts of what was played, and the check of the praise and the coin pop-up at the end.
#include <gtest/gtest-spi.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/actions/actions.h"

#include "engine/audio/audio_engine.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "engine/scene/sprite.h"
#include "game/screen.h"
#include "tests/chores/kit/chore_end.h"
#include "tests/chores/kit/failures_of.h"
#include "tests/chores/kit/scene_fixture.h"

namespace {

using eng::Vec2;

// A scene of one layer that keeps where each move of a touch went, and in which frame.
class Touch_Log : public eng::Layer {
 public:
  // Chore_Scene_Test::open() calls this, runs the scene and casts its first child to Touch_Log, so
  // the layer has to stand first in the scene or the test gets null.
  static eng::Scene* createScene() { return makeScreenScene<Touch_Log>("Touch_Log"); }
  static Touch_Log* create() { return eng::createAutoreleased<Touch_Log>(); }
  bool init() override {
    if (!Layer::init()) return false;
    auto* touches = eng::EventListenerTouchOneByOne::create();
    // Returning true claims the touch; a listener that declines it gets no moves, and the log
    // would stay empty.
    touches->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    touches->onTouchMoved = [this](eng::Touch* t, eng::Event*) {
      moves.push_back(t->location());
      // The frame is read while the move is being delivered, so a test can tell moves sent in one
      // frame from moves sent in consecutive ones.
      frames.push_back(eng::Director::instance().frameIndex());
    };
    eng::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
    return true;
  }
  // Filled together with `frames`: entry i of one belongs to entry i of the other. The press
  // itself is not logged, so index 0 is the first move.
  std::vector<Vec2> moves;
  std::vector<uint64_t> frames;
};

class SceneFixtureTest : public Chore_Scene_Test<Touch_Log> {
 protected:
  SceneFixtureTest() : Chore_Scene_Test("scene-fixture", 1) {}
};

// Four moves over (200, 400) make steps of (50, 100), and the first already lies one step from the
// start: (150, 200). The last is the end point itself, because the share of the way is then 4/4.
TEST_F(SceneFixtureTest, ADragMovesOneStepAFrameAndEndsOnItsPoint) {
  Touch_Log* log = open(1);
  ASSERT_NE(log, nullptr);
  press({100, 100});
  drag({100, 100}, {300, 500}, 4);
  ASSERT_EQ(log->moves.size(), 4u);
  const Vec2 expected[] = {{150, 200}, {200, 300}, {250, 400}, {300, 500}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(nearPoint(log->moves[i], expected[i], 0.01f)) << i;
    // The first move has no earlier one to be measured against.
    if (i > 0) {
      EXPECT_EQ(log->frames[i], log->frames[i - 1] + 1) << i;
    }
  }
  // The log is not cleared in between, so the default drag brings it from 4 to 4 + 8 = 12.
  drag({300, 500}, {100, 100});
  EXPECT_EQ(log->moves.size(), 12u) << "eight moves unless told";
  EXPECT_TRUE(nearPoint(log->moves.back(), {100, 100}, 0.01f));
}

// Each move reaches the log within its own frame, so the condition sees it before the next move is
// decided. That makes the first call stop at exactly three, far below its limit of 100.
TEST_F(SceneFixtureTest, MovesWhileGoingStopAtTheConditionOrTheLimitAndCountOnAcrossCalls) {
  Touch_Log* log = open(1);
  ASSERT_NE(log, nullptr);
  press({100, 100});
  int moves = 0;
  int readings = 0;
  // The point depends on the running count, so the side keeps alternating across calls: counts 0
  // to 4 give x = 199, 201, 199, 201, 199.
  const auto at = [](int m) { return Vec2{200, 200} + jiggle(m); };
  moveWhile(moves, 100, [&] { return log->moves.size() < 3; }, at, [&] { ++readings; });
  EXPECT_EQ(moves, 3);
  EXPECT_EQ(readings, 3) << "one reading before each move";
  // The condition never turns false here, so the limit alone ends the loop: counting on from 3,
  // only two more moves fit below 5.
  moveWhile(moves, 5, [] { return true; }, at, [] {});
  EXPECT_EQ(moves, 5) << "the limit counts the moves of both calls";
  ASSERT_EQ(log->moves.size(), 5u);
  // This spans both calls, so it also shows that no frame is lost between the end of one and the
  // start of the next.
  EXPECT_EQ(log->frames[4], log->frames[0] + 4) << "one move a frame";
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(nearPoint(log->moves[i], {i % 2 == 0 ? 199.0f : 201.0f, 200}, 0.01f)) << i;
  // The count already stands at the limit, so the loop ends before its first pass and the reading,
  // which would fail the test, is not run.
  moveWhile(moves, 5, [] { return true; }, at, [] { ADD_FAILURE() << "no move past the limit"; });
  EXPECT_EQ(log->moves.size(), 5u);
}

// The waits follow one another and `start` is not renewed: 0 frames, then 25, then the full 0.5 s
// of 30 frames, which gives the final 55.
TEST_F(SceneFixtureTest, AWaitStopsInTheFirstFrameItsConditionHoldsAndGivesUpAfterItsSeconds) {
  ASSERT_NE(open(1), nullptr);
  const uint64_t start = frame();
  EXPECT_TRUE(waitUntil([&] { return true; }, 1));
  EXPECT_EQ(frame(), start) << "a condition that already holds costs no frame";
  EXPECT_TRUE(waitUntil([&] { return frame() == start + 25; }, 1));
  EXPECT_EQ(frame(), start + 25);
  EXPECT_FALSE(waitUntil([] { return false; }, 0.5));
  EXPECT_EQ(frame(), start + 55);
}

// Three of the four plays share the prefix, and a file played twice counts twice in both counts.
TEST_F(SceneFixtureTest, ThePrefixCountTakesEveryNumberedFileAndTheExactCountOnlyItsOwn) {
  ASSERT_NE(open(1), nullptr);
  eng::AudioEngine& audio = eng::AudioEngine::instance();
  for (const char* file : {"appreciation_sound_1.mp3", "appreciation_sound_2.mp3", "appreciation_sound_1.mp3",
                           "magical_sound_1.mp3"})
    audio.play(file, false, 1.0f);
  frames();
  EXPECT_EQ(timesPlayedStartingWith("appreciation_sound_"), 3);
  // All four names contain this text, but further in; the count accepts a match at position 0
  // only.
  EXPECT_EQ(timesPlayedStartingWith("sound_"), 0) << "a prefix counts from the name's start";
  EXPECT_EQ(timesPlayed("appreciation_sound_1.mp3"), 2);
  // The exact count compares whole names, so a prefix alone matches nothing.
  EXPECT_EQ(timesPlayed("appreciation_sound_"), 0);
}

// The scene plays the praise `praise` frames after frame 10 of its opening and the coin pop-up `popup` after that;
// the check looks for the praise 1.5 s after frame 10 and the pop-up 3 s after the praise.
// What the scene leaves going at its pop-up.
enum class Leftover { None, Tick, Shake };

// Frames run at 60 a second, so 90 and 180 are the 1.5 s and 3 s that the check asks for; the
// cases shift these by a few frames or many.
struct Ending {
  int praise, popup;
  int gesture_late_by;  // frames the gesture ran on past frame 10
  // Only a piece of the message, looked for anywhere in the collected text, so the rest of the
  // wording may change freely.
  const char* failure;  // what the check reports; null: it passes
  Leftover left = Leftover::None;
};

class ChoreEndTest : public Chore_Scene_Test<Touch_Log>, public testing::WithParamInterface<Ending> {
 protected:
  ChoreEndTest() : Chore_Scene_Test("chore-end", 1) {}
};

// The scene's own actions play both sounds at set times, whatever the test does meanwhile. The
// check runs inside failuresOf(), which hands its failures back as text, so a case that expects
// one can still pass.
TEST_P(ChoreEndTest, PassesAnEndOnTimeAndSaysWhatCameOffItsTime) {
  const Ending& e = GetParam();
  Touch_Log* log = open(1);
  // One sequence holds both waits, so the pop-up's time counts from the praise: moving the praise
  // moves the pop-up with it.
  log->runAction(eng::Sequence::create(
      eng::DelayTime::create((10 + e.praise) / 60.0f),
      eng::CallFunc::create([] { eng::AudioEngine::instance().play("ViewEndSD_2_Quasp.mp3", false, 1.0f); }),
      eng::DelayTime::create(e.popup / 60.0f),
      eng::CallFunc::create([log, left = e.left] {
        eng::AudioEngine::instance().play("pop_up_open.mp3", false, 1.0f);
        // Changes nothing but the layer's tag, so the check has to find the timer itself; its name
        // comes back in the expected message.
        if (left == Leftover::Tick) log->schedule([log](float) { log->setTag(log->tag() + 1); }, "tick", 0.5f);
        if (left == Leftover::Shake) {
          eng::Sprite* tool = eng::Sprite::create("CloseSelected.png");
          log->addChild(tool);
          // An action without an end on a child of the layer; the expected message names it by its
          // picture.
          tool->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.2f, 10)));
        }
      })));
  // Taken before any frame runs, so the moment of completion stays at frame 10 even when the
  // gesture runs on past it.
  const uint64_t completed = frame() + 10;
  frames(10 + e.gesture_late_by);
  const std::string said = failuresOf([&] {
    // The pop-up is timed from the frame the praise was found in, so without a praise there is
    // nothing to measure it from.
    if (const auto praised = expectPraise(*this, completed, 1.5)) expectPopup(*this, *praised, 3.0);
  });
  if (!e.failure) {
    EXPECT_EQ(said, "");
    // One number serves the passing cases because praise and pop-up add up to 270 in each of them:
    // 90 + 180 or 89 + 181. A passing case with another sum would need its own figure.
    EXPECT_EQ(frame(), completed + 90 + 3 + 180 + 6 + 1) << "it stops a frame after six past the pop-up";
    return;
  }
  EXPECT_NE(said.find(e.failure), std::string::npos) << said;
}

// One frame off either time still passes, while a praise four frames early or seven late fails. In
// the late-gesture cases the praise has been played before the check begins: with 92 extra frames
// the check starts at frame 102 and the praise came at about 100, so it has to be found in the
// record.
INSTANTIATE_TEST_SUITE_P(Endings, ChoreEndTest,
                         testing::Values(Ending{.praise = 90, .popup = 180, .gesture_late_by = 0, .failure = nullptr},
                                         Ending{.praise = 89, .popup = 181, .gesture_late_by = 0, .failure = nullptr},
                                         Ending{.praise = 86, .popup = 180, .gesture_late_by = 0,
                                                .failure = "the praise came early"},
                                         Ending{.praise = 97, .popup = 180, .gesture_late_by = 0,
                                                .failure = "no praise by frame"},
                                         Ending{.praise = 90, .popup = 2, .gesture_late_by = 0,
                                                .failure = "the coin pop-up came before the praise"},
                                         Ending{.praise = 90, .popup = 150, .gesture_late_by = 0,
                                                .failure = "popup - praised"},
                                         // A gesture that ran past the praise: its frame still tells.
                                         Ending{.praise = 90, .popup = 180, .gesture_late_by = 92, .failure = nullptr},
                                         Ending{.praise = 86, .popup = 184, .gesture_late_by = 90,
                                                .failure = "(*praised)"},
                                         // What the chore left going once its pop-up is up.
                                         Ending{.praise = 90, .popup = 180, .gesture_late_by = 0,
                                                .failure = "has the timer \"tick\" scheduled",
                                                .left = Leftover::Tick},
                                         Ending{.praise = 90, .popup = 180, .gesture_late_by = 0,
                                                .failure = "CloseSelected.png turns", .left = Leftover::Shake}));

// A tool that follows the finger 10 above it; what the hold or the release leaves going is the case's slip.
enum class Slip { None, Drift, Shake, Tick, Long_Flight };

// A press alone leaves the tool where it is, a move carries it, and the let-go after a carry sends
// it home. The slips hook into the press or the let-go, which is what separates something left
// over from the hold from something the release began.
class Tool_Drag : public eng::Layer {
 public:
  static eng::Scene* createScene() { return makeScreenScene<Tool_Drag>("Tool_Drag"); }
  static Tool_Drag* create() { return eng::createAutoreleased<Tool_Drag>(); }
  bool init() override {
    if (!Layer::init()) return false;
    tool = eng::Sprite::create("CloseSelected.png");
    tool->setPosition(kHome);
    addChild(tool);
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](eng::Touch*, eng::Event*) {
      // Started by the press and not stopped by the let-go, so it outlives the hold. The handler
      // does not look at where the touch is, so a tap elsewhere starts another turn as well.
      if (slip == Slip::Shake) tool->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.2f, 10)));
      if (slip == Slip::Tick) schedule([this](float) { tool->setRotation(tool->rotation() + 1); }, "tick");
      return true;
    };
    touches->onTouchMoved = [this](eng::Touch* t, eng::Event*) {
      // The offset matches the test's press at (100, 90), 10 below home: the first of the eight
      // moves then shifts the tool by one plain step of (37.5, 51.25), without a jump.
      tool->setPosition(t->location() + Vec2{0, 10});
      carried = true;
    };
    touches->onTouchEnded = [this](eng::Touch*, eng::Event*) {
      // Reads and clears the flag in one step, so one carry gives one flight; a tap during the
      // flight returns here and does not start a second.
      if (!std::exchange(carried, false)) return;  // a tap carried nothing
      tool->runAction(eng::MoveTo::create(slip == Slip::Long_Flight ? 3.0f : 0.2f, kHome));
      // Unlike the flight, this has no end: the tool goes on sinking by one unit every quarter
      // second.
      if (slip == Slip::Drift)
        schedule([this](float) { tool->setPosition(tool->position() + Vec2{0, -1}); }, "drift", 0.25f);
    };
    eng::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
    return true;
  }
  // Start, goal of the flight and the position the passing cases are compared with.
  static constexpr Vec2 kHome{100, 100};
  eng::Sprite* tool = nullptr;
  // Set by the test after open() and before the press; the handlers read it when a touch arrives,
  // so init() need not know it.
  Slip slip = Slip::None;
  bool carried = false;
};

struct Release_Case {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  Slip slip;
  const char* keeps;    // the picture whose endless action of the hold the test lets run on
  const char* failure;  // null: it passes
  // Off by default, so that a case without the tap can leave it out.
  bool tap_in_flight = false;  // a tap that takes nothing while the tool flies home
};

class ReleaseWatchTest : public Chore_Scene_Test<Tool_Drag>, public testing::WithParamInterface<Release_Case> {
 protected:
  ReleaseWatchTest() : Chore_Scene_Test("release-watch", 1) {}
};

// The whole gesture and the wait after it run inside failuresOf(), because the watches report
// while frames pass, not at a call of their own.
TEST_P(ReleaseWatchTest, LetsTheToolFlyHomeAndSaysWhatKeepsGoingAfterTheRelease) {
  const Release_Case& c = GetParam();
  Tool_Drag* scene = open(1);
  ASSERT_NE(scene, nullptr);
  scene->slip = c.slip;
  // Both watches see the same hold, so the allowance goes to both. It is given after open(), which
  // runs press_.forget() on its way.
  release_.keeps(c.keeps);
  press_.goesOn(c.keeps);
  const std::string said = failuresOf([&] {
    press({100, 90});
    drag({100, 90}, {400, 500});
    lift({400, 500});
    // The lift has used one frame and the tap takes two more, while the short flight lasts 0.2 s,
    // or 12 frames, so the tool is still on its way.
    if (c.tap_in_flight) {
      press({600, 900});
      lift({600, 900});
    }
    // Longer than the 3 s flight, so even the slow tool is home before its position is compared.
    seconds(4);
  });
  if (!c.failure) {
    EXPECT_EQ(said, "");
    // Holds for the permitted shake too, since turning leaves the position alone.
    EXPECT_EQ(scene->tool->position(), Tool_Drag::kHome);
    return;
  }
  EXPECT_NE(said.find(c.failure), std::string::npos) << said;
}

// The same shake stands here three times: reported, reported despite a later tap, and passed once
// the test names its picture. The long flight passes beside the drift that fails, though both
// begin at the let-go: one comes to an end and the other does not.
INSTANTIATE_TEST_SUITE_P(
    Releases, ReleaseWatchTest,
    testing::Values(Release_Case{"flies_home", Slip::None, "", nullptr},
                    // What the release itself starts may run as long as it takes.
                    Release_Case{"long_flight_home", Slip::Long_Flight, "", nullptr},
                    Release_Case{"drifts_on", Slip::Drift, "", "keeps changing after the release"},
                    Release_Case{"tick_of_the_hold_left", Slip::Tick, "",
                                 "keeps changing after the release"},
                    Release_Case{"shake_of_the_hold_left", Slip::Shake, "",
                                 "still runs an endless action of the hold"},
                    Release_Case{"shake_left_past_a_tap", Slip::Shake, "", "still runs an endless action of the hold",
                                 true},
                    Release_Case{"shake_kept_by_the_test", Slip::Shake, "CloseSelected", nullptr}),
    [](const testing::TestParamInfo<Release_Case>& info) { return std::string(info.param.name); });

}  // namespace
