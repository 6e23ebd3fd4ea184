// The one registered reward listener: the host's callbacks reach it on the frame loop, a later registration
// replaces an earlier one, and a removed or destroyed listener receives nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/clock.h"
#include "engine/director/director.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/host/reward_events.h"
#include "services/vantaro.h"
#include "tests/services/reward_probe.h"

namespace {

using eng::host::DesktopHost;
using eng::host::DesktopHostSettings;
using eng::host::RewardOutcome;

using Callback = void (*)(JNIEnv*, jclass);
// The exported entry points are called here by address. callFromHostThread passes null for both
// JNI arguments, so none of the three may depend on its environment or class.
constexpr Callback kLoaded = &Java_com_sdk_vantaro_VantaroRewardedAdmob_VantaroOnRewardADLoaded;
constexpr Callback kFailed = &Java_com_sdk_vantaro_VantaroRewardedAdmob_VantaroOnRewardAdFailedToLoad;
constexpr Callback kEarned = &Java_com_sdk_vantaro_VantaroRewardedAdmob_VantaroOnUserEarnedReward;

// The host calls back on a thread of its own.
void callFromHostThread(Callback callback) {
  // Joined before returning, so the callback has run to its end: what it queued is in place when
  // the caller pumps, and calls made in turn are queued in that turn. A std::thread destroyed
  // while still joinable would end the program.
  std::thread host([callback] { callback(nullptr, nullptr); });
  host.join();
}

class RewardListenerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The queue belongs to the director singleton and outlives a test, so leftovers are run off
    // before this test's probe exists.
    pumpMainThread();
    Vantaro::removeVantaroRewardListener();
  }
  void TearDown() override {
    // Removed before the pump, so that events still queued find no listener; the probes are locals
    // of the test body and already gone by now.
    Vantaro::removeVantaroRewardListener();
    pumpMainThread();
    eng::host::setRewardHandler({});
  }
};

TEST_F(RewardListenerTest, EachCallbackReachesItsOwnOperationOnTheFrameLoop) {
  struct Case {
    const char* name;
    Callback callback;
    const char* operation;
  };
  const Case cases[] = {
      {"loaded", kLoaded, "loaded"},
      {"failed to load", kFailed, "failed"},
      {"earned", kEarned, "earned"},
  };
  for (const Case& c : cases) {
    // A new probe for each row, so the comparison below covers the whole of what this one callback
    // caused, not just its last entry.
    Probe probe;
    Vantaro::setVantaroRewardListener(&probe);
    callFromHostThread(c.callback);
    EXPECT_TRUE(probe.received.empty()) << c.name << ": handed over, not called on the host's thread";
    pumpMainThread();
    // The pump runs the queued functions on the test's own thread, so that thread's id stands for
    // the frame loop.
    EXPECT_EQ(probe.received, (std::vector<Received>{{c.operation, std::this_thread::get_id()}})) << c.name;
    Vantaro::removeVantaroRewardListener();
  }
}

TEST_F(RewardListenerTest, EventsArriveInTheOrderTheHostSentThem) {
  Probe probe;
  Vantaro::setVantaroRewardListener(&probe);
  // Sent in an order unlike that of the other tests' tables, and delivered by a single pump, so
  // the queue alone has to keep it.
  callFromHostThread(kFailed);
  callFromHostThread(kLoaded);
  callFromHostThread(kEarned);
  pumpMainThread();
  EXPECT_EQ(probe.operations(), (std::vector<std::string>{"failed", "loaded", "earned"}));
  EXPECT_EQ(vantaroRewardListener, &probe);  // an event does not end the registration
}

TEST_F(RewardListenerTest, ALaterRegistrationReplacesTheEarlierOne) {
  Probe first, second;
  Vantaro::setVantaroRewardListener(&first);
  Vantaro::setVantaroRewardListener(&second);
  EXPECT_EQ(vantaroRewardListener, &second);
  callFromHostThread(kEarned);
  pumpMainThread();
  EXPECT_TRUE(first.received.empty());
  EXPECT_EQ(second.operations(), std::vector<std::string>{"earned"});
}

