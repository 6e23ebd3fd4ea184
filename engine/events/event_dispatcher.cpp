/*
 * Offers touches and keys to listeners in priority order. Adding files a listener under its type
 * and, if bound, under its node; removing only marks it, and a later add or dispatch drops it from
 * the lists. A dispatch sweeps, takes its own copy of the order (kept per type until listeners,
 * scene root or draw order change), and checks each listener again just before its handler. A
 * finger stays in active_ from began to ended or cancelled, together with its claimers. Handlers
 * may call back into these methods, so dispatch loops run over copies and look fingers up again
 * after a handler returns.
 */
#include "engine/events/event_dispatcher.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/node.h"

namespace eng {
namespace {

using Listeners = std::vector<RefPtr<EventListener>>;

// Climbs to the topmost ancestor and compares that with root, so a root that has a parent of its
// own matches nothing.
bool inTree(const Node* node, const Node* root) {
  if (!root) return false;
  while (node->parent()) node = node->parent();
  return node == root;
}

bool claimedBy(const Listeners& claimers, const EventListener* listener) {
  for (const auto& c : claimers)
    if (c.get() == listener) return true;
  return false;
}

}  // namespace

const char* touchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "began";
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node) {
    logf("events", "scene-graph listener refused: %s is null", listener ? "node" : "listener");
    return;
  }
  // Priority 0 is a filler here: ordered() tells the two kinds apart by node_ and compares
  // priorities only among listeners without a node.
  add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  if (!listener || priority == 0) {
    logf("events", "fixed-priority listener refused: %s", listener ? "priority 0 belongs to the scene graph"
                                                                   : "listener is null");
    return;
  }
  add(listener, nullptr, priority);
}

void EventDispatcher::add(EventListener* listener, Node* node, int priority) {
  if (listener->registered_) {
    logf("events", "listener refused: it is already registered");
    return;
  }
  // Must come before registered_ is set: a listener removed and added again may still sit in
  // listeners_, and marking it first would revive that entry beside the new one, so it would hear
  // an event twice.
  sweep();
  listener->registered_ = true;
  listener->node_ = node;
  listener->fixedPriority_ = priority;
  listener->order_ = nextOrder_++;
  forgetKeptOrders();
  listeners_[static_cast<int>(listener->type())].emplace_back(listener);
  if (node) byNode_[node].push_back(listener);
}

// Leaves byNode_ to the caller; one that needs node_ to find its entry there must read it before
// this clears it.
void EventDispatcher::forget(EventListener* listener) {
  listener->registered_ = false;
  listener->node_ = nullptr;
  // Dropped from listeners_ later: ~Node calls in here for every node, and a dispatch may hold it.
  needsSweep_ = true;
  forgetKeptOrders();
}

// A dispatch already running walks its own copy from ordered(), so clearing these does not disturb
// its loop.
void EventDispatcher::forgetKeptOrders() {
  for (Kept& k : kept_) {
    if (!k.valid) continue;
    k.valid = false;
    k.order.clear();  // listeners_ still holds each until the sweep: this is never the last reference
  }
}

void EventDispatcher::sweep() {
  if (!needsSweep_) return;
  // Cleared before the erasing, so that a removal set off by a listener being freed raises it
  // again and is not lost.
  needsSweep_ = false;
  for (Listeners& list : listeners_)
    std::erase_if(list, [](const RefPtr<EventListener>& l) { return !l->registered_; });
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  // A second removal, or one of a listener never added, does nothing.
  if (!listener || !listener->registered_) return;
  if (Node* node = listener->node_) {
    auto it = byNode_.find(node);
    if (it != byNode_.end()) {
      std::erase(it->second, listener);
      if (it->second.empty()) byNode_.erase(it);
    }
  }
  forget(listener);
}

void EventDispatcher::removeListenersForNode(Node* node) {
  auto it = byNode_.find(node);
  if (it == byNode_.end()) return;
  // Moved out before the entry is erased, since erasing it would destroy the list the loop walks.
  // A node without listeners has no entry and returns above.
  std::vector<EventListener*> list = std::move(it->second);
  byNode_.erase(it);
  for (EventListener* l : list) forget(l);
}

