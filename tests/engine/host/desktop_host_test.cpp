#include "engine/host/desktop_host.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/host/jni_backend.h"
#include "engine/host/reward_events.h"
#include "engine/testing/recorder.h"

namespace eng::host {
namespace {

// The frame loop's step 2 for these tests, with the desktop host first posting what is due (as the runner does
// before each frame).
void pumpMainThread(DesktopHost& host) {
  // Posting comes before the queue is run, so an event that falls due at this frame is delivered
  // in this frame. The other way round it would wait for the next one.
  host.waitForDueCallbacks();
  Director::instance().runQueuedFunctions();
}

// What the reward handler saw, with the frame and thread read inside the handler, so tests can
// check when and where delivery happened and not just what arrived.
struct Delivered {
  RewardEvent event;
  uint64_t frame;
  std::thread::id thread;
};

// Makes host_ the active backend for one test and collects the reward events that reach the
// handler. gtest builds a new fixture per test, so settings, call log and pending rewards start
// fresh each time.
class DesktopHostTest : public testing::Test {
 protected:
  void SetUp() override {
    setCurrentFrame({0, 0});
    // Run leftovers from earlier tests before the handler is installed, or they would land in
    // delivered_.
    Director::instance().runQueuedFunctions();
    // Some messages are logged once only; forgetting them lets each test count its own log lines.
    forgetLoggedOnce();
    previous_ = setBackend(&host_);
    setRewardHandler([this](RewardEvent e) {
      delivered_.push_back({e, currentFrame().frame, std::this_thread::get_id()});
      return true;
    });
  }
  void TearDown() override {
    // The handler captures this, so it goes first: whatever is still queued then runs without
    // touching the fixture. The backend is put back before host_ is destroyed.
    setRewardHandler({});
    setBackend(previous_);
    Director::instance().runQueuedFunctions();
    setCurrentFrame({0, 0});
  }
  // Steps the frame clock by 1/60 s per frame (counted, so no drift) and runs the queue at each frame.
  void runFrames(uint64_t from, uint64_t to) {
    // Both ends are included: runFrames(61, 89) runs 29 frames and leaves frame 90 to the caller.
    for (uint64_t k = from; k <= to; ++k) {
      setCurrentFrame({k, static_cast<double>(k) / 60.0});
      pumpMainThread(host_);
    }
  }

