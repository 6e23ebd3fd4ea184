// Runs the actions of every node, in the order they were started, once per frame (frame step 3, first).
// Time 0 of an action is the frame it is started in: its steps due at time 0 happen inside runAction, whatever
// part of the frame runs it (a touch, a call-back, a timer), and the frame's own update does not advance it.
// Relies on: Action (actions/action.h), the frame clock (base/clock.h: the director stamps frame k before its input).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Retains the action and its target until the action is done or removed. The action's time starts now: it takes
  // its start state and, unless paused, its time-0 steps (leading call-backs, place, show...) happen before this
  // returns. An action that is already running, alone or as a member of another, is not run again (run a clone),
  // nor is one run on a node whose destructor has begun; each is logged.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);  // the first started with that tag
  void removeAllActions();
  Action* actionByTag(int tag, const Node* target) const;
  int numberOfRunningActionsInTarget(const Node* target) const;  // paused ones count
  // The target's running actions, in start order: the frame each started in, its tag and duration.
  struct Running {
    uint64_t startFrame;
    int tag;
    double duration;
  };
  std::vector<Running> runningOf(const Node* target) const;
  std::size_t numberOfRunningActions() const;
  // Pause freezes a target's actions where they stand: their elapsed time does not grow until resumed.
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  // Advances every running action started before this frame by dt, in start order.
  void update(float dt);

 private:
  struct Slot;
  struct Impl;
  Impl* impl_;
};

}  // namespace eng
