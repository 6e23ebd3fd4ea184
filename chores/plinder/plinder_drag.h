// The Plinder item chores on the kit's drag row: a chore's built targets are its items, an item's tag is its
// stage, and a ready item under the finger is taken with the frame's common pick-up and stays where it is until
// the first move. A chore's row adds its place test and, where only one item is in play, which one that is.
// Relies on the kit's drag row and Chores_Plinder.
#pragma once

#include <span>

#include "chores/kit/drag_row.h"
#include "chores/plinder/chores_plinder.h"

namespace plinder {

using C = Chores_Plinder;
using Drag = kit::Drag_Row<Chores_Plinder>;

template <int N>
std::span<eng::Sprite* const> itemsOf(const Chores_Plinder& c) {
  return c.Chores[N].targets;
}

template <int N>
bool readyItem(const Chores_Plinder& c, int k) {
  return itemsOf<N>(c)[static_cast<std::size_t>(k) - 1]->tag() == plinder_tag::kReady;
}

// Chore N's row: every ready item may be taken (`takes` narrows it), `reached` says it meets its place and
// `picked` is the chore's own part of the pick-up.
template <int N>
constexpr Drag itemDrag(bool (*reached)(const Chores_Plinder&, int, const eng::Sprite&),
                        bool (*takes)(const Chores_Plinder&, int) = readyItem<N>,
                        void (*picked)(Chores_Plinder&, int) = nullptr) {
  return {.items = itemsOf<N>, .free = kit::Free_When::Always, .takes = takes, .to_finger = false,
          .reached = reached, .picked = picked};
}

}  // namespace plinder
