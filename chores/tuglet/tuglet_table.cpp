// The chores of the Tuglet scene, one row each in chore order: the frame reads how the chore's tool arrives and
// leaves, whether it shows the progress panel, its hint, and its touch routes by stage.
#include <algorithm>
#include <iterator>

#include "chores/tuglet/chores_tuglet.h"

namespace tuglet {
namespace {

using T = chores_Tuglet;

constexpr Chore kChores[] = {
    {.chore = 11,
     .stage = &T::Stage_T11,
     .build = &T::Build_T11,
     .arrival = Arrival::Slide_In,
     .tool = &T::Mop_T11,
     .panel = true,
     .hint = &T::Hint_T11,
     .began = {{1, 11, &T::Pick_Up_T11}},
     .moved = {{2, 11, &T::choresCall_11}},
     .ended = {{2, 11, &T::Release_T11}},
     .departure = Departure::Slide_Out},
    {.chore = 12,
     .stage = &T::Stage_T12,
     .build = &T::Build_T12,
     .arrival = Arrival::At_Once,
     .hint = &T::Hint_T12,
     .began = {{1, 12, &T::Pick_Up_T12}, {4, 12, &T::First_Tap_T12}, {6, 12, &T::Second_Tap_T12}},
     .moved = {{2, 12, &T::choresCall_12}},
     .ended = {{2, 12, &T::Release_T12}},
     .departure = Departure::At_Once},
};

// Every row names its stage and the number its routes hand on; a tool that travels is named.
constexpr bool wellFormed(const Chore& c) {
  if (!c.stage || !c.build) return false;
  if ((c.arrival == Arrival::Slide_In || c.departure != Departure::At_Once) && !c.tool) return false;
  const auto ownNumber = [&c](const auto& routes) {
    return std::ranges::all_of(routes, [&c](const Route& r) { return !r.handler || r.chore == c.chore; });
  };
  return ownNumber(c.began) && ownNumber(c.moved) && ownNumber(c.ended);
}

constexpr bool inChoreOrder() {
  for (std::size_t i = 0; i < std::size(kChores); ++i) {
    if (!wellFormed(kChores[i])) return false;
    if (i > 0 && kChores[i - 1].chore >= kChores[i].chore) return false;
  }
  return true;
}
static_assert(inChoreOrder());

}  // namespace

const Chore* choreRow(int chore) {
  const auto* it = std::lower_bound(std::begin(kChores), std::end(kChores), chore,
                                    [](const Chore& c, int n) { return c.chore < n; });
  return it != std::end(kChores) && it->chore == chore ? it : nullptr;
}

}  // namespace tuglet
