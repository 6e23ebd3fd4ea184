// The Morvask scene's part of every drag pick-up, shared by its drop, packing, plugging, hanging and fruit chores.
#include "chores/kit/drag_row.h"
#include "chores/kit/sounds.h"
#include "chores/morvask/morvask_rows.h"
#include "services/hand_indication.h"

kit::Drag_Frame Chores_Morvask::Drag_Of(const Chore_Row& row, int& held) {
  // The rows live in constant tables, so the reference outlives the frame.
  return {.touch = Touch_Pos, .held = held, .home = Tool_Home_Pos, .taken = [this, &row](int) {
            Stage = row.drag;
            kit::playOnce("touch_.mp3");
            Overlay.hand().HideHand();
            if (row.shows_panel) Progress_Back->setVisible(true);
          }};
}
