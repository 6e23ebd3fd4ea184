// The states chore scenes keep in a node's opacity: one name per value, shared by the play that writes a state
// and the hints that read it. A freshly built target stands at Fresh; the play moves it on.
// Relies on the engine's node opacity only. Write kit::setMark(item, kit::Mark::Taken) and test
// kit::hasMark(item, kit::Mark::Fresh); hints pick the targets still left by a Remaining test.
#pragma once

#include <cstdint>

#include "engine/scene/node.h"

namespace kit {

enum class Mark : uint8_t {
  Cleared = 0,    // faded out, done with
  Binned = 250,   // dropped into a bin
  Placed = 253,   // landed on its target, or served by the tool
  Taken = 254,    // in the hand, counted, taken by a tool, or (a progress panel) shown
  Fresh = 255,    // as built: free to pick, not yet counted, open to a tool
};

inline Mark markOf(const eng::Node& node) { return static_cast<Mark>(node.opacity()); }
inline bool hasMark(const eng::Node* node, Mark mark) { return node && node->opacity() == static_cast<uint8_t>(mark); }
inline void setMark(eng::Node* node, Mark mark) { node->setOpacity(static_cast<uint8_t>(mark)); }

// Which targets a hint still points at.
enum class Remaining {
  Fresh,               // still at Fresh
  Not_Cleared,         // anything but Cleared (fading targets)
  Neither_Fresh_Nor_Cleared,  // fading targets whose Fresh marks a locked one
  Not_Fresh,           // fading-in targets, done at Fresh
  Not_Taken,           // fixed or turned targets stand at Taken
  Scale_Below_Half,    // growing targets (a filled cup)
  Percent_Above_90,    // progress sprites still showing most of themselves
};

inline bool remains(const eng::Node& target, Remaining test) {
  const Mark m = markOf(target);
  switch (test) {
    case Remaining::Fresh: return m == Mark::Fresh;
    case Remaining::Not_Cleared: return m != Mark::Cleared;
    case Remaining::Neither_Fresh_Nor_Cleared: return m != Mark::Fresh && m != Mark::Cleared;
    case Remaining::Not_Fresh: return m != Mark::Fresh;
    case Remaining::Not_Taken: return m != Mark::Taken;
    case Remaining::Scale_Below_Half: return target.scale() < 0.5f;
    case Remaining::Percent_Above_90: return target.percentage() > 90;
  }
  return false;
}

}  // namespace kit
