// The base of every timed action: a tag, a fixed duration and the drive the action manager and composite actions
// use (start at time 0, step to an elapsed time, stop). Times are doubles so that long runs do not drift.
// Relies on: Ref (base/ref.h), kTimeEpsilon (base/clock.h).
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/ref.h"

namespace eng {

class Node;

// A duration that never ends (repeat for ever).
constexpr double kForever = std::numeric_limits<double>::infinity();

// True once `elapsed` has reached `due`, with the frame clock's tolerance (36 frames of 1/60 s reach 0.6 s).
inline bool reached(double elapsed, double due) { return elapsed + kTimeEpsilon >= due; }

class Action : public Ref {
 public:
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  double duration() const { return duration_; }
  bool isDone() const { return done_; }
  Node* target() const { return target_; }  // the node it acts on while it runs
  bool isRunning() const { return slot_ != nullptr; }  // run by the action manager (not as a member of another)
  // The actions it drives (the steps of a sequence, the inner action of a repeat or an ease); none for the rest.
  // A view of its own list, not a copy: the manager walks it at every run, and a scene starts hundreds at once.
  virtual std::span<const RefPtr<Action>> members() const { return {}; }

  // A fresh copy with the same parameters and tag, autoreleased; it has not started.
  virtual Action* clone() const = 0;

  // Actions are made by the thousand (a scene's set-up starts hundreds of endless ones) and are small: they come
  // from blocks kept for them, not one by one from the general heap (see action.cpp).
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size);

  // --- the drive (the action manager and composite actions call these)
  // Time 0: takes the target's starting state. Starting again restarts from the beginning.
  void start(Node* target);
  // Brings the action to `elapsed` seconds after its start: every step due by then has happened, in order.
  virtual void stepTo(double elapsed);
  // Ends the action where it stands; a step on the call stack notices and returns.
  void stop();
  // The state at fraction t of the duration; eases pass values outside 0-1.
  virtual void update(float /*t*/) {}

 protected:
  Action() = default;
  explicit Action(double duration);
  virtual void onStart() {}
  virtual void onStop() {}
  // Copies the tag into a clone and hands the clone to the pool.
  template <class T>
  T* finishClone(T* copy) const {
    copy->tag_ = tag_;
    copy->autorelease();
    return copy;
  }

  Node* target_ = nullptr;
  double duration_ = 0;
  bool done_ = false;
  // Changes on every start and stop, so a loop that called out to game code can tell that it was stopped.
  unsigned generation_ = 0;

 private:
  friend class ActionManager;
  int tag_ = -1;
  void* slot_ = nullptr;  // the manager's record while it runs
  void* runningIn_ = nullptr;  // the record of the running action it is part of (itself, or one that holds it)
};

// Hands a newly made action to the autorelease pool, as every create() does.
template <class T>
T* handOver(T* action) {
  action->autorelease();
  return action;
}

// Clamps a duration from game code to a sane value (negative or NaN reads as 0).
double saneDuration(float seconds);

}  // namespace eng
