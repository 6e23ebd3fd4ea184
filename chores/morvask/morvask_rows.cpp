// The chore rows of every family, gathered in chore order once, and the look-ups the frame dispatches by.
#include <algorithm>
#include <vector>

#include "chores/morvask/morvask_rows.h"

namespace {

const std::vector<const Chore_Row*>& all() {
  static const std::vector<const Chore_Row*> rows = [] {
    std::vector<const Chore_Row*> list;
    for (std::span<const Chore_Row> family : {rubChores(), scratchChores(), dropChores(), hammerChores(), creamChores(), fishCutChores(), pluggingChores(), cakeCutChores(), packingChores(), germChores(), coffeeChores(), colourChores(), hangingChores(), fruitFishChores()})
      for (const Chore_Row& row : family) list.push_back(&row);
    // A chore with a second waiting stage has a second row after its first; its first row opens it.
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->chore < b->chore; });
    return list;
  }();
  return rows;
}

}  // namespace

std::span<const Chore_Row* const> chores() { return all(); }

const Chore_Row* choreRow(int chore) {
  for (const Chore_Row* row : all())
    if (row->chore == chore) return row;
  return nullptr;
}

const Chore_Row* rowWaitingAt(int stage) {
  for (const Chore_Row* row : all())
    if (row->waiting == stage) return row;
  return nullptr;
}

const Chore_Row* rowHeldAt(int stage) {
  // A tap chore has no held stage: its waiting stage is no drag.
  for (const Chore_Row* row : all())
    if (row->drag == stage && row->drag != row->waiting) return row;
  return nullptr;
}
