// What the item chores of the Process chore scene share: the pick of the first free item under a touch and the
// check of a counter used as an index. An item's state is its opacity. Relies on chores_process.h and the engine.
#pragma once

#include <cstddef>

#include "chores/process/chores_process.h"

namespace process_items {

inline constexpr int kFree = 255, kInHand = 254, kPlaced = 253, kBinned = 250;

// The first free item whose box holds the point; the lower index wins where items overlap. 0: none.
template <class Item, std::size_t N>
int freeItemAt(Item* const (&items)[N], eng::Vec2 point) {
  for (std::size_t k = 1; k < N; ++k)
    if (items[k] && items[k]->opacity() == kFree && items[k]->boundingBox().containsPoint(point))
      return static_cast<int>(k);
  return 0;
}

// Whether k indexes a one-based array of N slots.
template <std::size_t N>
bool inRange(int k) {
  return k >= 1 && static_cast<std::size_t>(k) < N;
}


}  // namespace process_items
