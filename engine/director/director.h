// The director: owns the action manager, scheduler and event dispatcher, runs and replaces scenes, and steps the
// frame loop in its fixed order.
#pragma once

#include "engine/actions/action_manager.h"
#include "engine/scheduler/scheduler.h"

namespace eng {

class EventDispatcher;

class Director {
 public:
  static Director& instance();

  ActionManager& actionManager();
  Scheduler& scheduler();
  EventDispatcher& eventDispatcher();
};

}  // namespace eng
