// Cleaning accessories (chore 49): the gesture of the playthrough table, with early releases on both trips and a
// dirty accessory dragged straight onto the box.
#include "tests/chores/zestrel/playthrough.h"

using eng::Vec2;

namespace {

constexpr Vec2 kBowl{373.199188f, 572.394348f};
constexpr Vec2 kBox{581.999084f, 219.042404f};
constexpr Vec2 kDrying{705.598999f, 633.690125f};

}  // namespace

void Play_Accessories(ZestrelPlaythrough& t, Zestrel& z, Zestrel_Played& played) {
  for (int i = 1; i <= Zestrel::kAccessories; ++i) played.tools.push_back(z.Accessories_P49[i]);
  // A direct start: waiting after 0.01 s, touches after 0.3 s.
  t.at(0.05);
  EXPECT_EQ(z.stageOf(4), 0);
  EXPECT_NE(z.Busy_Flag, 0);
  t.at(0.35);
  ASSERT_EQ(z.Busy_Flag, 0);
  EXPECT_EQ(t.soundState(t.lastIdOf("Effect_water.mp3")), eng::AudioState::kPlaying);

  // A dirty accessory let go on the way, then one dragged onto the box: both go home dirty.
  const Vec2 first = z.Accessories_P49[1]->position();
  t.press(first);
  ASSERT_EQ(z.stageOf(4), 1);
  t.drag(first, {200, 300}, 3);
  t.lift({200, 300});
  EXPECT_EQ(z.stageOf(4), 0);
  ASSERT_TRUE(t.waitForStage(z, 4, 0, 1));
  EXPECT_TRUE(near(z.Accessories_P49[1]->position(), first));
  EXPECT_EQ(z.Accessories_P49[1]->opacity(), 255);
  t.press(first);
  t.drag(first, kBox, 6);
  EXPECT_EQ(z.stageOf(4), 1) << "only the bowl takes a dirty accessory";
  t.lift(kBox);
  ASSERT_TRUE(t.waitForStage(z, 4, 0, 1));

  for (int i = 1; i <= Zestrel::kAccessories; ++i) {
    ASSERT_TRUE(t.waitForStage(z, 4, 0, 6)) << "accessory " << i;
    const Vec2 at = z.Accessories_P49[i]->position();
    t.press(at);
    ASSERT_EQ(z.Dragged_Index, i);
    t.drag(at, kBowl, 6);
    ASSERT_EQ(z.stageOf(4), 2) << "accessory " << i;
    EXPECT_EQ(z.Accessories_P49[i]->opacity(), 253);
    ASSERT_TRUE(t.waitForStage(z, 4, 3, 6)) << "accessory " << i << " never dried";
    EXPECT_TRUE(near(z.Accessories_P49[i]->position(), kDrying));
    EXPECT_EQ(z.Accessories_P49[i]->picture(), "accessorie_" + std::to_string(i) + "veptzes.png");
    t.press(kDrying);
    ASSERT_EQ(z.stageOf(4), 4);
    if (i == 1) {  // a clean one let go goes back to the drying spot
      t.lift({650, 500});
      EXPECT_EQ(z.stageOf(4), 3);
      ASSERT_TRUE(t.waitForStage(z, 4, 3, 1));
      EXPECT_EQ(z.Accessories_P49[1]->opacity(), 253);
      t.press(kDrying);
      ASSERT_EQ(z.stageOf(4), 4);
    }
    t.drag(kDrying, kBox, 6);
    EXPECT_EQ(z.Accessories_P49[i]->opacity(), 251) << "accessory " << i;
  }
  played.completed = t.frame() - 1;
  played.label_before = played.label_done = z.Percent_Label->string();
  EXPECT_EQ(z.Placed_Count_P49, Zestrel::kAccessories + 1);
  EXPECT_EQ(z.stageOf(4), 11);
  t.frames(80);
  EXPECT_EQ(z.stageOf(4), 11) << "the sixth drop's call-back is overruled at 1.25 s";
  EXPECT_EQ(z.Busy_Flag, 1) << "the end's busy request replaced the drop's 1.2 s one";
}

void After_Accessories(ZestrelPlaythrough& t, Zestrel& z) {
  for (int i = 1; i <= Zestrel::kAccessories; ++i) {
    t.press(z.Accessories_P49[i]->position());
    t.drag(z.Accessories_P49[i]->position(), kBowl, 6);
    t.lift(kBowl);
  }
}
