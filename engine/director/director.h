// The director: owns the action manager, scheduler and event dispatcher, runs and replaces scenes, and steps the
// frame loop in its fixed order.
#pragma once

#include <functional>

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

  // Safe from any thread: fn runs on the frame loop at frame step 2, in the order queued.
  void performFunctionInMainThread(std::function<void()> fn);
  // Runs the functions queued so far (frame step 2). Temporary: see zz_temp_queue.cpp.
  void runQueuedFunctions();
};

}  // namespace eng
