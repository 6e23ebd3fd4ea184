// Runs the actions of every node, in the order they were started, once per frame (frame step 3, first).
// Relies on: Action (actions/action.h).
#pragma once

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

  // Retains the action and its target until the action is done or removed. The action's time starts now.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);
  void removeAllActions();
  Action* actionByTag(int tag, const Node* target) const;
  int numberOfRunningActionsInTarget(const Node* target) const;  // paused ones count
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  void update(float dt);

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace eng