void EventDispatcher::removeListenersForTree(Node* root) {
  if (!root) return;
  removeListenersForNode(root);
  for (Node* child : root->children()) removeListenersForTree(child);
}

// Fingers that are down stay in active_; their claimers are now unregistered, so the rest of the
// touch skips them.
void EventDispatcher::removeAllListeners() {
  for (Listeners& list : listeners_) {
    for (auto& l : list) {
      l->registered_ = false;
      l->node_ = nullptr;
    }
  }
  byNode_.clear();
  needsSweep_ = true;
  forgetKeptOrders();
}

// Checks the mark because removed listeners stay in the lists until the next sweep.
int EventDispatcher::listenerCount() const {
  int n = 0;
  for (const Listeners& list : listeners_)
    for (const auto& l : list) n += l->registered_ ? 1 : 0;
  return n;
}

// Asked right before a handler runs, not when the order is built, because an earlier handler may
// have removed, disabled or paused the listener or moved its node out of the scene.
bool EventDispatcher::eligible(const EventListener* listener, Node* sceneRoot) const {
  if (!listener->registered_ || !listener->enabled_) return false;
  const Node* node = listener->node_;
  if (!node) return true;
  return !node->isPaused() && inTree(node, sceneRoot);
}

// Includes disabled listeners and those of paused nodes, so toggling either does not make a kept
// order stale; eligible() filters them at delivery.
EventDispatcher::Listeners EventDispatcher::ordered(EventListener::Type type, Node* sceneRoot) {
  Kept& kept = kept_[static_cast<int>(type)];
  if (kept.valid && kept.root == sceneRoot && kept.orderVersion == Node::orderVersion()) return kept.order;
  const Listeners& list = listeners_[static_cast<int>(type)];
  // Priorities 3, -5 and -1 end up as before = {-5, -1} and after = {3}, with the node-bound
  // listeners between them.
  std::vector<EventListener*> before, graph, after;
  for (const auto& l : list) {
    if (!l->registered_) continue;
    if (l->node_) graph.push_back(l.get());
    else (l->fixedPriority_ < 0 ? before : after).push_back(l.get());
  }
  // The list is in the order added, so a stable sort by priority keeps equals in that order.
  auto byPriority = [](const EventListener* a, const EventListener* b) {
    return a->fixedPriority_ < b->fixedPriority_;
  };
  std::stable_sort(before.begin(), before.end(), byPriority);
  std::stable_sort(after.begin(), after.end(), byPriority);

  Listeners out;
  out.reserve(before.size() + graph.size() + after.size());
  for (EventListener* l : before) out.emplace_back(l);
  // Without node-bound listeners the tree walk is spared; without a scene root those listeners are
  // left out altogether.
  if (!graph.empty() && sceneRoot) {
    // Stamp each listener of a node in the scene with the node's place in the draw order; the rest stay unstamped
    // and are left out.
    uint64_t stamp = ++rankStamp_;
    drawOrder(sceneRoot, drawScratch_);
    for (size_t i = 0; i < drawScratch_.size(); ++i) {
      auto it = byNode_.find(drawScratch_[i]);
      if (it == byNode_.end()) continue;
      for (EventListener* l : it->second) {
        l->rank_ = i;
        l->rankStamp_ = stamp;
      }
    }
    // The stamp is raised before use, so it is at least 1 and never matches a listener still at
    // its initial 0. Ranks from earlier walks need no resetting.
    std::erase_if(graph, [stamp](const EventListener* l) { return l->rankStamp_ != stamp; });
    // Later in the draw order means nearer the front, hence descending: ranks 0, 4, 2 are served
    // as 4, 2, 0. Stability keeps one node's listeners in the order added.
    std::stable_sort(graph.begin(), graph.end(),
                     [](const EventListener* a, const EventListener* b) { return a->rank_ > b->rank_; });
    for (EventListener* l : graph) out.emplace_back(l);
  }
  for (EventListener* l : after) out.emplace_back(l);
  kept = {true, sceneRoot, Node::orderVersion(), out};
  return out;
}

