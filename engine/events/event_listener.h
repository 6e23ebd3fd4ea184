// Listeners: single-touch (began claims a touch; the rest goes to claimers only), all-at-once (lists of touches)
// and keyboard. Handlers are plain closures; a listener is registered with the event dispatcher, which keeps it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/ref.h"
#include "engine/events/event.h"
#include "engine/events/touch.h"

namespace eng {

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard };

  virtual Type type() const = 0;
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // Set while the dispatcher holds the listener.
  bool isRegistered() const { return registered_; }
  Node* node() const { return node_; }
  int fixedPriority() const { return fixedPriority_; }

 private:
  friend class EventDispatcher;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;   // scene-graph listeners
  int fixedPriority_ = 0;  // fixed-priority listeners; never 0
  uint64_t order_ = 0;     // when it was added
  size_t rank_ = 0;        // place in the draw order, valid when rankStamp_ is the dispatch's stamp
  uint64_t rankStamp_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  bool init() { return true; }
  Type type() const override { return Type::TouchOneByOne; }

  // A claim (true) from a swallowing listener keeps the touch from every later listener.
  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  bool swallow_ = false;
};

class EventListenerTouchAllAtOnce : public EventListener {
 public:
  static EventListenerTouchAllAtOnce* create();
  bool init() { return true; }
  Type type() const override { return Type::TouchAllAtOnce; }

  using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
  Handler onTouchesBegan;
  Handler onTouchesMoved;
  Handler onTouchesEnded;
  Handler onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();
  bool init() { return true; }
  Type type() const override { return Type::Keyboard; }

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace eng
