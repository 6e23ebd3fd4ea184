// The lookup of a chore's row in a family's table, for every table whose rows name their chore in `chore`.
// Relies on nothing but the table. A family writes `const Rub_Chore* row = kit::rowOf(kRubChores, chore);`.
#pragma once

#include <iterator>

namespace kit {

// The first row of `rows` for `chore`; null when the table has none.
template <class Rows>
constexpr auto rowOf(const Rows& rows, int chore) -> decltype(&*std::begin(rows)) {
  for (const auto& row : rows)
    if (row.chore == chore) return &row;
  return nullptr;
}

// The same for a table keyed by another number of its rows (a scene's own process number): the first row whose
// `key` field is `value`; null when none. `kit::rowOf(kRows, k, &Process_Row::k)`.
template <class Rows, class Row>
constexpr auto rowOf(const Rows& rows, int value, int Row::*key) -> decltype(&*std::begin(rows)) {
  for (const auto& row : rows)
    if (row.*key == value) return &row;
  return nullptr;
}

}  // namespace kit