// Works in stages: cancel fingers that begin twice, update the touches, walk the single-touch
// listeners finger by finger, hand what was not swallowed to the all-at-once listeners as one
// list, then drop the fingers that ended.
void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points, Node* sceneRoot) {
  if (phase == TouchPhase::Began) {
    std::vector<TouchPoint> stale;
    for (const TouchPoint& p : points) {
      auto it = active_.find(p.id);
      // Cancelled where it last stood, so moveTo() makes previous and current equal and the cancel
      // carries no movement.
      if (it != active_.end()) stale.push_back({p.id, it->second.touch->locationInView()});
    }
    if (!stale.empty()) {
      logf("events", "touch %d began while down: cancelling the first", stale.front().id);
      dispatchTouches(TouchPhase::Cancelled, stale, sceneRoot);
    }
  }

  // Held here so that a handler that forgets the touches cannot free one in use.
  std::vector<std::shared_ptr<Touch>> held;
  for (const TouchPoint& p : points) {
    if (phase == TouchPhase::Began) {
      if (active_.count(p.id)) continue;  // the same finger twice in one event
      Active& a = active_[p.id];
      a.touch = std::make_shared<Touch>(p.id, p.view);
      held.push_back(a.touch);
    } else {
      auto it = active_.find(p.id);
      if (it == active_.end()) continue;
      it->second.touch->moveTo(p.view);
      held.push_back(it->second.touch);
    }
  }
  if (held.empty()) return;

  // Compares the object as well as the id: a handler may cancel finger 1 and a new finger 1 may
  // begin, and the old touch must not act on the new entry.
  auto activeOf = [this](const Touch* touch) -> Active* {
    auto it = active_.find(touch->id());
    return it != active_.end() && it->second.touch.get() == touch ? &it->second : nullptr;
  };

  sweep();
  // Single-touch listeners matter after began only to fingers that some listener claimed.
  bool anyClaims = phase == TouchPhase::Began;
  for (const auto& t : held)
    if (Active* a = activeOf(t.get()); a && !a->claimers.empty()) anyClaims = true;
  Listeners single = anyClaims ? ordered(EventListener::Type::TouchOneByOne, sceneRoot) : Listeners{};
  Listeners all = ordered(EventListener::Type::TouchAllAtOnce, sceneRoot);

  std::vector<Touch*> unswallowed;
  for (const auto& held_touch : held) {
    Touch* touch = held_touch.get();
    if (!activeOf(touch)) continue;  // cancelled by a handler of an earlier finger
    bool swallowed = false;
    if (phase == TouchPhase::Began) {
      for (const auto& l : single) {
        if (!eligible(l.get(), sceneRoot)) continue;
        auto* one = static_cast<EventListenerTouchOneByOne*>(l.get());
        // Without this handler a listener can never claim, so it hears nothing of the touch later
        // either.
        if (!one->onTouchBegan) continue;
        Event event(Event::Type::Touch, one->node_);
        bool claimed = one->onTouchBegan(touch, &event);
        Active* a = activeOf(touch);
        if (!a) break;  // cancelled by the handler
        // A listener that removed itself inside its handler is not recorded, and its claim
        // swallows nothing.
        if (claimed && one->registered_) {
          a->claimers.push_back(l);
          if (one->isSwallowTouches()) {
            swallowed = true;
            break;
          }
        }
        // Ends the walk for this finger only; it does not count as swallowed, so the all-at-once
        // listeners still get the finger.
        if (event.isStopped()) break;
      }
    } else if (Active* a = activeOf(touch); a && !a->claimers.empty()) {
      // Copied because a handler that cancels the finger erases its entry and the claimers in it.
      Listeners claimers = a->claimers;
      // Walks the current priority order rather than the order of claiming, so a node brought to
      // the front since began is served first.
      for (const auto& l : single) {
        if (!claimedBy(claimers, l.get()) || !eligible(l.get(), sceneRoot)) continue;
        auto* one = static_cast<EventListenerTouchOneByOne*>(l.get());
        const auto& handler = phase == TouchPhase::Moved   ? one->onTouchMoved
                              : phase == TouchPhase::Ended ? one->onTouchEnded
                                                           : one->onTouchCancelled;
        Event event(Event::Type::Touch, one->node_);
        if (handler) handler(touch, &event);
        if (!activeOf(touch)) break;  // cancelled by the handler
        // Swallowing holds for later phases too: with fingers 1 and 2 moving and finger 1 held by
        // a swallowing claimer, the all-at-once listeners get only {2}.
        if (one->registered_ && one->isSwallowTouches()) {
          swallowed = true;
          break;
        }
        if (event.isStopped()) break;
      }
    }
    if (!swallowed) unswallowed.push_back(touch);
  }

  // A finger a handler cancelled has been told its cancel already.
  std::erase_if(unswallowed, [&activeOf](const Touch* t) { return !activeOf(t); });
  if (!unswallowed.empty()) {
    for (const auto& l : all) {
      if (!eligible(l.get(), sceneRoot)) continue;
      auto* many = static_cast<EventListenerTouchAllAtOnce*>(l.get());
      const auto& handler = phase == TouchPhase::Began   ? many->onTouchesBegan
                            : phase == TouchPhase::Moved ? many->onTouchesMoved
                            : phase == TouchPhase::Ended ? many->onTouchesEnded
                                                         : many->onTouchesCancelled;
      if (!handler) continue;
      Event event(Event::Type::Touch, many->node_);
      handler(unswallowed, &event);
      if (event.isStopped()) break;
    }
  }

  // Erased only after the handlers have run, so during ended and cancelled holdersOf() and
  // touchesDown() still include the finger. The identity check spares a new touch that took over
  // the id.
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    for (const auto& t : held)
      if (activeOf(t.get())) active_.erase(t->id());
  }
}

