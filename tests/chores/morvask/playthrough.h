// Every Morvask chore played from its arrival to the coin pop-up. Each family of chores has its gestures in its own
// `<family>_play_test.cpp`: a gesture plays a chore of the family to the completing touch, filling in what it
// counted and showed on the way; the one table in playthrough_test.cpp then checks the end every chore shares. The
// names live in a namespace of their own because the long game builds every scene's playthrough rows into one
// executable.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "tests/chores/morvask/morvask_fixture.h"

namespace morvask_play {

using M = Chores_Morvask;

struct Played {
  uint64_t completed = 0;  // the frame of the completing touch
  int before = 0, after = 0;  // the count just before and after it
  std::string label_before, label_done;
};

class MorvaskPlaythrough;
struct Play_Row;
using Gesture = void (*)(MorvaskPlaythrough&, M&, const Play_Row&, Played&);
// The gestures, by family.
void Play_Rub(MorvaskPlaythrough&, M&, const Play_Row&, Played&);  // rub_play_test.cpp
void Play_Umbrella(MorvaskPlaythrough&, M&, const Play_Row&, Played&);
void Play_Scratch(MorvaskPlaythrough&, M&, const Play_Row&, Played&);  // scratch_play_test.cpp
void Play_Germs(MorvaskPlaythrough&, M&, const Play_Row&, Played&);
void Play_Hammer(MorvaskPlaythrough&, M&, const Play_Row&, Played&);  // tool_play_test.cpp
void Play_Cream(MorvaskPlaythrough&, M&, const Play_Row&, Played&);
void Play_Fish_Cut(MorvaskPlaythrough&, M&, const Play_Row&, Played&);
void Play_Cake(MorvaskPlaythrough&, M&, const Play_Row&, Played&);
void Play_Net(MorvaskPlaythrough&, M&, const Play_Row&, Played&);
void Play_Coffee(MorvaskPlaythrough&, M&, const Play_Row&, Played&);
void Play_Colour(MorvaskPlaythrough&, M&, const Play_Row&, Played&);  // colour_play_test.cpp
void Play_Books(MorvaskPlaythrough&, M&, const Play_Row&, Played&);  // carry_play_test.cpp
void Play_Fruits(MorvaskPlaythrough&, M&, const Play_Row&, Played&);
void Play_Eggs(MorvaskPlaythrough&, M&, const Play_Row&, Played&);
void Play_Cables(MorvaskPlaythrough&, M&, const Play_Row&, Played&);
void Play_Battery(MorvaskPlaythrough&, M&, const Play_Row&, Played&);
void Play_Carry(MorvaskPlaythrough&, M&, const Play_Row&, Played&);
void Play_Kit(MorvaskPlaythrough&, M&, const Play_Row&, Played&);
void Play_Skewers(MorvaskPlaythrough&, M&, const Play_Row&, Played&);

struct Play_Row {
  int chore;
  Gesture play;
  int waiting, held;
  eng::Sprite* M::*tool;
  int counted;        // the moves, markers or germs the chore ends on
  bool exact;         // one per move: the completing move is exactly the counted-th
  eng::Vec2 spots[2];  // rub: where the finger makes a move count, worked in turn
  eng::Vec2 tip;      // scratch and spray: the probe's offset from the finger
  int markers;        // scratch: the markers of the chore's range
  int M::*count;      // scratch and spray: the member that counts
  const char* label_before;
  const char* label_done;
  const char* step_sound;  // null: none
  double praise_after;     // from the completing touch to the praise text
};

inline void PrintTo(const Play_Row& r, std::ostream* out) { *out << "chore " << r.chore; }

class MorvaskPlaythrough : public MorvaskTest, public testing::WithParamInterface<Play_Row> {};

// Arrival: locked until the tool has come, then waiting; the touch on the tool takes it.
inline void takeTool(MorvaskPlaythrough& t, M& c, const Play_Row& row) {
  EXPECT_EQ(c.Stage, Chores_Morvask::kLocked);
  ASSERT_TRUE(t.waitFor(c, row.waiting));
  EXPECT_TRUE((c.*row.tool)->isVisible());
  t.press(middleOf(c.*row.tool));
  ASSERT_EQ(c.Stage, row.held);
  // The camera battery leaves its panel hidden.
  EXPECT_EQ(c.Progress_Back->isVisible(), row.chore != 73);
}

}  // namespace morvask_play
