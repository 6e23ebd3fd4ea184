// A fresh Morvask chore scene for each test, on the chore scenes' shared fixture. Touches go through the scene's own
// listener, one frame each. Times are counted from the opening of the scene.
#pragma once

#include "chores/morvask/chores_morvask.h"
#include "tests/chores/kit/scene_fixture.h"

class MorvaskTest : public Chore_Scene_Test<Chores_Morvask> {
 protected:
  MorvaskTest() : Chore_Scene_Test("chores-morvask", 56) {}

 public:
  // Frames until Stage reads `stage`; false if it never does within `limit` seconds.
  bool waitFor(const Chores_Morvask& c, int stage, double limit = 3) {
    return waitUntil([&] { return c.Stage == stage; }, limit);
  }
};

// The middle of a node's box, where a finger takes it.
inline eng::Vec2 middleOf(const eng::Node* node) {
  const eng::Rect box = node->boundingBox();
  return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}
