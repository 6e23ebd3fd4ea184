#include "engine/host/reward_events.h"

#include <mutex>
#include <string>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/testing/recorder.h"

namespace eng::host {
namespace {

std::mutex handlerMutex;
RewardHandler& handler() {
  static RewardHandler h;
  return h;
}

void deliver(RewardEvent event, uint64_t arrivals) {
  RewardHandler current;
  {
    std::lock_guard<std::mutex> lock(handlerMutex);
    current = handler();
  }
  // The game has quit: what the host still sends belongs to no screen.
  const bool ended = Director::instance().hasEnded();
  // Called outside the lock: the handler may replace itself.
  const bool delivered = !ended && current && current(event);
  const std::string name = rewardEventName(event);
  TraceFields fields{{"event", name}, {"delivered", delivered}};
  if (arrivals > 1) fields.emplace_back("merged", static_cast<int64_t>(arrivals - 1));
  const char* why = ended ? "ended" : current ? "no listener" : "no handler";
  if (!delivered) fields.emplace_back("dropped", std::string(why));
  trace("host_reward", std::move(fields));
  if (arrivals > 1)
    logOnce("host_reward.merged", "host", "reward events came faster than frames took them: %llu \"%s\" taken as one",
            static_cast<unsigned long long>(arrivals), name.c_str());
  if (!delivered) logOnce("host_reward.dropped", "host", "a reward event \"%s\" is dropped: %s", name.c_str(), why);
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
  // The event's name is its kind in the director's queue: the host's events are its only merged ones.
  Director::instance().performMergedInMainThread(rewardEventName(event),
                                                 [event](uint64_t arrivals) { deliver(event, arrivals); });
}

}  // namespace eng::host
