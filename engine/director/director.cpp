// Placeholder until the frame loop lands.
#include "engine/director/director.h"

#include "engine/events/event_dispatcher.h"

namespace eng {
Director& Director::instance() {
  static Director director;
  return director;
}
ActionManager& Director::actionManager() {
  static ActionManager manager;
  return manager;
}
Scheduler& Director::scheduler() {
  static Scheduler scheduler;
  return scheduler;
}
EventDispatcher& Director::eventDispatcher() {
  static EventDispatcher dispatcher;
  return dispatcher;
}
}  // namespace eng