TEST_F(RewardListenerTest, WithNoListenerRegisteredEventsReachNobody) {
  Probe probe;
  Vantaro::removeVantaroRewardListener();  // nothing registered: no effect
  EXPECT_EQ(vantaroRewardListener, nullptr);
  callFromHostThread(kEarned);
  pumpMainThread();

  // The second half differs from the first: a listener did exist, but was removed before the host
  // called.
  Vantaro::setVantaroRewardListener(&probe);
  Vantaro::removeVantaroRewardListener();
  EXPECT_EQ(vantaroRewardListener, nullptr);
  callFromHostThread(kLoaded);
  callFromHostThread(kEarned);
  pumpMainThread();
  EXPECT_TRUE(probe.received.empty());
}

TEST_F(RewardListenerTest, TheListenerRegisteredWhenTheFrameLoopRunsTheEventReceivesIt) {
  Probe before, after;
  Vantaro::setVantaroRewardListener(&before);
  // The event is queued while `before` is registered and run while `after` is, so the listener has
  // to be looked up when the queued function runs, not when the host calls.
  callFromHostThread(kEarned);
  Vantaro::setVantaroRewardListener(&after);
  pumpMainThread();
  EXPECT_TRUE(before.received.empty());
  EXPECT_EQ(after.operations(), std::vector<std::string>{"earned"});

  callFromHostThread(kEarned);
  Vantaro::removeVantaroRewardListener();  // the screen was left before the next frame
  pumpMainThread();
  // Still the one entry from the first half; a second "earned" would mean the event had held on to
  // its listener.
  EXPECT_EQ(after.operations(), std::vector<std::string>{"earned"});
}

TEST_F(RewardListenerTest, ADestroyedListenerTakesItsRegistrationWithIt) {
  auto leaving = std::make_unique<Probe>();
  Vantaro::setVantaroRewardListener(leaving.get());
  callFromHostThread(kEarned);  // already on its way when the screen goes
  leaving.reset();
  EXPECT_EQ(vantaroRewardListener, nullptr);
  pumpMainThread();  // reaches nobody (a freed listener would show under the sanitizer)

  // A listener that is not the registered one leaves the registration alone.
  Probe staying;
  // Never registered, so its destructor has to compare itself with the registered listener before
  // clearing anything.
  auto other = std::make_unique<Probe>();
  Vantaro::setVantaroRewardListener(&staying);
  other.reset();
  EXPECT_EQ(vantaroRewardListener, &staying);
  callFromHostThread(kEarned);
  pumpMainThread();
  EXPECT_EQ(staying.operations(), std::vector<std::string>{"earned"});
}

// The desktop host answers a video request from its own worker; the listener still hears it on the frame loop.
TEST_F(RewardListenerTest, ADesktopVideoReachesTheListenerThatAskedForIt) {
  struct Case {
    RewardOutcome outcome;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {RewardOutcome::Earn, {"loaded", "earned"}},
      {RewardOutcome::Fail, {"failed"}},
      {RewardOutcome::Never, {}},
  };
  for (const Case& c : cases) {
    DesktopHostSettings settings;
    settings.reward = c.outcome;
    // At 60 frames a second the answer falls due at frame 30 (30 / 60 = 0.5); frame 29 is at about
    // 0.483. The loop runs on to a full second, which also gives Never time to prove silent.
    settings.rewardDelay = 0.5;
    DesktopHost host(settings);
    eng::host::Backend* previous = eng::host::setBackend(&host);
    Probe probe;
    // The clock is set to zero before the request, so that the delay counts from a known time.
    eng::setCurrentFrame({0, 0});
    Vantaro::setVantaroRewardListener(&probe);
    Vantaro::showRewardAds();
    for (uint64_t k = 1; k <= 60; ++k) {
      eng::setCurrentFrame({k, static_cast<double>(k) / 60.0});
      // Comes after the clock has moved and before the pump: the worker's answers due by this
      // frame are then queued, and the result does not hang on how the threads are scheduled.
      host.waitForDueCallbacks();
      if (k < 30) {
        EXPECT_TRUE(probe.received.empty()) << "frame " << k;
      }
      pumpMainThread();
    }
    EXPECT_EQ(probe.operations(), c.expected);
    for (const Received& r : probe.received) EXPECT_EQ(r.thread, std::this_thread::get_id());
    Vantaro::removeVantaroRewardListener();
    // The bridge holds a plain pointer to `host`, which ends with this iteration, so the previous
    // backend goes back first.
    eng::host::setBackend(previous);
    eng::setCurrentFrame({0, 0});
  }
}

}  // namespace
