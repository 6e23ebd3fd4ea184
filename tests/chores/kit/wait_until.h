// Waiting on the game frame by frame, for every fixture that drives it: the chore scenes' and the long game's.
// Relies on the engine's test driver only.
#pragma once

#include "engine/testing/driver.h"

// Frames of 1/60 s until `done` holds; false if it still does not after `seconds`.
template <class Done>
bool waitUntil(eng::Driver& driver, Done&& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) driver.advance();
  return done();
}
