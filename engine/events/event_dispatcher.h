// Delivers touches and keys to listeners: single-touch listeners by scene-graph priority (front-most first, by
// global z then draw order) or fixed priority, then all-at-once listeners, and key listeners.
// Relies on drawOrder (scene/draw_order.h) for scene-graph priority; the director calls it at frame step 1.
//
// Order for every event: fixed priority < 0 (lower first), then scene-graph listeners (the node drawn front-most
// first; listeners of one node in the order added), then fixed priority > 0; equal fixed priorities in the order
// added. A scene-graph listener gets nothing while its node is outside the given scene root or is itself paused
// (an ancestor's pause does not count); a disabled listener gets nothing. These hold at every phase: a claimer
// that is disabled, paused or taken out of the scene misses the rest of the touch.
// Handlers may add and remove listeners, remove or release nodes, replace the scene and cancel the fingers down: the
// listeners an event goes to are fixed when its dispatch starts, any removed since are skipped, and a finger
// cancelled on the way goes no further.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/events/event_listener.h"

namespace eng {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

const char* touchPhaseName(TouchPhase phase);  // "began", ...

// One finger of a touch event, in view coordinates (frame pixels, y down).
struct TouchPoint {
  int id = 0;
  Vec2 view;
};

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // The dispatcher retains the listener until it is removed. A listener is registered once at a time; fixed
  // priority 0 belongs to the scene graph and is refused (logged), as is a null node.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  void removeEventListener(EventListener* listener);
  // Drops every listener bound to the node (its destructor calls this).
  void removeListenersForNode(Node* node);
  // The node's and those of every node under it.
  void removeListenersForTree(Node* root);
  void removeAllListeners();
  int listenerCount() const;

  // Touch event for one or more fingers. Began for a finger already down first cancels that touch; moved, ended
  // and cancelled for a finger that is not down are ignored.
  void dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points, Node* sceneRoot);
  void dispatchKey(KeyCode key, bool pressed, Node* sceneRoot);
  // Ends every finger that is down as the system's cancel does: what holds it hears cancelled, and what the finger
  // does until it lifts reaches no one. A pop-up that stops the scene behind it lets go of what the scene held.
  void cancelTouches(Node* sceneRoot);
  // Forgets the fingers that are down, telling no one (tests start clean).
  void forgetTouches();
  int touchesDown() const;
  // Where the fingers that are down stand now (design units), by id.
  std::vector<Vec2> touchLocations() const;
  // The nodes of the listeners that claimed the finger (null for a fixed-priority one), in the order they claimed
  // it; empty when it is not down.
  std::vector<Node*> holdersOf(int id) const;

 private:
  using Listeners = std::vector<RefPtr<EventListener>>;
  struct Active {
    std::shared_ptr<Touch> touch;
    Listeners claimers;
  };
  // The listener order of one type as last worked out, kept while no listener came or went and no draw order
  // changed (Node::orderVersion): a touch move each frame then neither walks the tree nor sorts.
  struct Kept {
    bool valid = false;
    const Node* root = nullptr;
    uint64_t orderVersion = 0;
    Listeners order;
  };

  Listeners ordered(EventListener::Type type, Node* sceneRoot);
  bool eligible(const EventListener* listener, Node* sceneRoot) const;
  void add(EventListener* listener, Node* node, int priority);
  void forget(EventListener* listener);
  void sweep();
  void forgetKeptOrders();

  Listeners listeners_[3];  // by listener type, each in the order added
  std::unordered_map<Node*, std::vector<EventListener*>> byNode_;
  std::map<int, Active> active_;  // fingers down, by id
  std::vector<Node*> drawScratch_;
  Kept kept_[3];  // by listener type
  uint64_t nextOrder_ = 0;
  uint64_t rankStamp_ = 0;
  bool needsSweep_ = false;
};

}  // namespace eng
