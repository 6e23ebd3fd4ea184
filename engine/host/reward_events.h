// The rewarded video's three events from the Java host. They are posted from any thread (the game's exported
// native callbacks, the desktop host's worker) and reach the one handler on the frame loop, through the director.
#pragma once

#include <functional>

namespace eng::host {

enum class RewardEvent { Loaded, FailedToLoad, Earned };

const char* rewardEventName(RewardEvent event);  // "loaded", "failed", "earned"

// Answers whether a listener received the event.
using RewardHandler = std::function<bool(RewardEvent)>;

// The handler that receives delivered events; replaces any earlier one, an empty one drops later events.
// The handler in place at delivery time is the one called.
void setRewardHandler(RewardHandler handler);

// Safe from any thread: queues the event for the frame loop (frame step 2). Events of one kind that arrive before
// a frame takes them are one event (some hosts report a video twice, and a paused app would otherwise wake to a
// burst). At delivery it is traced as "host_reward" with "delivered" (a listener received it), "merged" (the
// arrivals it stood for beyond the first) when any, and "dropped" (why no listener received it) when none did:
// "no handler", "no listener", or "ended" once the director has ended. The first merge and the first drop are
// logged once.
void postRewardEvent(RewardEvent event);

}  // namespace eng::host
