// Which chore scene owns each chore number, as one table of number ranges: the class name and the factory that
// builds its scene for the chore `whichChores` names. A range whose class is not in this build has no factory yet.
// Relies on the director for the replace.
#pragma once

#include <span>
#include <string_view>

namespace eng {
class Scene;
}

using Chore_Scene_Factory = eng::Scene* (*)();

struct Chore_Route {
  int first = 0;  // inclusive
  int last = 0;   // inclusive
  std::string_view scene_class;
  Chore_Scene_Factory factory = nullptr;  // null until the class exists
};

// Every range, in number order.
std::span<const Chore_Route> choreRoutes();
// The route of a chore number, or null (above 188).
const Chore_Route* choreRouteFor(int number);
// The class that owns the number: "Chores_Process", "chores_tug_19_color", "chores_Tuglet", "Chores_Plinder",
// "Chores_ombrix", "Zestrel", "Chores_Morvask", or "" for none.
std::string_view choreSceneClassFor(int number);
// Replaces the running scene with the chore scene of the number. A number without a route, or a route without a
// factory, logs one line and opens nothing. Returns whether a scene was handed to the director.
bool openChoreScene(int number);

// The chore number a launch moves to from the stored one: the next, and chore 1 after a stored number outside
// 0-187 (a number that opens nothing would otherwise freeze the sequence).
int nextChoreNumber(int stored);
