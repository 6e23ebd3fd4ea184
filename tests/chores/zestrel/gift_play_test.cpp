// Gift wrapping (chore 53): the gesture of the playthrough table, with an early release on the first sheet.
#include "chores/kit/layout.h"
#include "tests/chores/zestrel/playthrough.h"

using eng::Vec2;

void Play_Gift(ZestrelPlaythrough& t, Zestrel& z, Zestrel_Played& played) {
  played.tools = {z.Target_Probes[1], z.Gift_Box_P53};
  t.at(0.35);
  ASSERT_EQ(z.Busy_Flag, 0);
  EXPECT_EQ(z.stageOf(8), 0);
  EXPECT_GT(z.Hint_Arrows[3]->numberOfRunningActions(), 0);

  // Let go short of the box: the handle is home in 0.5 s and the sheet's arrow fills again.
  const Vec2 handle = z.Target_Probes[1]->position();
  t.press(handle);
  ASSERT_EQ(z.stageOf(8), 1);
  EXPECT_EQ(z.Hint_Arrows[3]->numberOfRunningActions(), 0);
  t.move(handle + Vec2{0, -180});
  t.lift(handle + Vec2{0, -180});
  EXPECT_EQ(z.stageOf(8), 0);
  t.frames(32);
  EXPECT_TRUE(near(z.Target_Probes[1]->position(), handle));
  EXPECT_GT(z.Hint_Arrows[3]->numberOfRunningActions(), 0);
  // Brought 60 toward the box and let go, short of it: the sheet stays, the handle goes home.
  ASSERT_TRUE(t.waitForStage(z, 8, 0, 1));
  t.press(handle);
  ASSERT_EQ(z.stageOf(8), 1);
  for (float dy = 10; dy <= 60; dy += 10) t.move(handle + Vec2{0, dy});
  EXPECT_EQ(z.stageOf(8), 1);
  t.lift(handle + Vec2{0, 60});
  EXPECT_EQ(z.stageOf(8), 0);
  EXPECT_EQ(z.Paper_Step_P53, 0);
  EXPECT_TRUE(z.Silver_Papers_P53[1]->isVisible());
  EXPECT_EQ(t.timesPlayed("paper.mp3"), 0);
  t.frames(32);
  EXPECT_TRUE(near(z.Target_Probes[1]->position(), handle));

  for (int n = 1; n <= Zestrel::kSheets; ++n) {
    ASSERT_TRUE(t.waitForStage(z, 8, 0, 3)) << "sheet " << n;
    const Vec2 from = z.Target_Probes[1]->position(), to = z.Target_Probes[2]->position();
    t.press(from);
    ASSERT_EQ(z.stageOf(8), 1) << "sheet " << n;
    t.move(from + (to - from) * 0.5f);
    t.move(to);
    ASSERT_EQ(z.stageOf(8), n < Zestrel::kSheets ? 2 : 3) << "sheet " << n;
    EXPECT_FALSE(z.Silver_Papers_P53[n]->isVisible());
    EXPECT_TRUE(z.Red_Papers_P53[n]->isVisible());
    EXPECT_EQ(t.timesPlayed("paper.mp3"), n);
  }
  played.completed = t.frame() - 1;
  played.label_before = played.label_done = z.Percent_Label->string();
  EXPECT_EQ(z.Paper_Step_P53, 7);
  for (const eng::Sprite* ribbon : kit::oneBased(z.Ribbons_P53)) EXPECT_TRUE(ribbon->isVisible());
  t.frames(46);
  EXPECT_EQ(z.stageOf(8), 4);
}

void After_Gift(ZestrelPlaythrough& t, Zestrel& z) {
  const Vec2 at = z.Target_Probes[1]->position();
  t.press(at);
  t.move({384, 512});
  t.lift({384, 512});
}
