// The chores of the Tuglet scene, one row each in chore order: the frame reads how the chore's tool arrives and
// leaves, whether it shows the progress panel, its hint, and its touch routes by stage.
#include <algorithm>
#include <iterator>

#include "chores/tuglet/chores_tuglet.h"

namespace tuglet {
namespace {

using T = chores_Tuglet;

// Ties each chore number to the member pointers the scene runs for it. A route is a stage, a chore
// number and a handler: Route_Touch calls the handler when the stage matches and passes it that
// number, which lets chores 16 and 151 share the sewing methods. Fields a row leaves out keep
// their defaults. choreRow finds rows by binary search, so they must stand in rising order, and
// the static_assert below rejects a table that breaks this or the rules of wellFormed.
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
    {.chore = 13,
     .stage = &T::Stage_T13,
     .build = &T::Build_T13,
     .arrive = &T::Arrive_T13,
     .wait = 1.5f,
     .hint = &T::Hint_T13,
     .began = {{1, 13, &T::Pick_Up_T13}, {3, 13, &T::Blender_Touch_T13}},  // the lid and button once the bowls are in
     .moved = {{2, 13, &T::choresCall_13}},
     .ended = {{2, 13, &T::Release_T13}},
     .departure = Departure::At_Once,
     .depart = &T::Depart_T13},
    {.chore = 14,
     .stage = &T::Stage_T14,
     .build = &T::Build_T14,
     .arrival = Arrival::Slide_In,
     .tool = &T::Sickle_T14,
     .hint = &T::Hint_T14,
     .began = {{1, 14, &T::Pick_Up_T14}},
     .moved = {{2, 14, &T::choresCall_14}},
     .ended = {{2, 14, &T::Release_T14}},
     .departure = Departure::Slide_Out},
    {.chore = 15,
     .stage = &T::Stage_T15,
     .build = &T::Build_T15,
     .arrival = Arrival::Slide_In,
     .tool = &T::Dust_Tool_T15,
     .panel = true,
     .hint = &T::Hint_Scratch,
     .began = {{1, 15, &T::Pick_Up_Scratch}},
     .moved = {{2, 15, &T::Scratch_Step}},
     .ended = {{2, 15, &T::Release_Scratch}},
     .departure = Departure::Slide_Out},
    {.chore = 16,
     .stage = &T::Stage_T16,
     .build = &T::Build_Sewing,
     .hint = &T::Hint_Sewing,
     .began = {{1, 16, &T::Press_Sewing}},
     .moved = {{2, 16, &T::Move_Sewing}},
     .ended = {{2, 16, &T::Release_Sewing}}},
    {.chore = 17,
     .stage = &T::Stage_T17,
     .build = &T::Build_T17,
     .arrival = Arrival::Slide_In,
     .tool = &T::Scissors_T17,
     .hint = &T::Hint_T17,
     .began = {{1, 17, &T::Pick_Up_T17}, {4, 17, &T::Press_T17}},
     .moved = {{2, 17, &T::choresCall_17}, {6, 17, &T::choresCall_17_1}},
     .ended = {{2, 17, &T::Release_T17}, {5, 17, &T::Release_T17}},
     .departure = Departure::Slide_Out},
    {.chore = 18,
     .stage = &T::Stage_T18,
     .build = &T::Build_T18,
     .tool = &T::Tool_Thumb_T18,
     .panel = true,
     .hint = &T::Hint_T18,
     .began = {{1, 18, &T::Pick_Up_T18}},
     .moved = {{2, 18, &T::choresCall_18}},
     .ended = {{2, 18, &T::Release_T18}},
     .departure = Departure::Slide_Out,
     .show_on_departure = true},
    {.chore = 20,
     .stage = &T::Stage_T20,
     .build = &T::Build_T20,
     .tool = &T::Brush_T20,
     .panel = true,
     .hint = &T::Hint_Scratch,
     .began = {{1, 20, &T::Pick_Up_Scratch}},
     .moved = {{2, 20, &T::Scratch_Step}},
     .ended = {{2, 20, &T::Release_Scratch}},
     .departure = Departure::Slide_Out},
    {.chore = 21,
     .stage = &T::Stage_T21,
     .build = &T::Build_T21,
     .tool = &T::Mop_T21,
     .panel = true,
     .hint = &T::Hint_T21,
     .began = {{1, 21, &T::Pick_Up_T21}},
     .moved = {{2, 21, &T::choresCall_21}},
     .ended = {{2, 21, &T::Release_T21}},
     .departure = Departure::Slide_Out},
    {.chore = 22,
     .stage = &T::Stage_T22,
     .build = &T::Build_T22,
     .tool = &T::Spray_T22,
     .panel = true,
     .hint = &T::Hint_T22,
     .began = {{1, 22, &T::Pick_Up_T22}},
     .moved = {{2, 22, &T::choresCall_22}},
     .ended = {{2, 22, &T::Release_T22}},
     .departure = Departure::Slide_Out},
    {.chore = 23,
     .stage = &T::Stage_T23,
     .build = &T::Build_T23,
     .hint = &T::Hint_T23,
     .began = {{1, 23, &T::Pick_Up_T23}, {4, 23, &T::First_Tap_T23}, {6, 23, &T::Second_Tap_T23}},
     .moved = {{2, 23, &T::choresCall_23}},
     .ended = {{2, 23, &T::Release_T23}},
     .departure = Departure::At_Once},
    {.chore = 24,
     .stage = &T::Stage_T24,
     .build = &T::Build_T24,
     .tool = &T::Seed_Box_T24,
     .hint = &T::Hint_T24,
     .began = {{1, 24, &T::Pick_Up_T24}},
     .moved = {{2, 24, &T::choresCall_24}},
     .ended = {{2, 24, &T::Release_T24}},
     .departure = Departure::Slide_Out},
    {.chore = 25,
     .stage = &T::Stage_T25,
     .build = &T::Build_T25,
     .tool = &T::Perfume_T25,
     .hint = &T::Hint_T25,
     .began = {{1, 25, &T::Pick_Up_T25}},
     .moved = {{2, 25, &T::choresCall_25}},
     .ended = {{2, 25, &T::Release_T25}},
     .departure = Departure::Slide_Out},
    {.chore = 136,
     .stage = &T::Stage_T136,
     .build = &T::Build_T136,
     .hint = &T::Hint_T136,
     .began = {{1, 136, &T::Pick_Up_T136}},
     .moved = {{2, 136, &T::choresCall_136}},
     .ended = {{2, 136, &T::Release_T136}}},
    {.chore = 137,
     .stage = &T::Stage_T137,
     .build = &T::Build_T137,
     .hint = &T::Hint_T137,
     .began = {{1, 137, &T::Pick_Up_T137}},
     .moved = {{2, 137, &T::choresCall_137}},
     .ended = {{2, 137, &T::Release_T137}}},
    {.chore = 147,
     .stage = &T::Stage_T147,
     .build = &T::Build_T147,
     .tool = &T::Tool_Thumb_T147,
     .panel = true,
     .hint = &T::Hint_T147,
     .began = {{1, 147, &T::Pick_Up_T147}},
     .moved = {{2, 147, &T::choresCall_147}},
     .ended = {{2, 147, &T::Release_T147}},
     .departure = Departure::Slide_Out,
     .show_on_departure = true},
    {.chore = 151,
     .stage = &T::Stage_T151,
     .build = &T::Build_Sewing,
     .hint = &T::Hint_Sewing,
     .began = {{1, 151, &T::Press_Sewing}},
     .moved = {{2, 151, &T::Move_Sewing}},
     .ended = {{2, 151, &T::Release_Sewing}}},
};

// Every row names its stage and the number its routes hand on; a tool that travels is named.
constexpr bool wellFormed(const Chore& c) {
  // A row that omits either pointer leaves it null, and this turns the omission into a build
  // error. A missing hint is not checked here.
  if (!c.stage || !c.build) return false;
  // A slide needs a sprite to move. Chore 18 names no arrival but departs by Slide_Out, so it must
  // name a tool; chore 12 arrives and departs At_Once and passes without one. Chore 16 leaves out
  // all three fields and passes as well, so the defaults ask for no tool.
  if ((c.arrival == Arrival::Slide_In || c.departure != Departure::At_Once) && !c.tool) return false;
  // Slots without a handler pass, since a route list need not be full. A filled slot must carry
  // the row's own number: a row copied from 24 for a new chore, with one route still saying 24,
  // fails here instead of handing its handler the wrong chore.
  const auto ownNumber = [&c](const auto& routes) {
    return std::ranges::all_of(routes, [&c](const Route& r) { return !r.handler || r.chore == c.chore; });
  };
  return ownNumber(c.began) && ownNumber(c.moved) && ownNumber(c.ended);
}

// Checks each row alone, then against the row before it. It is constexpr so that the assert below
// can run it during the build.
constexpr bool inChoreOrder() {
  for (std::size_t i = 0; i < std::size(kChores); ++i) {
    if (!wellFormed(kChores[i])) return false;
    // The >= also refuses a repeated number, for which the search could only ever return one of
    // the rows. Gaps are fine, as from 18 to 20 or from 25 to 136. The test of i keeps the first
    // row from being compared with one before the table.
    if (i > 0 && kChores[i - 1].chore >= kChores[i].chore) return false;
  }
  return true;
}
static_assert(inChoreOrder());

}  // namespace

// Returns a pointer into the constant table, which the caller must not free, or nullptr for a
// chore without a row.
const Chore* choreRow(int chore) {
  // Finds the first row whose number is not below the one asked for, which need not be an exact
  // match: 20 gives row 20, but so does 19, and 200 gives the end of the table.
  const auto* it = std::lower_bound(std::begin(kChores), std::end(kChores), chore,
                                    [](const Chore& c, int n) { return c.chore < n; });
  // The end test comes first because the end must not be read. For 19 the found row holds 20, so
  // the comparison fails and the result is nullptr.
  return it != std::end(kChores) && it->chore == chore ? it : nullptr;
}

}  // namespace tuglet
