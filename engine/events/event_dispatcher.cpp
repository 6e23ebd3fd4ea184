#include "engine/events/event_dispatcher.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/node.h"

namespace eng {
namespace {

using Listeners = std::vector<RefPtr<EventListener>>;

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
  if (listener->registered_) {
    logf("events", "listener refused: it is already registered");
    return;
  }
  sweep();
  listener->registered_ = true;
  listener->node_ = node;
  listener->fixedPriority_ = 0;
  listener->order_ = nextOrder_++;
  listeners_.emplace_back(listener);
  byNode_[node].push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  if (!listener || priority == 0) {
    logf("events", "fixed-priority listener refused: %s", listener ? "priority 0 belongs to the scene graph"
                                                                   : "listener is null");
    return;
  }
  if (listener->registered_) {
    logf("events", "listener refused: it is already registered");
    return;
  }
  sweep();
  listener->registered_ = true;
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  listener->order_ = nextOrder_++;
  listeners_.emplace_back(listener);
}

void EventDispatcher::forget(EventListener* listener) {
  listener->registered_ = false;
  listener->node_ = nullptr;
  // Dropped from listeners_ later: ~Node calls in here for every node, and a dispatch may hold it.
  needsSweep_ = true;
}

void EventDispatcher::sweep() {
  if (!needsSweep_) return;
  needsSweep_ = false;
  std::erase_if(listeners_, [](const RefPtr<EventListener>& l) { return !l->registered_; });
}

void EventDispatcher::removeEventListener(EventListener* listener) {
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
  std::vector<EventListener*> list = std::move(it->second);
  byNode_.erase(it);
  for (EventListener* l : list) forget(l);
}

void EventDispatcher::removeListenersForTree(Node* root) {
  if (!root) return;
  removeListenersForNode(root);
  for (Node* child : root->children()) removeListenersForTree(child);
}

void EventDispatcher::removeAllListeners() {
  for (auto& l : listeners_) {
    l->registered_ = false;
    l->node_ = nullptr;
  }
  byNode_.clear();
  needsSweep_ = true;
}

int EventDispatcher::listenerCount() const {
  int n = 0;
  for (const auto& l : listeners_) n += l->registered_ ? 1 : 0;
  return n;
}

bool EventDispatcher::eligible(const EventListener* listener, Node* sceneRoot) const {
  if (!listener->registered_ || !listener->enabled_) return false;
  const Node* node = listener->node_;
  if (!node) return true;
  return !node->isPaused() && inTree(node, sceneRoot);
}

std::vector<EventListener*> EventDispatcher::ordered(EventListener::Type type, Node* sceneRoot) const {
  std::vector<EventListener*> before, graph, after;
  for (const auto& l : listeners_) {
    if (!l->registered_ || l->type() != type) continue;
    if (l->node_) graph.push_back(l.get());
    else (l->fixedPriority_ < 0 ? before : after).push_back(l.get());
  }
  auto byPriority = [](const EventListener* a, const EventListener* b) {
    if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
    return a->order_ < b->order_;
  };
  std::sort(before.begin(), before.end(), byPriority);
  std::sort(after.begin(), after.end(), byPriority);

  std::vector<EventListener*> out = std::move(before);
  if (!graph.empty() && sceneRoot) {
    // Rank every listening node by where it is drawn; nodes outside the scene get no rank and are left out.
    std::unordered_map<const Node*, size_t> rank;
    std::vector<Node*> order = drawOrder(sceneRoot);
    for (size_t i = 0; i < order.size(); ++i)
      if (byNode_.count(order[i])) rank.emplace(order[i], i);
    std::vector<std::pair<size_t, EventListener*>> ranked;
    for (EventListener* l : graph) {
      auto it = rank.find(l->node_);
      if (it != rank.end()) ranked.emplace_back(it->second, l);
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
      if (a.first != b.first) return a.first > b.first;  // front-most first
      return a.second->order_ < b.second->order_;
    });
    for (auto& [r, l] : ranked) out.push_back(l);
  }
  out.insert(out.end(), after.begin(), after.end());
  return out;
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points, Node* sceneRoot) {
  if (phase == TouchPhase::Began) {
    std::vector<TouchPoint> stale;
    for (const TouchPoint& p : points) {
      auto it = active_.find(p.id);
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

  sweep();
  Listeners single, all;
  for (EventListener* l : ordered(EventListener::Type::TouchOneByOne, sceneRoot)) single.emplace_back(l);
  for (EventListener* l : ordered(EventListener::Type::TouchAllAtOnce, sceneRoot)) all.emplace_back(l);

  auto activeOf = [this](const Touch* touch) -> Active* {
    auto it = active_.find(touch->id());
    return it != active_.end() && it->second.touch.get() == touch ? &it->second : nullptr;
  };

  std::vector<Touch*> unswallowed;
  for (const auto& held_touch : held) {
    Touch* touch = held_touch.get();
    bool swallowed = false;
    if (phase == TouchPhase::Began) {
      for (const auto& l : single) {
        if (!eligible(l.get(), sceneRoot)) continue;
        auto* one = static_cast<EventListenerTouchOneByOne*>(l.get());
        if (!one->onTouchBegan) continue;
        Event event(Event::Type::Touch, one->node_);
        bool claimed = one->onTouchBegan(touch, &event);
        if (claimed && one->registered_) {
          if (Active* a = activeOf(touch)) a->claimers.push_back(l);
          if (one->isSwallowTouches()) {
            swallowed = true;
            break;
          }
        }
        if (event.isStopped()) break;
      }
    } else if (Active* a = activeOf(touch); a && !a->claimers.empty()) {
      Listeners claimers = a->claimers;
      for (const auto& l : single) {
        if (!claimedBy(claimers, l.get()) || !eligible(l.get(), sceneRoot)) continue;
        auto* one = static_cast<EventListenerTouchOneByOne*>(l.get());
        const auto& handler = phase == TouchPhase::Moved   ? one->onTouchMoved
                              : phase == TouchPhase::Ended ? one->onTouchEnded
                                                           : one->onTouchCancelled;
        Event event(Event::Type::Touch, one->node_);
        if (handler) handler(touch, &event);
        if (one->registered_ && one->isSwallowTouches()) {
          swallowed = true;
          break;
        }
        if (event.isStopped()) break;
      }
    }
    if (!swallowed) unswallowed.push_back(touch);
  }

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

  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    for (const auto& t : held)
      if (activeOf(t.get())) active_.erase(t->id());
  }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed, Node* sceneRoot) {
  sweep();
  Listeners keyboard;
  for (EventListener* l : ordered(EventListener::Type::Keyboard, sceneRoot)) keyboard.emplace_back(l);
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

void EventDispatcher::forgetTouches() { active_.clear(); }

int EventDispatcher::touchesDown() const { return static_cast<int>(active_.size()); }

}  // namespace eng
