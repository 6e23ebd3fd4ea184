// The placing family of the Ombrix scene (chores 37, 42, 100, 103): a piece taken and dragged onto its place
// lands there. One row per chore over kit::Drag_Row; the family's steps (ombrix_place.cpp) take, carry and send
// the piece home, and each chore's landing is the hook of its row. Relies on the kit's drag row and the scene.
#pragma once

#include "chores/kit/drag_row.h"
#include "chores/ombrix/chores_ombrix.h"

namespace ombrix_place {

struct Place_Chore {
  int chore;
  kit::Drag_Row<Chores_ombrix> drag;
  int Chores_ombrix::*held = nullptr;  // the number of the piece in hand
  bool panel = false;                  // the pick-up shows the progress panel
  bool raised = false;                 // drawn over everything while held; back down once home
  int hint = 0;                        // the first hint and the one after a release; 0: none
  void (*build)(Chores_ombrix&) = nullptr;  // with the family's set-up; null: the chore's own
  // The piece on its place: its way in, the bar, and the next turn or the end.
  void (*landed)(Chores_ombrix&, eng::Sprite* piece, int k) = nullptr;
};

// The rows of the drop chores (100 and 103), beside their layouts; null for any other chore.
const Place_Chore* dropOf(int chore);

}  // namespace ombrix_place
