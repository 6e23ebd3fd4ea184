// Sock pairing (chore 46): the gesture of the playthrough table, with an early release and a wrong basket on the
// way, and the process's own cases.
#include "chores/kit/opacity_states.h"
#include "tests/chores/zestrel/playthrough.h"

using eng::Vec2;

namespace {

constexpr Vec2 kLegs{507.59906f, 699.492859f};

}  // namespace

void Play_Socks(ZestrelPlaythrough& t, Zestrel& z, Zestrel_Played& played) {
  played.tools = {z.Legs_P46};
  for (int i = 1; i <= Zestrel::kSocks; ++i) played.tools.push_back(z.Sock_Baskets_P46[i]);

  // The legs and the first left sock come down; the hint at 1 s, touches at 1.3 s, the wanted sock at 2 s.
  t.at(1.05);
  EXPECT_EQ(z.stageOf(1), 0);
  EXPECT_TRUE(near(z.Legs_P46->position(), {404.39917f, 750.873108f}));
  EXPECT_TRUE(near(z.Left_Socks_P46[1]->position(), {280.799255f, 702.197083f}));
  EXPECT_EQ(z.Sock_Fills_P46[1]->opacity(), 255);
  t.at(2.05);
  EXPECT_EQ(z.Sock_Fills_P46[1]->opacity(), 254);
  ASSERT_EQ(z.Busy_Flag, 0);

  // Let go half way: the basket is home in 0.5 s, the hint is back and the next touch is taken.
  const Vec2 first = z.Sock_Baskets_P46[1]->position();
  t.press(first);
  ASSERT_EQ(z.stageOf(1), 1);
  EXPECT_EQ(z.Sock_Baskets_P46[1]->opacity(), 254);
  t.drag(first, {450, 400}, 3);
  t.lift({450, 400});
  EXPECT_EQ(z.stageOf(1), 0);
  t.frames(31);
  EXPECT_TRUE(near(z.Sock_Baskets_P46[1]->position(), first));
  EXPECT_EQ(z.Sock_Baskets_P46[1]->opacity(), 255);
  EXPECT_EQ(z.Busy_Flag, 0);
  EXPECT_GT(t.overlay().Hint_Hand->numberOfRunningActions(), 0);

  // A wrong basket: "no", home in 1 s, no pair.
  const Vec2 second = z.Sock_Baskets_P46[2]->position();
  t.press(second);
  t.drag(second, kLegs, 6);
  EXPECT_EQ(z.stageOf(1), 2);
  EXPECT_EQ(t.timesPlayed("no.mp3"), 1);
  EXPECT_EQ(z.Pair_Count, 0);
  ASSERT_TRUE(t.waitForStage(z, 1, 0, 6));
  EXPECT_TRUE(near(z.Sock_Baskets_P46[2]->position(), second));
  EXPECT_EQ(z.Sock_Baskets_P46[2]->opacity(), 255);

  // The ten pairs, each basket when its sock is the wanted one.
  for (int i = 1; i <= Zestrel::kSocks; ++i) {
    t.waitUntil([&] { return z.Busy_Flag == 0 && z.stageOf(1) == 0 && z.Sock_Fills_P46[i]->opacity() == 254; }, 6);
    ASSERT_EQ(z.Sock_Fills_P46[i]->opacity(), 254) << "sock " << i << " never wanted";
    const Vec2 at = z.Sock_Baskets_P46[i]->position();
    t.press(at);
    ASSERT_EQ(z.stageOf(1), 1) << "sock " << i;
    t.drag(at, kLegs, 6);
    ASSERT_EQ(z.Sock_Baskets_P46[i]->opacity(), 253) << "sock " << i;
    if (i < Zestrel::kSocks) {
      EXPECT_EQ(z.Pair_Count, i);
      EXPECT_EQ(z.stageOf(1), 2);
    }
  }
  played.completed = t.frame() - 1;
  played.label_before = played.label_done = z.Percent_Label->string();
  EXPECT_EQ(z.Pair_Count, Zestrel::kSocks + 1);
  EXPECT_EQ(z.stageOf(1), 3);
  EXPECT_EQ(t.timesPlayed("open_the_popup.mp3"), Zestrel::kSocks);
  t.frames(static_cast<int>(3.6 * 60));
  EXPECT_TRUE(t.firstPlay("NB_Full_Screen.mp3")) << "the full-screen burst at 3.55 s";
}

void After_Socks(ZestrelPlaythrough& t, Zestrel& z) {
  for (int i = 1; i <= Zestrel::kSocks; ++i) {
    if (!onTheScreen(z.Sock_Baskets_P46[i]->position())) continue;  // parked off it: no finger reaches
    t.press(z.Sock_Baskets_P46[i]->position());
    t.lift(z.Sock_Baskets_P46[i]->position());
  }
  t.press({316.199219f, 83});
  t.drag({316.199219f, 83}, kLegs, 6);
  t.lift(kLegs);
}

namespace {

// Before the first sock is wanted (2 s after the start) any basket dropped on the legs is a wrong one.
TEST_F(ZestrelTest, ABasketDroppedBeforeTheFirstSockIsWantedIsWrong) {
  Zestrel* z = open(46);
  ASSERT_NE(z, nullptr);
  at(1.35);
  ASSERT_EQ(z->Busy_Flag, 0);
  const Vec2 at = z->Sock_Baskets_P46[1]->position();
  press(at);
  for (int i = 1; i <= 6; ++i) move(at + (kLegs - at) * (i / 6.0f));
  EXPECT_EQ(timesPlayed("no.mp3"), 1);
  EXPECT_EQ(z->Pair_Count, 0);
  EXPECT_EQ(z->Sock_Baskets_P46[1]->opacity(), 254);
}

}  // namespace
