// Hints over the same spans of targets the mechanisms play on: the first target still left (where a hint hand
// points) and every one still left (where arrows or rings stand), by a Remaining test of opacity_states.h.
// Relies on the engine's nodes only. A scene's hint writes
// `if (int k = kit::firstRemaining(targets, Remaining::Not_Cleared))`
// `  hand.OneWayMove(from, targets[k - 1]->position(), ...);`.
#pragma once

#include <span>

#include "chores/kit/opacity_states.h"
#include "engine/scene/node.h"

namespace kit {

// The number (from 1) of the first target still left; 0 when none is (null entries never count).
template <class T>
int firstRemaining(std::span<T* const> targets, Remaining test) {
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (targets[i] && remains(*targets[i], test)) return static_cast<int>(i) + 1;
  return 0;
}

// Calls show(target, k) for every target still left, k counted from 1 by the target's place in the span.
template <class T, class Show>
void forEachRemaining(std::span<T* const> targets, Remaining test, Show&& show) {
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (targets[i] && remains(*targets[i], test)) show(targets[i], static_cast<int>(i) + 1);
}

}  // namespace kit
