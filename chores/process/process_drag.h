// The Process scene's frames for kit::Drag_Row: a take runs the scene's pick-up at the chore's held stage (busy,
// the stage, the touch sound); the moves read the shared touch point. An item stays where it lay until the first
// move, and a let-go item flies home through Send_Home. The box landing of the toys and the rats is one sequence;
// the single tool or item a step of a multi-step chore carries is one row with one pick-up, move and release.
// Relies on the kit's drag row and the scene's members.
#pragma once

#include <functional>

#include "chores/kit/drag_row.h"
#include "chores/kit/node_rects.h"
#include "chores/process/chores_process.h"

namespace process_play {

inline kit::Drag_Frame pickFrame(Chores_Process& scene, int held_stage, int& held, eng::Vec2 touch) {
  return {.touch = touch, .held = held, .home = scene.Tool_Home_Pos,
          .taken = [&scene, held_stage](int) { scene.Pick_Up(held_stage); }};
}

inline kit::Drag_Frame moveFrame(Chores_Process& scene, int& held) {
  return {.touch = scene.Touch_Pos, .held = held, .home = scene.Tool_Home_Pos};
}

// Whether the held item's picture rect (its full picture, however it is scaled or turned) meets the tool probe.
inline bool pictureMeetsProbe(const Chores_Process& scene, const eng::Node& held) {
  return kit::pictureRect(scene, &held).intersectsRect(scene.Tool_Probe->boundingBox());
}

// An item that has reached its box (toys, rats): it is placed, hops onto the box's top, drops behind the box front
// (`behind`), spins into its slot and the burst shows over the probe; a second later the last item completes
// the chore (after `last`), any other one re-arms the chore at `waiting` (then `next`).
struct Box_Landing {
  int done;  // the chore's done stage, held while the item lands
  eng::Vec2 top, slot;
  const char* sound = nullptr;  // the item's own cry as it lands; null: none
  std::function<void()> behind;
  int items;  // the count of landed items that completes the chore
  std::function<void()> last = nullptr;
  int waiting;
  std::function<void()> next = nullptr;
};
void landInBox(Chores_Process& scene, eng::Sprite* item, Box_Landing landing);

// The one tool or item that a step of a multi-step chore carries (the knife, the hose, the new bulb, the mixer):
// its drag row (a span of one), the stages of the carry and the re-arm once a let-go carry is home.
struct One_Carry {
  kit::Drag_Row<Chores_Process> drag;
  int waiting, held;
  void (*rearm)(Chores_Process&) = nullptr;
  bool hide_at_home = false;  // the carried picture stands for another, which shows again at home
};
void carryPick(Chores_Process& scene, const One_Carry& carry);
// The carry follows the finger; true once it has reached its place.
bool carryMove(Chores_Process& scene, const One_Carry& carry);
void carryRelease(Chores_Process& scene, const One_Carry& carry);

}  // namespace process_play
