// The touch dispatch table of the Process chore scene: for every stage at which a touch can act, which of the
// three handlers serve it and the chore's block for each. The handlers look the current Stage up here once per
// touch event; a stage that is not listed (every done value among them) makes touches do nothing.
// Relies on chores_process.h and process_stages.h.
#pragma once

#include <span>

#include "chores/process/chores_process.h"

enum Touch_Phase_Set : unsigned {
  kServesBegan = 1u << 0,  // a waiting stage: a touch may pick the tool or an item up
  kServesMoved = 1u << 1,  // a held stage: each move runs the chore's step
  kServesEnded = 1u << 2,  // a held stage: lifting the finger runs the chore's release
};

struct Stage_Route {
  int stage;
  int chore;
  unsigned serves;  // Touch_Phase_Set bits
  // The chore's blocks, run only for the phases it serves; a null block does nothing. The began block makes the
  // chore's hit test and, when it passes, the pick-up.
  void (Chores_Process::*began)() = nullptr;
  void (Chores_Process::*moved)() = nullptr;
  void (Chores_Process::*ended)() = nullptr;
};

// Every row, by increasing stage.
std::span<const Stage_Route> Stage_Routes();
// The row of a stage, or null.
const Stage_Route* Stage_Route_Of(int stage);
