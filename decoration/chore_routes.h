// Which chore scene owns each chore number, as one table of number ranges with the class name, and the factories
// the chore scenes register for their numbers, so that the decoration screen opens a chore without knowing any
// scene class. Relies on the director for the replace.
//
// A chore scene serves its numbers with one line in one of its own sources:
//
//     const Chore_Scene_Registration kRoute{"Chores_Process", &Chores_Process::createScene};
//
// which serves every number the table gives that class; a number or a range narrows it to the numbers of that
// class inside it:
//
//     const Chore_Scene_Registration kRoute{"chores_tug_19_color", {19, 19}, &Colouring_Page::createScene};
//
// The factory builds the scene of the chore `whichChores` names. A number no registration serves keeps logging one
// line and opening nothing. Registrations are made by static objects of the core library, before the game starts;
// where two serve one number, the newer one serves it while it lives (tests stand in their own scenes that way).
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
};

// A number or a range of chore numbers, both ends inclusive.
struct Chore_Numbers {
  int first = 0;
  int last = 0;
};

class Chore_Scene_Registration {
 public:
  Chore_Scene_Registration(std::string_view scene_class, Chore_Scene_Factory factory);
  Chore_Scene_Registration(std::string_view scene_class, Chore_Numbers numbers, Chore_Scene_Factory factory);
  ~Chore_Scene_Registration();
  Chore_Scene_Registration(const Chore_Scene_Registration&) = delete;
  Chore_Scene_Registration& operator=(const Chore_Scene_Registration&) = delete;

  std::string_view sceneClass() const { return scene_class_; }
  // Whether it serves the number: the table gives the number to its class, inside its range.
  bool serves(int number) const;
  // How many of the numbers 1-188 it serves; 0 means a misspelt class or a range the class does not own.
  int numbersServed() const;
  Chore_Scene_Factory factory() const { return factory_; }

 private:
  std::string_view scene_class_;
  Chore_Numbers numbers_;
  Chore_Scene_Factory factory_;
};

// Every range, in number order.
std::span<const Chore_Route> choreRoutes();
// The route of a chore number, or null (above 188).
const Chore_Route* choreRouteFor(int number);
// The class that owns the number: "Chores_Process", "chores_tug_19_color", "chores_Tuglet", "Chores_Plinder",
// "Chores_ombrix", "Zestrel", "Chores_Morvask", or "" for none.
std::string_view choreSceneClassFor(int number);
// The factory registered for the number, or null while its class has none in this build.
Chore_Scene_Factory choreSceneFactoryFor(int number);
// Every living registration, oldest first.
std::span<const Chore_Scene_Registration* const> choreSceneRegistrations();
// Replaces the running scene with the chore scene of the number. A number without a route, or one no registration
// serves, logs one line and opens nothing. Returns whether a scene was handed to the director.
bool openChoreScene(int number);

// The chore number a launch moves to from the stored one: the next, and chore 1 after a stored number outside
// 0-187 (a number that opens nothing would otherwise freeze the sequence).
int nextChoreNumber(int stored);
