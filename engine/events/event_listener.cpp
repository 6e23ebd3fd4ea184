/*
 * Creates the three kinds of listener as autoreleased objects, which the dispatcher retains once
 * they are registered, and turns key codes into names.
 */
#include "engine/events/event_listener.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  return createAutoreleased<EventListenerTouchAllAtOnce>();
}

EventListenerKeyboard* EventListenerKeyboard::create() { return createAutoreleased<EventListenerKeyboard>(); }

const char* keyName(KeyCode key) {
  switch (key) {
    case KeyCode::None: return "none";
    // Also serves Escape, which has the same value; a separate case for it would not compile.
    case KeyCode::Back: return "back";
    case KeyCode::Menu: return "menu";
    case KeyCode::Enter: return "enter";
    case KeyCode::Space: return "space";
    case KeyCode::Left: return "left";
    case KeyCode::Right: return "right";
    case KeyCode::Up: return "up";
    case KeyCode::Down: return "down";
  }
  return "none";
}

}  // namespace eng
