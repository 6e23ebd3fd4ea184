// Placeholder until touch dispatch lands.
#include "engine/events/event_dispatcher.h"

namespace eng {
void EventDispatcher::removeListenersForNode(Node*) {}
}  // namespace eng
