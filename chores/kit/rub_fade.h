// The rub-fade mechanism: a tool rubbed over a span of targets steps each target's opacity by a delta on every
// qualifying move, until the target has faded out (or in). The scene's hooks say what a hit is, what else a hit
// or a step does (sounds, particles, the bar) and what a finished target does; the mechanism reports what
// happened in the move.
// Relies on the engine's nodes only. A scene keeps one Rub_Fade row per chore and calls
// `kit::rubStep(targets, row, hooks, Done_Count)` from its move handler.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/scene/sprite.h"

namespace kit {

struct Rub_Fade {
  int delta = -1;           // opacity per step (negative: fading out)
  int live = 16;            // fading out: a target counts while at or above this; fading in: at or below
  int done = 15;            // fading out: finished at or below this; fading in: at or above
  bool every_second = false;  // only every second qualifying move steps (the counter counts the moves)
  bool snap = true;         // a finished target is set to 0 (fading in: 255)
};

struct Rub_Hooks {
  // Whether the tool is over target k (from 1). Required.
  std::function<bool(eng::Sprite* target, int k)> hit = nullptr;
  // A further lock on target k (one target being worked locks the others); null: none.
  std::function<bool(eng::Sprite* target, int k)> open = nullptr;
  // Every qualifying move over k, before the step (sounds, particles).
  std::function<void(eng::Sprite* target, int k)> touched = nullptr;
  // After k's opacity stepped (the bar).
  std::function<void(eng::Sprite* target, int k)> stepped = nullptr;
  // k has just finished.
  std::function<void(eng::Sprite* target, int k)> finished = nullptr;
};

struct Rub_Result {
  bool hit_any = false;
  int finished = 0;  // targets that finished in this move
};

// One move over every target in span order; several overlapping targets can step in one move. `counter` counts
// the qualifying moves when every_second is set.
Rub_Result rubStep(std::span<eng::Sprite* const> targets, const Rub_Fade& rule, const Rub_Hooks& hooks,
                   int& counter);

}  // namespace kit
