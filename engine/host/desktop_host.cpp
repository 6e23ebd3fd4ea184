/*
 * Answers host calls inside the process. find() matches a key against a fixed table and hands out
 * the row's index; call() uses it to build the answer from the settings, log the call and trace
 * it. A rewarded-video request becomes a pending entry with a due time on the frame clock, which a
 * worker thread posts once that time is reached. One mutex guards settings, log and pending
 * entries, and one condition variable wakes both the worker and waitForDueCallbacks().
 */
#include "engine/host/desktop_host.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "engine/base/clock.h"
#include "engine/testing/recorder.h"

namespace eng::host {
namespace {

enum class Reply { None, IconLoaded, OverlayLoaded, BannerHeight, LevelText, RewardVideo };
enum class Side { AdsBridge, Activity };

// A row's position is what a MethodHandle carries.
struct DesktopMethod {
  Side side;
  const char* name;
  const char* signature;
  Reply reply;
};

// The host methods the game calls, as the Java side declares them.
constexpr DesktopMethod kMethods[] = {
    {Side::AdsBridge, "isIconLoaded", "()Ljava/lang/String;", Reply::IconLoaded},
    {Side::AdsBridge, "ShowAlertAD", "()V", Reply::None},
    {Side::AdsBridge, "isAlertLoaded", "()Ljava/lang/String;", Reply::OverlayLoaded},
    {Side::AdsBridge, "moreApps", "()V", Reply::None},
    {Side::AdsBridge, "RewardVideoAD", "()V", Reply::RewardVideo},
    {Side::AdsBridge, "bannerAdTop", "()V", Reply::None},
    {Side::AdsBridge, "bannerHeight", "()Ljava/lang/String;", Reply::BannerHeight},
    {Side::AdsBridge, "bannerAdBottom", "()V", Reply::None},
    {Side::AdsBridge, "hideBanner", "()V", Reply::None},
    {Side::AdsBridge, "interstitialAd", "()V", Reply::None},
    {Side::AdsBridge, "showRectangleBanner", "(I)V", Reply::None},
    {Side::AdsBridge, "rectangleBannerHide", "()V", Reply::None},
    {Side::AdsBridge, "showIconAd", "(IIII)V", Reply::None},
    {Side::Activity, "Show_Level_call", "(I)Ljava/lang/String;", Reply::LevelText},
    {Side::Activity, "showVideoSponsorAdsMethod", "()V", Reply::None},
    {Side::Activity, "showSponsorAdsMethod", "()V", Reply::None},
};

// How often the worker looks at the frame clock while a callback is waiting.
constexpr auto kPollInterval = std::chrono::milliseconds(2);

// {3, 5} gives "[3,5]" and an empty list gives "[]".
std::string jsonInts(const std::vector<int>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
  return out + "]";
}

}  // namespace

DesktopHost::DesktopHost(DesktopHostSettings settings) : settings_(std::move(settings)) {}

DesktopHost::~DesktopHost() {
  {
    // Set under the lock so the worker cannot miss it between testing its condition and going to
    // sleep. The join comes after the lock is released, as the worker needs the mutex to leave its
    // loop.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

DesktopHostSettings DesktopHost::settings() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return settings_;
}

void DesktopHost::setSettings(DesktopHostSettings settings) {
  std::lock_guard<std::mutex> lock(mutex_);
  settings_ = std::move(settings);
}

std::vector<HostCall> DesktopHost::calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {calls_.begin(), calls_.end()};
}

void DesktopHost::clearCalls() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
}

int DesktopHost::pendingRewards() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(pending_.size());
}

