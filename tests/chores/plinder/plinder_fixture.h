// A fresh Plinder chore scene for each test, on the chore scenes' shared fixture, with the touch names the gestures
// (free functions) use. Times are counted from the opening of the scene.
#pragma once

#include "chores/plinder/chores_plinder.h"
#include "tests/chores/kit/scene_fixture.h"

class PlinderTest : public Chore_Scene_Test<Chores_Plinder> {
 protected:
  PlinderTest() : Chore_Scene_Test("chores-plinder", 26) {}

 public:
  void pressAt(eng::Vec2 p, eng::Driver::Caller caller = eng::Driver::Caller::current()) { press(p, caller); }
  void moveTo(eng::Vec2 p, eng::Driver::Caller caller = eng::Driver::Caller::current()) { move(p, caller); }
  void liftAt(eng::Vec2 p, eng::Driver::Caller caller = eng::Driver::Caller::current()) { lift(p, caller); }
  void wait(int n) { frames(n); }
};

inline bool near(eng::Vec2 a, eng::Vec2 b, float tolerance = 0.5f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}
