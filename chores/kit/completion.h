// How a chore ends: the completion steps as a timed list the scene fills (praise, bursts, sounds, the coin
// pop-up, each at its second), and the guard that keeps a late call-back of a completed chore from reopening it.
// Relies on the engine's actions. A scene writes
// `kit::runTimedSteps(this, {{0, praise}, {1, bursts}, {3, popup}})` and wraps every re-arming call-back in
// `kit::unlessComplete(Chore_Complete, [this] { Busy_Flag = 0; Stage = waiting; })`.
#pragma once

#include <functional>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/scene/node.h"

namespace kit {

struct Timed_Step {
  float at = 0;  // seconds from the start of the list; never earlier than the step before
  std::function<void()> run = nullptr;
};

// The steps as one sequence on `node` (which must outlive them: the scene layer or a node nothing else stops).
// Steps at the same time run in list order; a step at 0 runs in the first frame. Returns the sequence.
eng::Action* runTimedSteps(eng::Node* node, std::vector<Timed_Step> steps);

// A call-back step that runs `step` only while `complete` is false. `complete` is the scene's own flag.
eng::CallFunc* unlessComplete(const bool& complete, std::function<void()> step);

}  // namespace kit
