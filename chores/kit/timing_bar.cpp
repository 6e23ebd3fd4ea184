// The timing bar of the chore scenes.
#include "chores/kit/timing_bar.h"

#include "engine/actions/actions.h"

namespace kit {

// Steps an arrow along a bar and sends it back, with the arrow's own position as the only state.
// The stop is tested before the step, so the arrow can pass it: from 599 with step 2 and stop 600
// it lands on 601, and `stopped` is set on the next tick.
Timing_Tick timingTick(eng::Sprite* arrow, const Timing_Bar& bar) {
  Timing_Tick tick;
  if (arrow->position().x < bar.stop)
    arrow->setPosition(arrow->position() + eng::Vec2(bar.step, 0));
  else
    tick.stopped = true;
  tick.x = arrow->position().x;
  tick.in_band = tick.x > bar.band_from && tick.x < bar.band_to;
  return tick;
}

float returnArrow(eng::Sprite* arrow, const Timing_Bar& bar) {
  // Time follows distance: from x 450 back to 150 at 150 units a second takes 2 s.
  const float seconds = (arrow->position().x - bar.start.x) / bar.return_speed;
  arrow->runAction(eng::MoveTo::create(seconds, bar.start));
  return seconds;
}

void holdArrow(eng::Sprite* arrow) { arrow->stopAllActions(); }

}  // namespace kit
