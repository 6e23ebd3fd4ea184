// The on-screen joystick: a knob dragged inside a ring around the stick's centre steers something else in the
// scene (a mower, a vacuum). A move with the finger inside the ring puts the knob under it and gives the knob's
// offset from the centre, cut toward zero to whole units; the scene's drive hook then moves what the stick steers
// by a geared step, the offset over the gearing (whole-number division), in the direction the knob is pushed. A
// move with the finger on or beyond the ring changes nothing. The ring's radius is a share of the base picture's
// own width (unscaled), so the picture sets the reach.
// Relies on the engine's sprites. A scene keeps its base, knob and offset members, picks the knob up with
// kit::grabsKnob, calls `kit::steer(stick, Touch_Pos, Knob_Offset, [this](eng::Vec2 travel) {...})` from its
// move handler, and puts the knob back with kit::centreKnob (or its own glide home).
#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "engine/scene/sprite.h"

namespace kit {

struct Joystick {
  eng::Sprite* base = nullptr;
  eng::Sprite* knob = nullptr;
  eng::Vec2 centre{100, 100};
  double reach = 0.46;  // the ring's radius over the base picture's width
  int gearing = 5;      // a move steers by the knob's offset over this
};

// The centre minus the knob, each axis cut toward zero.
struct Stick_Offset {
  int x = 0;
  int y = 0;
  friend bool operator==(const Stick_Offset&, const Stick_Offset&) = default;
};

// The ring's radius; 0 without a base, so such a stick never moves.
double ringRadius(const Joystick& stick);
// Whether a touch at `touch` takes the knob: its bounding box holds the point.
bool grabsKnob(const Joystick& stick, eng::Vec2 touch);
// What one move steers by: the knob's pushed direction, |offset| / gearing units on each axis; an offset under
// the gearing gives nothing on its axis.
eng::Vec2 travelOf(Stick_Offset offset, int gearing);
// One move of the finger at `touch`. Inside the ring: the knob goes there, `offset` is written and drive(travel)
// runs (it may be empty); returns true. On or beyond the ring: nothing changes and false is returned.
bool steer(const Joystick& stick, eng::Vec2 touch, Stick_Offset& offset,
           const std::function<void(eng::Vec2 travel)>& drive);
// The knob back on the base at once.
void centreKnob(const Joystick& stick);

}  // namespace kit
