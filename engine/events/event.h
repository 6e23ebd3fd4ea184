// What a listener's handler is given beside the touch or key: the kind of event, the node the listener is bound
// to, and a way to stop the event from reaching later listeners.
#pragma once

namespace eng {

class Node;

enum class KeyCode {
  None,
  Back,  // the device's back key; Escape on a desktop
  Escape = Back,
  Menu,
  Enter,
  Space,
  Left,
  Right,
  Up,
  Down,
};

const char* keyName(KeyCode key);  // "back", "menu", ...

class Event {
 public:
  enum class Type { Touch, Keyboard };

  Event(Type type, Node* target) : type_(type), target_(target) {}
  Type type() const { return type_; }
  // The node of a scene-graph listener; null for fixed-priority ones.
  Node* currentTarget() const { return target_; }
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  Type type_;
  Node* target_;
  bool stopped_ = false;
};

}  // namespace eng
