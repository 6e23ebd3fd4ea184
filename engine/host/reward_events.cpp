#include "engine/host/reward_events.h"

#include <mutex>

#include "engine/director/director.h"
#include "engine/testing/recorder.h"

namespace eng::host {
namespace {

std::mutex handlerMutex;
RewardHandler& handler() {
  static RewardHandler h;
  return h;
}

void deliver(RewardEvent event) {
  RewardHandler current;
  {
    std::lock_guard<std::mutex> lock(handlerMutex);
    current = handler();
  }
  trace("host_reward", {{"event", std::string(rewardEventName(event))}, {"delivered", current != nullptr}});
  // Called outside the lock: the handler may replace itself.
  if (current) current(event);
}

}  // namespace

const char* rewardEventName(RewardEvent event) {
  switch (event) {
    case RewardEvent::Loaded: return "loaded";
    case RewardEvent::FailedToLoad: return "failed";
    case RewardEvent::Earned: return "earned";
  }
  return "?";
}

void setRewardHandler(RewardHandler h) {
  std::lock_guard<std::mutex> lock(handlerMutex);
  handler() = std::move(h);
}

void postRewardEvent(RewardEvent event) {
  Director::instance().performFunctionInMainThread([event] { deliver(event); });
}

}  // namespace eng::host
