// The desktop host: an in-process stand-in for the Java side's ads-bridge and main-activity classes. It records
// every call (trace event "host" and its own log of the latest calls), answers the queries from its settings, and answers a
// rewarded-video request by posting the reward events later from its own worker thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/host_bridge.h"
#include "engine/host/reward_events.h"

namespace eng::host {

// Where the game finds the host's static methods. The rewarded-video class is fixed by its native method names;
// these two paths are ours to choose, and the desktop host answers on them by default.
inline constexpr const char* kAdsBridgeClass = "com/sdk/vantaro/VantaroAdsBridge";
inline constexpr const char* kMainActivityClass = "com/chores/app/ChoresActivity";

// What a rewarded video does: pays out (loaded, then earned), fails to load, or never answers.
enum class RewardOutcome { Earn, Fail, Never };

struct DesktopHostSettings {
  std::string adsBridgeClass = kAdsBridgeClass;
  std::string activityClass = kMainActivityClass;
  bool iconLoaded = true;       // "isIconLoaded" answers "YES" or "NO"
  bool overlayLoaded = true;    // "isAlertLoaded" the same
  std::string bannerHeight = "0";  // "bannerHeight" answers this text as it is
  RewardOutcome reward = RewardOutcome::Earn;
  // Seconds of game time (the frame clock) from the request to the callbacks.
  double rewardDelay = 2.0;
};

struct HostCall {
  std::string cls;
  std::string method;
  std::string signature;
  std::vector<int> args;
  std::optional<std::string> answer;  // queries only
};

class DesktopHost final : public Backend {
 public:
  explicit DesktopHost(DesktopHostSettings settings = {});
  ~DesktopHost() override;  // stops the worker; callbacks not yet posted are dropped
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  DesktopHostSettings settings() const;
  void setSettings(DesktopHostSettings settings);

  // The latest kCallLogSize calls, oldest first: the log must not grow for as long as the game runs.
  static constexpr std::size_t kCallLogSize = 1000;
  std::vector<HostCall> calls() const;
  void clearCalls();
  // Rewarded videos requested whose callbacks have not been posted yet.
  int pendingRewards() const;

  // Blocks until every callback due by the frame clock's current time has been posted to the director's queue.
  // The worker polls the clock by itself; this makes the frame in which callbacks arrive deterministic when the
  // frame loop (or a test) calls it before running the queue.
  void waitForDueCallbacks();

  bool find(const MethodKey& key, MethodHandle& handle) override;
  Answer call(const MethodKey& key, const MethodHandle& handle, const std::vector<int>& args) override;
  void release(MethodHandle& handle) override;

 private:
  struct PendingReward {
    double due = 0;
    RewardOutcome outcome = RewardOutcome::Never;
  };

  void requestReward();
  void workerLoop();
  bool postDueLocked(double now);
  bool anyDueLocked(double now) const;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  DesktopHostSettings settings_;
  std::deque<HostCall> calls_;
  std::vector<PendingReward> pending_;
  std::thread worker_;
  bool stopping_ = false;
};

// The process-wide desktop host, the automatic backend when no Java VM is attached.
DesktopHost& desktopHost();

}  // namespace eng::host
