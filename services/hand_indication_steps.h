// Small pieces shared by the hint overlay's sources: the parking steps, the repeat count and the end of a node's
// previous hint. Internal to services/hand_indication*.cpp.
#pragma once

#include "engine/actions/actions.h"
#include "engine/scene/node.h"
#include "services/hand_indication.h"

namespace hand_steps {

// The repeat count as the engine takes it: -1 is 4,294,967,295 loops, which last until a hide stops them.
inline unsigned Loops(int repeat) { return static_cast<unsigned>(repeat); }

// Parking a hand or ring: transparent, then far away.
inline eng::Action* Fade_And_Park() {
  return eng::Sequence::create(eng::FadeTo::create(0, 0), eng::MoveTo::create(0, Hand_Indication::kParked));
}

// Parking an arrow: hidden, then far away.
inline eng::Action* Hide_And_Park() {
  return eng::Sequence::create(eng::Hide::create(), eng::MoveTo::create(0, Hand_Indication::kParked));
}

// Ends whatever hint the node still runs before the new one starts, so hints never stack on one node (an endless
// hint started twice would otherwise run twice, its moves adding up).
inline void End_Hint(eng::Node* node) { node->stopAllActions(); }

}  // namespace hand_steps
