// Timers: callbacks keyed by (target, name) with interval, repeat and first delay, run r + 1 times; every-frame
// updates by priority. Runs in frame step 3 after the actions: updates first, then timers in scheduling order.
// Relies on the frame clock (engine/base/clock.h) to know which frame a timer was started in.
//
// Timing: a timer or update started at any point of frame k (or between frames k and k + 1) has elapsed time 0
// in frame k and takes no step in it; each later frame in which it runs adds that frame's step. Run n (from 0) is
// due at first + n * interval, where first is the delay, or the interval when the delay is 0; it fires in the first
// frame whose elapsed time reaches its due time (within kTimeEpsilon plus 1e-7 of the due time, so that float
// intervals summed over many runs do not slip a frame). A large step fires every run it covers, in order, each
// given that step. Interval 0 (or below kTimeEpsilon) means every frame: at most one run a frame, the first in the
// frame after it was started (or the first whose elapsed time reaches a non-zero delay).
// Pause (of the director or of a target) freezes elapsed time where it stands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace eng {

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // interval 0: every frame. repeat kRepeatForever: until unscheduled. delay 0: the first run after interval.
  // Scheduling a key that is already scheduled for the target replaces it and restarts its timing; it then counts as
  // scheduled last. Negative times read as 0; an infinite or NaN interval or delay is refused (logged), and
  // whatever was scheduled under the key stays. The timer does not keep its target
  // alive: Node's destructor unschedules it. A timer is no longer scheduled while its final run is being called,
  // so that run may schedule the same key again.
  void schedule(TimerCallback callback, const void* target, const std::string& key, float interval, unsigned repeat,
                float delay, bool paused);
  void unschedule(const std::string& key, const void* target);  // not scheduled: nothing happens
  // Drops the target's timers and its every-frame update.
  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();
  bool isScheduled(const std::string& key, const void* target) const;
  int timerCount() const;
  // The keys of the target's timers still to run, in scheduling order (paused ones too).
  std::vector<std::string> timerKeys(const void* target) const;
  // Every timer still to run, in scheduling order: what a test reads to know who started which tick when.
  struct TimerInfo {
    const void* target;
    std::string key;
    uint64_t startFrame;  // the frame it was (last) scheduled in
    bool repeats;         // runs more than once
    bool paused;
  };
  std::vector<TimerInfo> timers() const;

  // Calls target->update(dt) every frame, lower priority first, equal priority in registration order. The first
  // call is in the frame after registration. Registering again with another priority moves it (as a new
  // registration); with the same priority it keeps its place.
  void scheduleUpdate(Node* target, int priority, bool paused);
  void unscheduleUpdate(Node* target);
  bool isUpdateScheduled(const Node* target) const;

  // Act on what is scheduled for the target now; later schedule calls pass their own paused flag.
  void pauseTarget(const void* target);
  void resumeTarget(const void* target);

  // One frame: every-frame updates, then timers. The director calls it at frame step 3 unless it is paused.
  void update(double dt);

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace eng
