// Placeholder until the action system lands.
#include "engine/actions/action_manager.h"

namespace eng {
struct ActionManager::Impl {};
ActionManager::ActionManager() : impl_(new Impl) {}
ActionManager::~ActionManager() { delete impl_; }
void ActionManager::addAction(Action*, Node*, bool) {}
void ActionManager::removeAction(Action*) {}
void ActionManager::removeAllActionsFromTarget(Node*) {}
void ActionManager::removeActionByTag(int, Node*) {}
void ActionManager::removeAllActions() {}
Action* ActionManager::actionByTag(int, const Node*) const { return nullptr; }
int ActionManager::numberOfRunningActionsInTarget(const Node*) const { return 0; }
void ActionManager::pauseTarget(Node*) {}
void ActionManager::resumeTarget(Node*) {}
void ActionManager::update(float) {}
}  // namespace eng