// Class, name and signature must all match, with the class names read from the current settings. A
// handle found earlier keeps working after those change, since call() goes by index alone.
bool DesktopHost::find(const MethodKey& key, MethodHandle& handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t i = 0; i < std::size(kMethods); ++i) {
    const DesktopMethod& m = kMethods[i];
    const std::string& cls = m.side == Side::AdsBridge ? settings_.adsBridgeClass : settings_.activityClass;
    if (key.cls == cls && key.name == m.name && key.signature == m.signature) {
      handle.index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

Answer DesktopHost::call(const MethodKey& key, const MethodHandle& handle, const std::vector<int>& args) {
  if (handle.index < 0 || handle.index >= static_cast<int>(std::size(kMethods))) return {};
  const DesktopMethod& method = kMethods[handle.index];
  Answer answer;
  std::optional<std::string> recorded;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    switch (method.reply) {
      case Reply::None: break;
      case Reply::IconLoaded: recorded = settings_.iconLoaded ? "YES" : "NO"; break;
      case Reply::OverlayLoaded: recorded = settings_.overlayLoaded ? "YES" : "NO"; break;
      case Reply::BannerHeight: recorded = settings_.bannerHeight; break;
      // An argument of 7 gives "Level 7"; a call without arguments gives "Level 0".
      case Reply::LevelText: recorded = "Level " + std::to_string(args.empty() ? 0 : args[0]); break;
      case Reply::RewardVideo: break;
    }
    if (calls_.size() == kCallLogSize) calls_.pop_front();
    calls_.push_back({key.cls, key.name, key.signature, args, recorded});
  }
  TraceFields fields{{"method", key.name}, {"sig", key.signature}, {"args", Json{jsonInts(args)}}};
  if (recorded) {
    fields.emplace_back("answer", *recorded);
    answer.text = *recorded;
  }
  trace("host", std::move(fields));
  // Has to wait until the block above has released mutex_: requestReward() locks it again, and a
  // std::mutex cannot be locked twice by one thread.
  if (method.reply == Reply::RewardVideo) requestReward();
  return answer;
}

void DesktopHost::release(MethodHandle& handle) { handle = MethodHandle{}; }

void DesktopHost::requestReward() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (settings_.reward == RewardOutcome::Never) return;
  // A request at 10.0 seconds with a delay of 2.0 is due at 12.0. Delay and outcome are fixed
  // here, so later settings do not alter it.
  pending_.push_back({currentFrame().seconds + settings_.rewardDelay, settings_.reward});
  // The thread starts with the first request that will be answered and serves all later ones.
  if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
  wake_.notify_all();
}

bool DesktopHost::anyDueLocked(double now) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [now](const PendingReward& p) { return p.due <= now + kTimeEpsilon; });
}

// The caller holds mutex_. Entries due later stay in place, and Loaded is posted before Earned.
bool DesktopHost::postDueLocked(double now) {
  bool posted = false;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due > now + kTimeEpsilon) {
      ++it;
      continue;
    }
    if (it->outcome == RewardOutcome::Earn) {
      postRewardEvent(RewardEvent::Loaded);
      postRewardEvent(RewardEvent::Earned);
    } else {
      postRewardEvent(RewardEvent::FailedToLoad);
    }
    it = pending_.erase(it);
    posted = true;
  }
  return posted;
}

void DesktopHost::workerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    // Tells waitForDueCallbacks() that entries have gone, so it can test again.
    if (postDueLocked(currentFrame().seconds)) wake_.notify_all();
    if (pending_.empty()) {
      wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    } else {
      // Times out by itself because the advancing frame clock does not signal wake_.
      wake_.wait_for(lock, kPollInterval);
    }
  }
}

void DesktopHost::waitForDueCallbacks() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The clock is written by the frame loop, the thread that calls this, so the worker sees the same time.
  double now = currentFrame().seconds;
  // Without a worker no request was ever queued, so there is nothing to wait for. The wait
  // releases mutex_, which lets the worker post.
  while (!stopping_ && worker_.joinable() && anyDueLocked(now)) {
    wake_.notify_all();
    wake_.wait(lock);
  }
}

DesktopHost& desktopHost() {
  // Built on the first call; its destructor at program exit joins the worker.
  static DesktopHost host;
  return host;
}

}  // namespace eng::host
