// The rewarded video's three events from the Java host. They are posted from any thread (the game's exported
// native callbacks, the desktop host's worker) and reach the one handler on the frame loop, through the director.
#pragma once

#include <functional>

namespace eng::host {

enum class RewardEvent { Loaded, FailedToLoad, Earned };

const char* rewardEventName(RewardEvent event);  // "loaded", "failed", "earned"

using RewardHandler = std::function<void(RewardEvent)>;

// The handler that receives delivered events; replaces any earlier one, an empty one drops later events.
// The handler in place at delivery time is the one called.
void setRewardHandler(RewardHandler handler);

// Safe from any thread: queues the event for the frame loop (frame step 2), where it is traced as "host_reward"
// and handed to the handler.
void postRewardEvent(RewardEvent event);

}  // namespace eng::host
