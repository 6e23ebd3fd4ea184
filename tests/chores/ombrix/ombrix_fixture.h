// A fresh Ombrix chore scene for each test, on the chore scenes' shared fixture.
#pragma once

#include "chores/ombrix/chores_ombrix.h"
#include "services/hand_indication.h"
#include "tests/chores/kit/scene_fixture.h"

class OmbrixTest : public Chore_Scene_Test<Chores_ombrix> {
 protected:
  OmbrixTest() : Chore_Scene_Test("chores-ombrix", 36) {}
  static Hand_Indication& overlay() { return *HandIndication_Chores_ombrix; }
};
