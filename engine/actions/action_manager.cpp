#include "engine/actions/action_manager.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace eng {

// One running action. Slots stay allocated until the next compaction so that a loop over them by index survives
// removals made from inside an action.
struct ActionManager::Slot {
  Action* action = nullptr;  // retained until released
  Node* target = nullptr;    // retained until released
  double elapsed = 0;        // time since its start, counting only frames it was not paused in
  uint64_t startFrame = 0;
  bool paused = false;
  bool primed = false;  // its time-0 steps have happened
  bool dead = false;
};

struct ActionManager::Impl {
  std::vector<Slot*> order;                                      // start order; dead slots until compaction
  std::unordered_map<const Node*, std::vector<Slot*>> byTarget;  // live slots of each target, in start order
  std::vector<Slot*> doomed;  // removed; their action and target are released once no action code is running
  std::size_t live = 0;
  int depth = 0;  // > 0 while an action (and so game code) may be on the call stack
  bool releasing = false;
  bool stepped = false;
  uint64_t lastFrame = 0;

  // One action object belongs to one run at a time, alone or inside a composite: reused while it runs, it would
  // step two nodes, and go on stepping the first after that node is freed.
  static bool inUse(const Action* action) {
    if (action->runningIn_) return true;
    for (const RefPtr<Action>& member : action->members())
      if (inUse(member.get())) return true;
    return false;
  }

  static void claim(Action* action, void* slot) {
    action->runningIn_ = slot;
    for (const RefPtr<Action>& member : action->members()) claim(member.get(), slot);
  }

  ~Impl() {
    removeAll();
    releaseDoomed();
    for (Slot* slot : order) delete slot;
  }

  void retire(Slot* slot) {
    if (slot->dead) return;
    slot->dead = true;
    --live;
    slot->action->slot_ = nullptr;
    claim(slot->action, nullptr);
    slot->action->stop();
    doomed.push_back(slot);
  }

  void remove(Slot* slot) {
    if (slot->dead) return;
    auto it = byTarget.find(slot->target);
    if (it != byTarget.end()) {
      std::vector<Slot*>& slots = it->second;
      slots.erase(std::find(slots.begin(), slots.end(), slot));
      if (slots.empty()) byTarget.erase(it);
    }
    retire(slot);
  }

  void removeAll() {
    byTarget.clear();
    for (Slot* slot : order) retire(slot);
  }

  void settle() {
    if (depth > 0) return;
    releaseDoomed();
    // Compact when dead slots outnumber live ones, so removals outside a frame stay cheap.
    if (order.size() > 2 * live + 64) compact();
  }

  void releaseDoomed() {
    if (releasing) return;  // a destructor run by a release removed more: the loop below takes them
    releasing = true;
    while (!doomed.empty()) {
      std::vector<Slot*> batch;
      batch.swap(doomed);
      for (Slot* slot : batch) {
        std::exchange(slot->action, nullptr)->release();
        std::exchange(slot->target, nullptr)->release();
      }
    }
    releasing = false;
  }

  void compact() {
    std::erase_if(order, [](Slot* slot) {
      if (!slot->dead || slot->action) return false;
      delete slot;
      return true;
    });
  }

  void prime(Slot* slot) {
    slot->primed = true;
    ++depth;
    slot->action->stepTo(slot->elapsed);
    if (!slot->dead && slot->action->isDone()) remove(slot);
    --depth;
  }

  const std::vector<Slot*>* slotsOf(const Node* target) const {
    auto it = byTarget.find(target);
    return it == byTarget.end() ? nullptr : &it->second;
  }
};

ActionManager::ActionManager() : impl_(new Impl) {}