  DesktopHost host_;
  Backend* previous_ = nullptr;
  std::vector<Delivered> delivered_;
};

TEST(SignatureTest, AcceptsIntParametersWithVoidIntBooleanOrStringResults) {
  struct Case {
    const char* signature;
    bool ok;
    int ints;
    ReturnKind returns;
  };
  // The count and result kind matter only in accepted rows; refused rows carry fillers. Refused
  // are other parameter or result types, a class name without its semicolon, text after the
  // result, and missing parentheses.
  const Case cases[] = {
      {"()V", true, 0, ReturnKind::Void},
      {"(IIII)V", true, 4, ReturnKind::Void},
      {"(I)Ljava/lang/String;", true, 1, ReturnKind::String},
      {"()I", true, 0, ReturnKind::Int},
      {"(II)Z", true, 2, ReturnKind::Boolean},
      {"(J)V", false, 0, {}},
      {"(Ljava/lang/String;)V", false, 0, {}},
      {"()Ljava/lang/Object;", false, 0, {}},
      {"()Ljava/lang/String", false, 0, {}},
      {"()VV", false, 0, {}},
      {"(I", false, 0, {}},
      {"V", false, 0, {}},
      {"", false, 0, {}},
  };
  for (const Case& c : cases) {
    std::optional<MethodShape> shape = parseSignature(c.signature);
    ASSERT_EQ(shape.has_value(), c.ok) << c.signature;
    // A refused signature has no shape to look into. For the others the ASSERT above has already
    // made sure there is one.
    if (!shape) continue;
    EXPECT_EQ(shape->intCount, c.ints) << c.signature;
    EXPECT_EQ(shape->returns, c.returns) << c.signature;
  }
}

TEST_F(DesktopHostTest, QueriesAnswerFromTheSettings) {
  DesktopHostSettings settings;
  settings.iconLoaded = true;
  settings.overlayLoaded = false;
  // The leading spaces must come back unchanged: the host passes the text on as set, without
  // trimming it.
  settings.bannerHeight = "  90px";
  host_.setSettings(settings);
  EXPECT_EQ(callStaticString(kAdsBridgeClass, "isIconLoaded", "()Ljava/lang/String;"), "YES");
  EXPECT_EQ(callStaticString(kAdsBridgeClass, "isAlertLoaded", "()Ljava/lang/String;"), "NO");
  EXPECT_EQ(callStaticString(kAdsBridgeClass, "bannerHeight", "()Ljava/lang/String;"), "  90px");
  EXPECT_EQ(callStaticString(kMainActivityClass, "Show_Level_call", "(I)Ljava/lang/String;", {7}), "Level 7");

  // Changing the local settings is followed by another setSettings; the calls after it must show
  // the new values.
  settings.iconLoaded = false;
  settings.bannerHeight = "120";
  host_.setSettings(settings);
  EXPECT_EQ(callStaticString(kAdsBridgeClass, "isIconLoaded", "()Ljava/lang/String;"), "NO");
  EXPECT_EQ(callStaticString(kAdsBridgeClass, "bannerHeight", "()Ljava/lang/String;"), "120");
}

TEST_F(DesktopHostTest, EveryCallIsLoggedAndTracedWithItsArguments) {
  Recorder recorder;
  ScopedRecorder scoped(recorder);
  EXPECT_TRUE(callStaticVoid(kAdsBridgeClass, "showIconAd", "(IIII)V", {217, 48, 140, 187}));
  EXPECT_TRUE(callStaticVoid(kMainActivityClass, "showVideoSponsorAdsMethod", "()V"));
  // No settings are given in this test, so YES is the default answer for the icon.
  EXPECT_EQ(callStaticString(kAdsBridgeClass, "isIconLoaded", "()Ljava/lang/String;"), "YES");

  std::vector<HostCall> calls = host_.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].cls, kAdsBridgeClass);
  EXPECT_EQ(calls[0].method, "showIconAd");
  EXPECT_EQ(calls[0].args, (std::vector<int>{217, 48, 140, 187}));
  // A void call has no answer, which is kept apart from an empty string.
  EXPECT_FALSE(calls[0].answer.has_value());
  EXPECT_EQ(calls[1].cls, kMainActivityClass);
  EXPECT_EQ(calls[2].answer, "YES");

  std::vector<TraceEvent> events = recorder.eventsOf("host");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].str("method"), "showIconAd");
  EXPECT_EQ(events[0].str("sig"), "(IIII)V");
  EXPECT_EQ(toJson(*events[0].field("args")), "[217,48,140,187]");
  // In the trace a void call has no answer field at all, so the lookup gives a null pointer. Its
  // args field is present even without arguments, as an empty array.
  EXPECT_EQ(events[0].field("answer"), nullptr);
  EXPECT_EQ(toJson(*events[1].field("args")), "[]");
  EXPECT_EQ(events[2].str("answer"), "YES");

  host_.clearCalls();
  EXPECT_TRUE(host_.calls().empty());
}


