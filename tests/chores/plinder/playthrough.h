// Every Plinder chore played from its toolIN to the coin pop-up. Each family of chores has its gestures in its own
// `<family>_play_test.cpp`: a gesture plays a chore of the family from the pick-up to the completing move and
// returns the moves it made; the one table in playthrough_test.cpp then checks the end every chore shares. The names
// live in a namespace of their own because the long game builds every scene's playthrough rows into one executable.
#pragma once

#include <ostream>
#include <string>

#include "chores/plinder/plinder_rows.h"
#include "tests/chores/plinder/plinder_fixture.h"

namespace plinder_play {

using namespace plinder_tag;

struct Playthrough;
// Plays from the pick-up to the completing move; returns the moves it made.
using Gesture = int (*)(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);
// The gestures, by family.
int Play_Rub(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);  // rub_play_test.cpp
int Play_Drill(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);
int Play_Foam(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);
int Play_Scratch(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);  // scratch_play_test.cpp
int Play_Leaves(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);
int Play_Dryer(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);
int Play_Pump(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);  // tool_play_test.cpp
int Play_Net(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);
int Play_Piggy(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);
int Play_Hammer(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);
int Play_Shoes(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);  // carry_play_test.cpp
int Play_Keys(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);
int Play_Table(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);
int Play_Rubbish(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);
int Play_Apples(PlinderTest&, Chores_Plinder&, const Playthrough&, std::string& label_before);

struct Playthrough {
  int chore;
  Gesture play;
  eng::Vec2 aim{};  // the finger from a target's centre that puts the chore's hit box on it
  bool arriving;  // tagged 5 during the slide, so it cannot be taken then
  const char* label_before;
  const char* label_done;
  int moves;      // the moves the chore takes, counted from the pick-up
  int live = 11;  // a target takes rubbing while its opacity is at least this
  eng::Vec2 grip{};  // where the tool is taken, from its position
  int done_tag = kReturning;
  double sparkle_at = 0;  // seconds from the completing move; < 0: no sparkle of its own
  double out_at = 0.6;    // the tool's exit; < 0: it stays
  double praise_at = 1.0;
  bool panel = true;   // the pick-up shows the progress panel
  int final_tag = 0;   // the tool's tag once the pop-up is open, where it differs from done_tag
  bool first_item = false;  // the first of the chore's items is taken, not its tool
  bool from_above = false;  // each stroke comes down onto its marker: upward moves count nothing
  void (*opens)(PlinderTest&, Chores_Plinder&) = nullptr;  // what comes before the tool (a tap that brings it)
};

inline void PrintTo(const Playthrough& p, std::ostream* out) { *out << "chore " << p.chore; }

}  // namespace plinder_play
