// Timers: callbacks keyed by (target, name) with interval, repeat and first delay, run r + 1 times; every-frame
// updates by priority. Runs in frame step 3 after the actions: updates first, then timers in scheduling order.
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace eng {

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // interval 0: every frame. repeat kRepeatForever: until unscheduled. delay 0: the first run after interval.
  // Scheduling a key that is already scheduled for the target replaces it and restarts its timing.
  void schedule(TimerCallback callback, const void* target, const std::string& key, float interval, unsigned repeat,
                float delay, bool paused);
  void unschedule(const std::string& key, const void* target);
  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();
  bool isScheduled(const std::string& key, const void* target) const;

  // Calls target->update(dt) every frame, lower priority first, equal priority in registration order.
  void scheduleUpdate(Node* target, int priority, bool paused);
  void unscheduleUpdate(Node* target);

  void pauseTarget(const void* target);
  void resumeTarget(const void* target);

  void update(float dt);

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace eng
