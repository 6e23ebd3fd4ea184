// The Process scene's frames for kit::Drag_Row: a take runs the scene's pick-up at the chore's held stage (busy,
// the stage, the touch sound); the moves read the shared touch point. An item stays where it lay until the first
// move, and a let-go item flies home through Send_Home.
// Relies on the kit's drag row and the scene's members.
#pragma once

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

}  // namespace process_play