// Every screen asks the host something, so an unbounded log would grow for as long as the game runs.
TEST_F(DesktopHostTest, TheCallLogKeepsOnlyTheLatestCalls) {
  // Five calls more than fit: those numbered 0 to 4 are pushed out, so the oldest one left carries
  // 5 and the newest made - 1.
  const int made = static_cast<int>(DesktopHost::kCallLogSize) + 5;
  for (int i = 0; i < made; ++i) callStaticVoid(kAdsBridgeClass, "showIconAd", "(IIII)V", {i, 0, 0, 0});
  std::vector<HostCall> calls = host_.calls();
  ASSERT_EQ(calls.size(), DesktopHost::kCallLogSize);
  EXPECT_EQ(calls.front().args[0], 5);
  EXPECT_EQ(calls.back().args[0], made - 1);
}
TEST_F(DesktopHostTest, UnknownMethodsFailTheLookupWithOneLogLine) {
  struct Case {
    std::string cls, name, signature;
  };
  const Case cases[] = {
      {"com/nowhere/Missing", "hideBanner", "()V"},
      {kAdsBridgeClass, "noSuchMethod", "()V"},
      {kAdsBridgeClass, "showIconAd", "(II)V"},                    // known name, other signature
      {kAdsBridgeClass, "showVideoSponsorAdsMethod", "()V"},       // an activity method asked of the ads bridge
      {kAdsBridgeClass, "showRectangleBanner", "(Ljava/lang/String;)V"},  // a shape the bridge cannot call
  };
  for (const Case& c : cases) {
    // A new recorder per case, so the counts below belong to this signature alone.
    Recorder recorder;
    ScopedRecorder scoped(recorder);
    // Two rounds of three failing lookups give six failures per case, yet one log line is
    // expected.
    for (int attempt = 0; attempt < 2; ++attempt) {
      EXPECT_FALSE(StaticMethod::find(c.cls, c.name, c.signature).has_value()) << c.name;
      EXPECT_FALSE(callStaticVoid(c.cls, c.name, c.signature));
      EXPECT_EQ(callStaticString(c.cls, c.name, c.signature), "");
    }
    EXPECT_EQ(recorder.eventsOf("log").size(), 1u) << c.cls << "." << c.name << c.signature;
    // A failed lookup is not a host call, so it leaves neither a trace event nor, as checked after
    // the loop, a log entry.
    EXPECT_TRUE(recorder.eventsOf("host").empty());
  }
  EXPECT_TRUE(host_.calls().empty());
}

