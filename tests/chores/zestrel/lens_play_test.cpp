// Changing a camera lens (chore 51): the gesture of the playthrough table, with a grab off the handle and an early
// release on the way.
#include "tests/chores/zestrel/playthrough.h"

using eng::Vec2;

namespace {

constexpr Vec2 kUpper{431.999146f, 521.014099f};
constexpr Vec2 kLower{434.39917f, 410.14093f};
constexpr Vec2 kLowerAfterChange{436.799133f, 408.338104f};

}  // namespace

void Play_Lens(ZestrelPlaythrough& t, Zestrel& z, Zestrel_Played& played) {
  played.tools = {z.Old_Lens_P51, z.New_Lens_P51, z.Target_Probes[1], z.Target_Probes[2]};
  t.at(0.35);
  ASSERT_EQ(z.Busy_Flag, 0);
  EXPECT_EQ(z.stageOf(6), 0);
  EXPECT_GT(z.Hint_Arrows[1]->numberOfRunningActions(), 0);

  // Off the handle nothing is taken; a handle let go before it reaches the other flies home and counts nothing.
  t.press({700, 700});
  EXPECT_EQ(z.stageOf(6), 0);
  t.lift({700, 700});
  t.press(kUpper);
  ASSERT_EQ(z.stageOf(6), 1);
  EXPECT_EQ(z.Hint_Arrows[1]->numberOfRunningActions(), 0);
  t.move({432, 760});
  t.lift({432, 760});
  EXPECT_EQ(z.stageOf(6), 0);
  EXPECT_EQ(z.Old_Lens_Turns_P51, 0);
  ASSERT_TRUE(t.waitForStage(z, 6, 0, 1));
  EXPECT_TRUE(near(z.Target_Probes[1]->position(), kUpper));
  // Nudged 20 toward the lower one and let go, short of its box: nothing counts, the handle is home.
  t.press(kUpper);
  for (float y = 519; y >= 501; y -= 2) t.move({432, y});
  EXPECT_EQ(z.stageOf(6), 1);
  t.lift({432, 501});
  EXPECT_EQ(z.stageOf(6), 0);
  EXPECT_EQ(z.Old_Lens_Turns_P51, 0);
  EXPECT_EQ(z.Old_Lens_P51->picture(), "mini_lans_anim_1campzes.png");
  ASSERT_TRUE(t.waitForStage(z, 6, 0, 1));
  EXPECT_TRUE(near(z.Target_Probes[1]->position(), kUpper));

  const char* const kOld[] = {"mini_lans_anim_2campzes.png", "mini_lans_anim_1campzes.png",
                              "mini_lans_anim_2campzes.png"};
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(t.waitForStage(z, 6, 0, 5)) << "down swipe " << i;
    const int ticks = t.timesPlayed("timer_clock_Short.mp3");
    t.press(kUpper);
    t.move({432, 470});
    t.move(kLower);
    ASSERT_EQ(z.stageOf(6), i < 3 ? 2 : 3) << "down swipe " << i;
    EXPECT_EQ(z.Old_Lens_P51->picture(), kOld[i - 1]);
    t.frames(20);
    EXPECT_EQ(t.timesPlayed("timer_clock_Short.mp3"), ticks + 2) << "the clock ticks twice a swipe";
  }
  EXPECT_EQ(z.Old_Lens_Turns_P51, 7);
  ASSERT_TRUE(t.waitForStage(z, 6, 4, 5));
  EXPECT_TRUE(near(z.New_Lens_P51->position(), {284.799255f, 451.605713f}));
  EXPECT_TRUE(near(z.Target_Probes[2]->position(), kLowerAfterChange));

  const char* const kNew[] = {"big_new_lens_anim_2campzes.png", "big_new_lens_anim_1campzes.png",
                              "big_new_lens_anim_2campzes.png"};
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(t.waitForStage(z, 6, 4, 5)) << "up swipe " << i;
    t.press(kLowerAfterChange);
    ASSERT_EQ(z.stageOf(6), 5);
    t.move({434, 460});
    t.move(kUpper);
    ASSERT_EQ(z.stageOf(6), i < 3 ? 6 : 7) << "up swipe " << i;
    EXPECT_EQ(z.New_Lens_P51->picture(), kNew[i - 1]);
  }
  played.completed = t.frame() - 1;
  played.label_before = played.label_done = z.Percent_Label->string();
  t.frames(46);
  EXPECT_EQ(z.stageOf(6), 8);
}

void After_Lens(ZestrelPlaythrough& t, Zestrel&) {
  for (Vec2 at : {kUpper, kLowerAfterChange}) {
    t.press(at);
    t.move({432, 470});
    t.lift({432, 470});
  }
}
