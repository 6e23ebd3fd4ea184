// The end every chore playthrough table checks after its gesture's completing move: the praise text
// ("ViewEndSD_…") due some seconds after the completing frame, neither early nor later than two frames, with no
// coin pop-up before it; then the coin pop-up due some seconds after the praise. Relies on the shared chore-scene
// fixture (frames, firstPlay). A table writes
// `const auto praised = expectPraise(*this, completed, row.praise_after); ASSERT_TRUE(praised);`, checks what the
// chore shows at its praise, then `ASSERT_TRUE(expectPopup(*this, *praised, row.popup_after));`.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tests/chores/kit/at_rest.h"

// Steps to three frames past the praise due `praise_after` seconds after `completed` and returns the praise's frame
// (none, with the failure recorded, when no praise came). A gesture that checks what it left on screen for a few
// frames after its completing move may run into the praise's window: the praise's own frame still tells whether it
// came early.
template <class Fixture>
std::optional<uint64_t> expectPraise(Fixture& t, uint64_t completed, double praise_after) {
  const uint64_t due = completed + static_cast<uint64_t>(std::llround(praise_after * 60));
  if (due > t.frame() + 3) {
    t.frames(static_cast<int>(due - t.frame()) - 3);
    EXPECT_FALSE(t.firstPlay("ViewEndSD_")) << "the praise came early";
  }
  if (due + 3 > t.frame()) t.frames(static_cast<int>(due + 3 - t.frame()));
  const std::optional<uint64_t> praised = t.firstPlay("ViewEndSD_");
  if (!praised) {
    ADD_FAILURE() << "no praise by frame " << due + 3;
    return std::nullopt;
  }
  EXPECT_NEAR(static_cast<double>(*praised), static_cast<double>(due), 2);
  EXPECT_FALSE(t.firstPlay("pop_up_open.mp3")) << "the coin pop-up came before the praise";
  return praised;
}

// Steps to six frames past the coin pop-up due `popup_after` seconds after the praise and returns its frame (none,
// with the failure recorded, when it did not come). Then the chore comes to rest: once what the completion still has
// due has run (within kSettles seconds), nothing of it moves, ticks or counts from one frame to the next, but the
// pictures named by `keeps` (what the chore keeps going for good).
template <class Fixture>
std::optional<uint64_t> expectPopup(Fixture& t, uint64_t praised, double popup_after, std::string_view keeps = {}) {
  const int due = static_cast<int>(std::lround(popup_after * 60));
  t.frames(due + 6);
  const std::optional<uint64_t> popup = t.firstPlay("pop_up_open.mp3");
  if (!popup) {
    ADD_FAILURE() << "no coin pop-up";
    return std::nullopt;
  }
  EXPECT_NEAR(static_cast<double>(*popup - praised), due, 2);
  expectAtRestOnceSettled(t.driver_, t.start_, "after the coin pop-up", keeps);
  return popup;
}