TEST_F(DesktopHostTest, CallsThatDoNotFitTheSignatureAreSkipped) {
  std::optional<StaticMethod> icon = StaticMethod::find(kAdsBridgeClass, "showIconAd", "(IIII)V");
  ASSERT_TRUE(icon.has_value());
  // The lookup succeeded, so here the arguments and result kind are checked at the call itself; a
  // mismatch must not reach the host.
  icon->callVoid({1, 2});                       // too few ints
  EXPECT_EQ(icon->callString({1, 2, 3, 4}), "");  // wrong result kind
  EXPECT_TRUE(host_.calls().empty());

  icon->callVoid({1, 2, 3, 4});
  icon->release();
  icon->callVoid({5, 6, 7, 8});  // after release: nothing
  ASSERT_EQ(host_.calls().size(), 1u);
  EXPECT_EQ(host_.calls()[0].args, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(DesktopHostTest, WithoutAJavaVmTheDesktopHostIsTheBackend) {
  // With no backend set, the choice depends on the Java VM. There is none here, so it falls to the
  // shared desktopHost(), which is a different object from host_.
  setBackend(nullptr);
  ASSERT_EQ(javaVM(), nullptr);
  EXPECT_EQ(&activeBackend(), &desktopHost());
  setBackend(&host_);
  EXPECT_EQ(&activeBackend(), &host_);
}

TEST_F(DesktopHostTest, RewardCallbacksArriveOnTheFrameLoopAfterTheDelay) {
  struct Case {
    RewardOutcome outcome;
    std::vector<RewardEvent> expected;
  };
  const Case cases[] = {
      {RewardOutcome::Earn, {RewardEvent::Loaded, RewardEvent::Earned}},
      {RewardOutcome::Fail, {RewardEvent::FailedToLoad}},
      {RewardOutcome::Never, {}},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so events from the previous outcome must be dropped first.
    delivered_.clear();
    DesktopHostSettings settings;
    settings.reward = c.outcome;
    settings.rewardDelay = 0.5;
    host_.setSettings(settings);
    // Requested at frame 60 (1 s), due at 1.5 s: frame 90.
    setCurrentFrame({60, 1.0});
    ASSERT_TRUE(callStaticVoid(kAdsBridgeClass, "RewardVideoAD", "()V"));
    // Pending counts requests, not events: Earn is one entry although it delivers two events, and
    // Never leaves no entry.
    EXPECT_EQ(host_.pendingRewards(), c.expected.empty() ? 0 : 1);

    // Frame 89 is at 89 / 60 = 1.483 s, just short of 1.5 s, so nothing may have arrived.
    runFrames(61, 89);
    EXPECT_TRUE(delivered_.empty());

    // Due now: the worker posts into the queue, but nothing reaches the handler before the frame loop runs it.
    setCurrentFrame({90, 1.5});
    // The two halves of pumpMainThread are called separately to look in between: the request is no
    // longer pending, but its events are still in the queue.
    host_.waitForDueCallbacks();
    EXPECT_TRUE(delivered_.empty());
    EXPECT_EQ(host_.pendingRewards(), 0);
    Director::instance().runQueuedFunctions();

    // Running on to frame 400 would show an event that came late or twice, and for Never one that
    // came at all.
    runFrames(91, 400);
    ASSERT_EQ(delivered_.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(delivered_[i].event, c.expected[i]);
      // Loaded and Earned share frame 90, since both are delivered by the same run of the queue.
      EXPECT_EQ(delivered_[i].frame, 90u);
      EXPECT_EQ(delivered_[i].thread, std::this_thread::get_id());
    }
  }
}

TEST_F(DesktopHostTest, DeliveryGoesToTheHandlerInPlaceWhenTheEventIsRun) {
  Recorder recorder;
  ScopedRecorder scoped(recorder);
  std::vector<RewardEvent> second;
  // Posted while the fixture's handler is still installed, then the handler is swapped before the
  // queue runs. The event must go to the new one.
  postRewardEvent(RewardEvent::Earned);
  setRewardHandler([&](RewardEvent e) {
    second.push_back(e);
    return true;
  });
  Director::instance().runQueuedFunctions();
  EXPECT_TRUE(delivered_.empty());
  EXPECT_EQ(second, std::vector<RewardEvent>{RewardEvent::Earned});

  // With no handler the event is used up, not kept for a later one, and the trace records it as
  // not delivered.
  setRewardHandler({});
  postRewardEvent(RewardEvent::Loaded);
  Director::instance().runQueuedFunctions();
  EXPECT_EQ(second.size(), 1u);

  std::vector<TraceEvent> events = recorder.eventsOf("host_reward");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].str("event"), "earned");
  EXPECT_EQ(toJson(*events[0].field("delivered")), "true");
  EXPECT_EQ(events[1].str("event"), "loaded");
  EXPECT_EQ(toJson(*events[1].field("delivered")), "false");
}

TEST_F(DesktopHostTest, TwoRequestsGiveTwoPayoutsInRequestOrder) {
  DesktopHostSettings settings;
  settings.rewardDelay = 0.25;
  host_.setSettings(settings);
  ASSERT_TRUE(callStaticVoid(kAdsBridgeClass, "RewardVideoAD", "()V"));
  settings.reward = RewardOutcome::Fail;
  settings.rewardDelay = 0.0;
  host_.setSettings(settings);
  ASSERT_TRUE(callStaticVoid(kAdsBridgeClass, "RewardVideoAD", "()V"));
  runFrames(1, 30);
  ASSERT_EQ(delivered_.size(), 3u);
  EXPECT_EQ(delivered_[0].event, RewardEvent::FailedToLoad);
  EXPECT_EQ(delivered_[0].frame, 1u);
  EXPECT_EQ(delivered_[1].event, RewardEvent::Loaded);
  EXPECT_EQ(delivered_[1].frame, 15u);
  EXPECT_EQ(delivered_[2].event, RewardEvent::Earned);
}

}  // namespace
}  // namespace eng::host