// Keys have no claims: press and release are each offered to the whole order until a handler stops
// the event.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed, Node* sceneRoot) {
  sweep();
  Listeners keyboard = ordered(EventListener::Type::Keyboard, sceneRoot);
  for (const auto& l : keyboard) {
    if (!eligible(l.get(), sceneRoot)) continue;
    auto* k = static_cast<EventListenerKeyboard*>(l.get());
    const auto& handler = pressed ? k->onKeyPressed : k->onKeyReleased;
    if (!handler) continue;
    Event event(Event::Type::Keyboard, k->node_);
    handler(key, &event);
    if (event.isStopped()) break;
  }
}

void EventDispatcher::cancelTouches(Node* sceneRoot) {
  std::vector<TouchPoint> down;
  // Collected first, because the dispatch erases from active_ while it runs.
  for (const auto& [id, active] : active_) down.push_back({id, active.touch->locationInView()});
  if (!down.empty()) dispatchTouches(TouchPhase::Cancelled, down, sceneRoot);
}

// A dispatch in progress keeps its touches alive through its own list, but finds them no longer
// active and ends their delivery.
void EventDispatcher::forgetTouches() { active_.clear(); }

int EventDispatcher::touchesDown() const { return static_cast<int>(active_.size()); }

std::vector<Node*> EventDispatcher::holdersOf(int id) const {
  std::vector<Node*> out;
  auto it = active_.find(id);
  if (it == active_.end()) return out;
  // Claimers removed since began are skipped, so a finger that is down can also give an empty
  // result.
  for (const auto& l : it->second.claimers)
    if (l->registered_) out.push_back(l->node_);
  return out;
}

std::vector<Vec2> EventDispatcher::touchLocations() const {
  std::vector<Vec2> out;
  for (const auto& [id, active] : active_) out.push_back(active.touch->location());
  return out;
}

}  // namespace eng
