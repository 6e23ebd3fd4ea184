// A fresh Tuglet chore scene for each test, on the chore scenes' shared fixture. Times are frames of 1/60 s counted
// from the opening of the scene; touches are one finger unless a test names another.
#pragma once

#include "chores/tuglet/chores_tuglet.h"
#include "tests/chores/kit/scene_fixture.h"

class TugletTest : public Chore_Scene_Test<chores_Tuglet> {
 protected:
  TugletTest() : Chore_Scene_Test("chores-tuglet", 24) {}

 public:
  void seconds(double s) { driver_.advanceSeconds(s); }
  void press(eng::Vec2 at, int finger = 0, eng::Driver::Caller caller = eng::Driver::Caller::current()) {
    driver_.touchBegan(finger, at, eng::Coords::Design, caller);
    driver_.advance();
  }
  void move(eng::Vec2 at, int finger = 0, eng::Driver::Caller caller = eng::Driver::Caller::current()) {
    driver_.touchMoved(finger, at, eng::Coords::Design, caller);
    driver_.advance();
  }
  void lift(eng::Vec2 at, int finger = 0, eng::Driver::Caller caller = eng::Driver::Caller::current()) {
    driver_.touchEnded(finger, at, eng::Coords::Design, caller);
    driver_.advance();
  }
  void tap(eng::Vec2 at) {
    press(at);
    lift(at);
  }
  // Frames until the chore's stage is `stage`; false if it is not within `limit` seconds.
  bool waitForStage(chores_Tuglet& c, int stage, double limit = 4) {
    return waitUntil([&] { return c.Stage() == stage; }, limit);
  }
};

inline bool near(eng::Vec2 a, eng::Vec2 b, float tolerance = 0.5f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}
