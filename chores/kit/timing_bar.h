// The timing bar: while the finger is held an arrow runs along a bar a fixed step a frame, up to its stop; the
// frames it spends strictly inside the good band are the chore's work. Letting go sends the arrow back to its
// start at a fixed speed; a new press stops that return where the arrow is and runs on from there.
// Relies on the engine's actions. A scene schedules an every-frame function at the press that calls
// kit::timingTick and does its work when the tick is in the band; its release calls kit::returnArrow.
#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/sprite.h"

namespace kit {

struct Timing_Bar {
  eng::Vec2 start{};
  float step = 2;        // units a frame
  float stop = 600;      // the arrow stops here
  float band_from = 0;   // the good band, both bounds excluded
  float band_to = 0;
  float return_speed = 150;  // units a second
};

struct Timing_Tick {
  float x = 0;           // where the arrow stands after the tick
  bool in_band = false;
  bool stopped = false;  // at the stop: the every-frame function should end
};

Timing_Tick timingTick(eng::Sprite* arrow, const Timing_Bar& bar);
// The arrow back to its start; the seconds the return takes.
float returnArrow(eng::Sprite* arrow, const Timing_Bar& bar);
// A new press: a return still running ends where the arrow is.
void holdArrow(eng::Sprite* arrow);

}  // namespace kit
