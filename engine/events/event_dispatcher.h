// Delivers touches and keys to listeners: single-touch listeners by scene-graph priority (front-most first, by
// global z then draw order) or fixed priority, then all-at-once listeners, and key listeners.
#pragma once

namespace eng {

class Node;

class EventDispatcher {
 public:
  // Drops every listener bound to the node (its destructor calls this).
  void removeListenersForNode(Node* node);
};

}  // namespace eng
