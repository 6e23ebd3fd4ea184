// The washing machine's edges: only the cloth whose turn it is can be taken, and leaving the scene mid-wash
// stops the machine's loop with it.
#include "chores/kit/layout.h"
#include "engine/audio/audio_engine.h"
#include "tests/chores/ombrix/ombrix_fixture.h"

namespace {

using C = Chores_ombrix;

class OmbrixDropTest : public OmbrixTest {
 protected:
  bool washing() const {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    for (int id : audio.liveIds())
      if (audio.isLoop(id) && audio.file(id) == "P031_wash_machine.mp3") return true;
    return false;
  }
};

TEST_F(OmbrixDropTest, LeavingTheSceneMidWashStopsTheMachine) {
  C* c = open(100);
  ASSERT_NE(c, nullptr);
  at(0.5);
  // Clothes 1 to 3 already in the drum; the last one's turn. Its neighbours in the basket are not taken.
  for (int k = 1; k <= 3; ++k) {
    c->Machine_Clothes_P100[k]->setOpacity(254);
    c->Clothes_P100[k]->setPosition({650, 600});
  }
  c->Current_Cloth_P100 = 4;
  press({650, 600});
  EXPECT_EQ(c->Stage, 0);
  lift({650, 600});
  press(c->Clothes_P100[4]->position());
  ASSERT_EQ(c->Stage, 1);
  move(c->Machine_Clothes_P100[4]->position());
  EXPECT_EQ(c->Stage, 2);
  seconds(1.5);
  ASSERT_TRUE(washing());

  press({74, 964});  // the location button
  frames(2);
  EXPECT_EQ(eng::Director::instance().runningScene()->className(), "Demo_Class");
  EXPECT_FALSE(washing());
}

}  // namespace
