// The squash a chore item gives as it is tapped or takes something in: six stretches of 0.1 s that end at its
// full size. Relies on the engine's scale and sequence actions. A scene writes `node->runAction(kit::squash())`.
#pragma once

#include "engine/actions/actions.h"

namespace kit {

inline eng::Action* squash() {
  using eng::ScaleTo;
  return eng::Sequence::create(ScaleTo::create(0.1f, 0.8f, 1.0f), ScaleTo::create(0.1f, 1.0f, 0.8f),
                               ScaleTo::create(0.1f, 1.0f, 1.0f), ScaleTo::create(0.1f, 1.1f, 0.9f),
                               ScaleTo::create(0.1f, 0.9f, 1.0f), ScaleTo::create(0.1f, 1.0f, 1.0f));
}

}  // namespace kit
