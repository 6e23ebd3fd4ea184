/*
 * Runs per-frame node updates and keyed timers from a single update call, updates first in
 * priority order, then timers in the order scheduled. The vectors own the entries, while the maps
 * index the live ones by target. Removal takes an entry out of its map at once but only marks the
 * object dead while a frame runs; the sweep at the end frees it. Because of this, callbacks may
 * schedule, replace or remove anything in the middle of a frame. Entries are skipped in the frame
 * they were registered in.
 */
#include "engine/scheduler/scheduler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/log.h"

namespace eng {
namespace {

// Float intervals summed over many runs drift from the decimal value the caller meant by about 6e-8 of the total.
constexpr double kRelativeSlack = 1e-7;

// Negative values and NaN both fail the comparison and become 0.
double sane(float t) { return t > 0 ? static_cast<double>(t) : 0.0; }

uint64_t frameNow() { return currentFrame().frame; }

// One scheduled callback, identified by target and key together. Due times are computed from the
// run count rather than by adding up intervals, so lateness in one run does not shift the next.
struct Timer {
  TimerCallback callback;
  const void* target = nullptr;
  std::string key;
  double interval = 0;
  double first = 0;  // due time of the first run
  unsigned repeat = 0;
  uint64_t runs = 0;
  double elapsed = 0;
  uint64_t startFrame = 0;
  bool paused = false;
  bool dead = false;

  bool everyFrame() const { return interval < kTimeEpsilon; }
  // With first 0.5 and interval 2, the runs fall due at 0.5, 2.5 and 4.5 seconds of elapsed time.
  double due() const { return first + static_cast<double>(runs) * interval; }
  // Asked before the run is counted, so repeat means extra runs: 0 gives one call and 2 gives
  // three.
  bool finalRun() const { return repeat != kRepeatForever && runs >= static_cast<uint64_t>(repeat); }
};

struct UpdateEntry {
  Node* target = nullptr;
  int priority = 0;
  uint64_t startFrame = 0;
  bool paused = false;
  bool dead = false;
};

bool reached(double elapsed, double due) { return elapsed + kTimeEpsilon + due * kRelativeSlack >= due; }

}  // namespace

struct Scheduler::Impl {
  // Timers in the order scheduled. Removed ones are only marked while a frame runs (a callback may be executing),
  // and swept afterwards.
  std::vector<std::unique_ptr<Timer>> timers;
  // Non-owning pointers to live timers only, so a lookup never finds one that is waiting for the
  // sweep.
  std::unordered_map<const void*, std::vector<Timer*>> byTarget;
  std::vector<std::unique_ptr<UpdateEntry>> updates;  // sorted by priority, then registration
  std::unordered_map<const Node*, UpdateEntry*> updateOf;
  bool running = false;
  bool sweepTimers = false;
  bool sweepUpdates = false;

  Timer* find(const void* target, const std::string& key) const {
    auto it = byTarget.find(target);
    if (it == byTarget.end()) return nullptr;
    for (Timer* t : it->second)
      if (t->key == key) return t;
    return nullptr;
  }

  // Leaves the index at once, which frees the key for a new timer. Outside a frame the timer is
  // also deleted here, so the caller must not use the pointer afterwards.
  void kill(Timer* t) {
    t->dead = true;
    auto it = byTarget.find(t->target);
    if (it != byTarget.end()) {
      auto& list = it->second;
      list.erase(std::remove(list.begin(), list.end(), t), list.end());
      if (list.empty()) byTarget.erase(it);
    }
    sweepTimers = true;
    if (!running) sweep();
  }

  void killUpdate(UpdateEntry* e) {
    e->dead = true;
    updateOf.erase(e->target);
    sweepUpdates = true;
    if (!running) sweep();
  }

  void sweep() {
    if (sweepTimers) {
      std::erase_if(timers, [](const std::unique_ptr<Timer>& t) { return t->dead; });
      sweepTimers = false;
    }
    if (sweepUpdates) {
      std::erase_if(updates, [](const std::unique_ptr<UpdateEntry>& e) { return e->dead; });
      sweepUpdates = false;
    }
  }

