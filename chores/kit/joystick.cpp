// The on-screen joystick.
#include "chores/kit/joystick.h"

#include <cmath>

namespace kit {

// Turns a touch into a knob position, a whole-number offset and a geared step: steer checks the
// touch against ringRadius, moves the knob, then passes the offset through travelOf to the drive
// hook.
double ringRadius(const Joystick& stick) {
  return stick.base ? stick.reach * static_cast<double>(stick.base->contentSize().width) : 0.0;
}

bool grabsKnob(const Joystick& stick, eng::Vec2 touch) {
  return stick.knob && stick.knob->boundingBox().containsPoint(touch);
}

eng::Vec2 travelOf(Stick_Offset offset, int gearing) {
  // A gearing of 0 would divide by zero: such a stick steers nothing.
  if (gearing == 0) return {0, 0};
  // The offset is centre minus knob, so the minus sign restores the push direction; an x offset of
  // -23 at gearing 5 gives 4.
  return {static_cast<float>(-(offset.x / gearing)), static_cast<float>(-(offset.y / gearing))};
}

bool steer(const Joystick& stick, eng::Vec2 touch, Stick_Offset& offset,
           const std::function<void(eng::Vec2 travel)>& drive) {
  if (!stick.knob) return false;
  const double d = std::hypot(static_cast<double>(touch.x) - stick.centre.x, static_cast<double>(touch.y) - stick.centre.y);
  // The strict comparison means a radius of 0 rejects even a touch exactly on the centre.
  if (!(d < ringRadius(stick))) return false;
  stick.knob->setPosition(touch);
  const eng::Vec2 knob = stick.knob->position();
  offset = {static_cast<int>(stick.centre.x - knob.x), static_cast<int>(stick.centre.y - knob.y)};
  if (drive) drive(travelOf(offset, stick.gearing));
  return true;
}

void centreKnob(const Joystick& stick) {
  if (stick.knob && stick.base) stick.knob->setPosition(stick.base->position());
}

}  // namespace kit
