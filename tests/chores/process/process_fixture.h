// A fresh Process chore scene for each test, on the chore scenes' shared fixture. Times are counted from the
// opening of the scene.
#pragma once

#include "chores/process/chores_process.h"
#include "services/hand_indication.h"
#include "tests/chores/kit/scene_fixture.h"

class ProcessTest : public Chore_Scene_Test<Chores_Process> {
 protected:
  ProcessTest() : Chore_Scene_Test("chores-process", 182) {}
  static Hand_Indication& overlay() { return *HandIndication_Chores_Process; }
};

inline bool near(eng::Vec2 a, eng::Vec2 b, float tolerance = 0.5f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}