ActionManager::~ActionManager() { delete impl_; }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  if (Impl::inUse(action)) {
    logOnce("actions.rerun", "actions",
            "an action that is already running, alone or inside another, was run again; ignored (run a clone)");
    return;
  }
  // Its destructor is running: the node would be freed under the action.
  if (target->referenceCount() == 0) {
    logOnce("actions.dying", "actions", "an action run on a node that is being destroyed; ignored");
    return;
  }
  auto* slot = new Slot;
  slot->action = action;
  slot->target = target;
  action->retain();
  target->retain();
  slot->startFrame = currentFrame().frame;
  slot->paused = paused;
  action->slot_ = slot;
  Impl::claim(action, slot);
  impl_->order.push_back(slot);
  impl_->byTarget[target].push_back(slot);
  ++impl_->live;
  action->start(target);
  // Time 0 is now: leading instant steps happen in this frame whichever part of the frame runs the action.
  if (!paused) impl_->prime(slot);
  impl_->settle();
}

void ActionManager::removeAction(Action* action) {
  if (!action || !action->slot_) return;
  impl_->remove(static_cast<Slot*>(action->slot_));
  impl_->settle();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  auto it = impl_->byTarget.find(target);
  if (it == impl_->byTarget.end()) return;
  std::vector<Slot*> slots = std::move(it->second);
  impl_->byTarget.erase(it);
  for (Slot* slot : slots) impl_->retire(slot);
  impl_->settle();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  const std::vector<Slot*>* slots = impl_->slotsOf(target);
  if (!slots) return;
  for (Slot* slot : *slots) {
    if (slot->action->tag() == tag) {
      impl_->remove(slot);
      break;
    }
  }
  impl_->settle();
}

void ActionManager::removeAllActions() {
  impl_->removeAll();
  impl_->settle();
}

Action* ActionManager::actionByTag(int tag, const Node* target) const {
  if (const std::vector<Slot*>* slots = impl_->slotsOf(target))
    for (Slot* slot : *slots)
      if (slot->action->tag() == tag) return slot->action;
  return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  const std::vector<Slot*>* slots = impl_->slotsOf(target);
  return slots ? static_cast<int>(slots->size()) : 0;
}

std::vector<ActionManager::Running> ActionManager::runningOf(const Node* target) const {
  std::vector<Running> out;
  if (const std::vector<Slot*>* slots = impl_->slotsOf(target))
    for (const Slot* s : *slots) out.push_back({s->startFrame, s->action->tag(), s->action->duration()});
  return out;
}

std::size_t ActionManager::numberOfRunningActions() const { return impl_->live; }

void ActionManager::pauseTarget(Node* target) {
  auto it = impl_->byTarget.find(target);
  if (it == impl_->byTarget.end()) return;
  for (Slot* slot : it->second) slot->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  const std::vector<Slot*>* found = impl_->slotsOf(target);
  if (!found) return;
  // Copy: an action primed here may stop others of this target.
  std::vector<Slot*> slots = *found;
  for (Slot* slot : slots) slot->paused = false;
  // One started while paused starts now: its time 0 is this frame.
  uint64_t frame = currentFrame().frame;
  for (Slot* slot : slots) {
    if (slot->dead || slot->primed || slot->paused) continue;
    slot->startFrame = frame;
    impl_->prime(slot);
  }
  impl_->settle();
}

void ActionManager::update(float dt) {
  if (!(dt > 0)) dt = 0;
  // Actions started in this frame before this update stay at time 0 until the next frame. Frames are told apart by
  // the director's stamp; if the stamp has not moved since the last update, nothing counts as fresh.
  uint64_t frame = currentFrame().frame;
  bool newFrame = !impl_->stepped || frame != impl_->lastFrame;
  impl_->stepped = true;
  impl_->lastFrame = frame;

  ++impl_->depth;
  // Actions started during this loop are appended past `count`; they had their time 0 when started.
  std::size_t count = impl_->order.size();
  for (std::size_t i = 0; i < count; ++i) {
    Slot* slot = impl_->order[i];
    if (slot->dead || slot->paused) continue;
    if (newFrame && slot->startFrame == frame) continue;
    slot->elapsed += dt;
    slot->action->stepTo(slot->elapsed);
    if (!slot->dead && slot->action->isDone()) impl_->remove(slot);
  }
  --impl_->depth;
  if (impl_->depth == 0) {
    impl_->releaseDoomed();
    if (impl_->order.size() != impl_->live) impl_->compact();
  }
}

}  // namespace eng
