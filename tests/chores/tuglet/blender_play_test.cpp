// The blender (chore 13), played from the set-up to the completing touch; the table in playthrough_test.cpp checks
// the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include "engine/audio/audio_engine.h"

namespace tuglet_play {

// Each bowl is dragged over the blender's mouth (the first is let go once on the way); the lid and the button
// do nothing until their turn; the lid goes on, the button mixes and, once its hint is back, stops.
uint64_t Play_Blender(TugletPlaythrough& t, chores_Tuglet& c) {
  auto waitForBlender = [&](int stage, double limit) {
    return t.waitUntil([&] { return c.Blender_Stage_T13 == stage; }, limit);
  };
  EXPECT_TRUE(t.waitForStage(c, 1, 1.6));
  t.frames(61);  // the last bowl lands 1 s after the hint starts
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(near(c.Bowls_T13[k]->position(), c.Tool_Home_Pos[k])) << "bowl " << k;
  t.tap({669, 229});  // the lid before the bowls: nothing
  EXPECT_EQ(c.Blender_Stage_T13, 0);
  for (int k = 1; k <= 3; ++k) {
    t.take(c, c.Tool_Home_Pos[k]);
    EXPECT_EQ(c.Dragged_Index, k);
    if (k == 1) {
      t.move({500, 500});
      t.letGo(c, {500, 500});
      EXPECT_TRUE(near(c.Bowls_T13[1]->position(), c.Tool_Home_Pos[1]));
      t.press(c.Tool_Home_Pos[1]);
    }
    t.drag(c.Tool_Home_Pos[k], {596, 667});
    EXPECT_EQ(c.Stage_T13, 3) << "bowl " << k;
    EXPECT_EQ(c.Bowls_T13[k]->opacity(), 250);
    t.lift({596, 667});  // pouring: a release does nothing
    if (k < 3) {
      EXPECT_TRUE(t.waitForStage(c, 1, 3.3));
    }
  }
  t.press(c.Tool_Home_Pos[1]);  // a poured bowl cannot be taken again
  EXPECT_NE(c.Stage_T13, 2);
  t.lift(c.Tool_Home_Pos[1]);
  EXPECT_TRUE(waitForBlender(1, 3.3));
  t.tap({603, 347});  // the button before the lid: nothing
  EXPECT_EQ(c.Blender_Stage_T13, 1);
  t.tap({669, 229});
  EXPECT_EQ(c.Blender_Stage_T13, 2);
  EXPECT_TRUE(waitForBlender(3, 1.1));
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(c.Fruit_Pieces_T13[k]->isVisible());
  t.tap({603, 347});
  EXPECT_EQ(c.Blender_Stage_T13, 4);
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Loop_Sound_Id));
  t.tap({603, 347});  // while it mixes: nothing
  EXPECT_EQ(c.Blender_Stage_T13, 4);
  EXPECT_TRUE(waitForBlender(5, 3.3));
  t.press({603, 347});
  const uint64_t done = t.now();
  EXPECT_EQ(c.Blender_Stage_T13, 6);
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Loop_Sound_Id));
  EXPECT_EQ(c.Milk_T13->resourceName(), "strawberry_mixer_ani_no_5.png");
  t.lift({603, 347});
  return done;
}

}  // namespace tuglet_play