  void insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    // The upper bound places an entry after those of equal priority: a new 0 among 0, 0, 5 goes in
    // third.
    auto at = std::upper_bound(updates.begin(), updates.end(), entry->priority,
                               [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    // Indexed first, because the move below empties the pointer.
    updateOf[entry->target] = entry.get();
    updates.insert(at, std::move(entry));
  }

  // Catches up on runs missed in a long frame. At an interval of 0.1 with no delay, a first step
  // of 0.35 makes three calls, each given the full 0.35 rather than the interval. A callback that
  // pauses its own timer stops the loop, and the runs still owed wait for the resume.
  void runTimer(Timer* t, double dt) {
    t->elapsed += dt;
    while (!t->dead && !t->paused && reached(t->elapsed, t->due())) {
      bool last = t->finalRun();
      ++t->runs;
      // Removed before its last call, so the callback already sees the key as free and may
      // schedule it again.
      if (last) kill(t);
      // The timer object outlives this call even if the callback unschedules or replaces it: it is only swept
      // once the frame is over.
      if (t->callback) t->callback(static_cast<float>(dt));
      // With a zero interval the due time never advances, so without this break the loop would not
      // end.
      if (t->everyFrame()) break;
    }
  }
};

Scheduler::Scheduler() : impl_(new Impl) {}

Scheduler::~Scheduler() { delete impl_; }

void Scheduler::schedule(TimerCallback callback, const void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
  // Read as 0, an infinite interval would run every frame and an infinite delay at once.
  if (!std::isfinite(interval) || !std::isfinite(delay)) {
    logf("scheduler", "timer \"%s\" refused: interval %g and delay %g must be finite", key.c_str(), interval, delay);
    return;
  }
  // Scheduling an existing key replaces the timer, and its elapsed time and run count start from
  // zero.
  if (Timer* old = impl_->find(target, key)) impl_->kill(old);
  auto t = std::make_unique<Timer>();
  t->callback = std::move(callback);
  t->target = target;
  t->key = key;
  t->interval = sane(interval);
  if (t->interval < kTimeEpsilon) t->interval = 0;
  double d = sane(delay);
  // Without a delay the first run waits one interval. With a delay of 0.5 and an interval of 2 it
  // comes at 0.5 instead.
  t->first = d > 0 ? d : t->interval;
  t->repeat = repeat;
  // Keeps update from charging the current frame's step to a timer that did not exist when the
  // frame began.
  t->startFrame = frameNow();
  t->paused = paused;
  impl_->byTarget[target].push_back(t.get());
  impl_->timers.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  if (Timer* t = impl_->find(target, key)) impl_->kill(t);
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  auto it = impl_->byTarget.find(target);
  if (it != impl_->byTarget.end()) {
    // A copy, since kill erases from the original list and drops the map entry with the last
    // timer.
    std::vector<Timer*> list = it->second;
    for (Timer* t : list) impl_->kill(t);
  }
  // The cast pointer serves only as a lookup key and is not dereferenced, so a target that is not
  // a node simply finds nothing.
  auto u = impl_->updateOf.find(static_cast<const Node*>(target));
  if (u != impl_->updateOf.end()) impl_->killUpdate(u->second);
}

void Scheduler::unscheduleAll() {
  // Marked rather than erased, because a running update may still hold pointers to these objects.
  for (auto& t : impl_->timers) t->dead = true;
  for (auto& e : impl_->updates) e->dead = true;
  impl_->byTarget.clear();
  impl_->updateOf.clear();
  impl_->sweepTimers = impl_->sweepUpdates = true;
  if (!impl_->running) impl_->sweep();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  return impl_->find(target, key) != nullptr;
}

int Scheduler::timerCount() const {
  int n = 0;
  // The index holds live timers only, so dead ones awaiting the sweep are not counted.
  for (const auto& [target, list] : impl_->byTarget) n += static_cast<int>(list.size());
  return n;
}

std::vector<std::string> Scheduler::timerKeys(const void* target) const {
  std::vector<std::string> keys;
  auto it = impl_->byTarget.find(target);
  if (it != impl_->byTarget.end())
    for (const Timer* t : it->second) keys.push_back(t->key);
  return keys;
}

std::vector<Scheduler::TimerInfo> Scheduler::timers() const {
  std::vector<TimerInfo> out;
  for (const auto& t : impl_->timers)
    if (!t->dead) out.push_back({t->target, t->key, t->startFrame, t->repeat != 0, t->paused});
  return out;
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
  if (!target) return;
  auto it = impl_->updateOf.find(target);
  if (it != impl_->updateOf.end()) {
    // At the same priority the entry keeps its place and start frame, and just the pause flag
    // changes. A new priority means a new entry, which waits for the next frame.
    if (it->second->priority == priority) {
      it->second->paused = paused;
      return;
    }
    impl_->killUpdate(it->second);
  }
  auto e = std::make_unique<UpdateEntry>();
  e->target = target;
  e->priority = priority;
  e->startFrame = frameNow();
  e->paused = paused;
  impl_->insertUpdate(std::move(e));
}

void Scheduler::unscheduleUpdate(Node* target) {
  auto it = impl_->updateOf.find(target);
  if (it != impl_->updateOf.end()) impl_->killUpdate(it->second);
}

bool Scheduler::isUpdateScheduled(const Node* target) const { return impl_->updateOf.count(target) != 0; }

// Affects what is scheduled for the target now; a timer added later follows its own paused
// argument. Elapsed time stands still meanwhile, so a timer resumes with the same wait left.
void Scheduler::pauseTarget(const void* target) {
  auto it = impl_->byTarget.find(target);
  if (it != impl_->byTarget.end())
    for (Timer* t : it->second) t->paused = true;
  auto u = impl_->updateOf.find(static_cast<const Node*>(target));
  if (u != impl_->updateOf.end()) u->second->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
  auto it = impl_->byTarget.find(target);
  if (it != impl_->byTarget.end())
    for (Timer* t : it->second) t->paused = false;
  auto u = impl_->updateOf.find(static_cast<const Node*>(target));
  if (u != impl_->updateOf.end()) u->second->paused = false;
}

void Scheduler::update(double dt) {
  if (impl_->running) return;  // not re-entrant
  impl_->running = true;
  uint64_t frame = frameNow();
  float step = static_cast<float>(dt);

  // Entries registered during this loop are inserted into the vector, which may move it: walk by a snapshot of
  // pointers. Their objects live until the sweep below.
  std::vector<UpdateEntry*> updates;
  updates.reserve(impl_->updates.size());
  for (auto& e : impl_->updates) updates.push_back(e.get());
  // The flags are read when each entry's turn comes, so one removed or paused by an earlier update
  // is skipped in this same frame. Targets are raw pointers: a node must be unscheduled before it
  // is destroyed.
  for (UpdateEntry* e : updates)
    if (!e->dead && !e->paused && e->startFrame != frame) e->target->update(step);

  // Timers scheduled during the loop are appended and skipped: they started in this frame.
  for (size_t i = 0; i < impl_->timers.size(); ++i) {
    // Taken afresh by index, because a callback that schedules may make the vector reallocate.
    Timer* t = impl_->timers[i].get();
    if (!t->dead && !t->paused && t->startFrame != frame) impl_->runTimer(t, dt);
  }

  impl_->running = false;
  impl_->sweep();
}

}  // namespace eng
