// The Tuglet rub chores' family around kit::Rub_Row: the in-hand tool follows the finger with Tool_Probe at the
// row's offset (a row with no probe tests the tool's own picture); every step adds the chore's share to the bar
// (a share of 0: the chore has no bar) and plays its sound at most once per hold, timed on the probe.
// Relies on the kit's rub row, progress panel and sound throttle. A chore keeps one constexpr tuglet::Rub and
// writes `kit::Rub_Frame f = tuglet::rubFrame(*this, kRub); f.finished = ...;
// kit::rubMove(*this, kRub.row, f, Done_Count);`.
#pragma once

#include <span>

#include "chores/kit/rub_row.h"
#include "chores/tuglet/chores_tuglet.h"

namespace tuglet {

using Targets = std::span<eng::Sprite* const>;

struct Rub {
  kit::Rub_Row<chores_Tuglet> row;
  const char* sound = nullptr;
  float hold = 0;  // the throttle's delay
};

kit::Rub_Frame rubFrame(chores_Tuglet& t, const Rub& rub);

}  // namespace tuglet
