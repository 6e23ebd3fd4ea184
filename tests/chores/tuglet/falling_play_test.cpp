// The box catching falling toys and the flower catching flies and bags (chores 140 and 153), played from the set-up
// to the completing touch; the table in playthrough_test.cpp checks the end every chore shares.
#include "tests/chores/tuglet/playthrough.h"

#include <algorithm>
#include <span>

#include "chores/kit/layout.h"

namespace tuglet_play {

namespace {

// The lowest falling item of `items` still above `floor` that is shown; null: none.
const eng::Sprite* lowestFalling(std::span<eng::Sprite* const> items, float floor) {
  const eng::Sprite* lowest = nullptr;
  for (const eng::Sprite* item : items)
    if (item->isVisible() && item->position().y > floor && (!lowest || item->position().y < lowest->position().y))
      lowest = item;
  return lowest;
}

}  // namespace

// The box is kept within the bottom edge; it chases the lowest falling toy, reading the toys from the scene as
// they fall; after the third catch the finger is lifted and the box follows the next drag from wherever it starts.
uint64_t Play_Toys(TugletPlaythrough& t, chores_Tuglet& c) {
  t.frames(20);
  for (const eng::Sprite* toy : c.Toys_T140) EXPECT_EQ(toy->numberOfRunningActions(), 1);  // falling from the build
  t.press({389, 150});  // during the arrival wait: ignored
  EXPECT_EQ(c.Stage_T140, 0);
  t.lift({389, 150});
  t.ready(c, true);
  EXPECT_TRUE(near(c.Hint_Hand->position(), {389, 150}));
  t.take(c, {389, 150});
  EXPECT_EQ(c.Boxes_T140[1]->globalZOrder(), 3);
  const struct {
    Vec2 finger, box;
  } edges[] = {{{117, 500}, {120, 149}}, {{651, 147}, {645, 147}}, {{300, 144}, {300, 149}}};
  for (const auto& e : edges) {
    t.move(e.finger);
    EXPECT_TRUE(near(c.Boxes_T140[0]->position(), e.box) && near(c.Boxes_T140[1]->position(), e.box))
        << e.finger.x << ", " << e.finger.y;
  }
  uint64_t done = 0;
  for (int i = 0; i < 120 * 60 && c.Stage_T140 == 2; ++i) {
    const eng::Sprite* toy = lowestFalling(c.Toys_T140, 60);
    const int before = c.Done_Count;
    t.move({toy ? toy->position().x : 389.0f, 147});
    if (c.Done_Count > before) {
      done = t.now();
      EXPECT_EQ(c.Percent_Label->string(), std::to_string(static_cast<int>(c.Progress_Bar->percentage())) + "%");
    }
    if (c.Done_Count == 3 && before == 2) {
      t.lift({300, 600});
      EXPECT_EQ(c.Stage_T140, 2);
      EXPECT_EQ(c.Boxes_T140[1]->globalZOrder(), 0);
      t.press({600, 700});  // far from the box: the next move drags it all the same
      t.move({600, 700});
      EXPECT_TRUE(near(c.Boxes_T140[1]->position(), {600, 149}));
    }
  }
  EXPECT_EQ(c.Stage_T140, 3);
  EXPECT_EQ(c.Done_Count, 7);
  for (const eng::Sprite* toy : c.Toys_T140) EXPECT_FALSE(toy->isVisible());
  EXPECT_EQ(t.timesPlayedStartingWith("appreciation_sound_"), 7);
  return done;
}

// The flower chases the lowest falling fly until it catches one (it looks ill, and a warning plays), then the
// lowest falling bag; after each catch the flower shows the look the count gives it.
uint64_t Play_Flower(TugletPlaythrough& t, chores_Tuglet& c) {
  t.ready(c, true);
  t.take(c, {389, 250});
  t.move({40, 248});
  EXPECT_TRUE(near(c.Flower_T153->position(), {85, 248}));
  EXPECT_TRUE(near(c.Tool_Probe->position(), {85, 248}));  // within the band the probe stays at the finger
  t.move({389, 400});
  EXPECT_TRUE(near(c.Flower_T153->position(), {389, 249}));
  EXPECT_TRUE(near(c.Tool_Probe->position(), {389, 189}));
  int flies = 0;
  uint64_t done = 0;
  for (int i = 0; i < 120 * 60 && c.Stage_T153 == 2; ++i) {
    const eng::Sprite* target = flies == 0 ? lowestFalling(c.Flies_T153, 120) : lowestFalling(c.Fertiliser_Bags_T153, 120);
    int flying = 0;
    for (const eng::Sprite* fly : c.Flies_T153) flying += fly->isVisible();
    const int before = c.Done_Count;
    const int warned = t.timesPlayed("wrongcookie.mp3");
    t.move({target ? target->position().x : 389.0f, 400});
    int still = 0;
    for (const eng::Sprite* fly : c.Flies_T153) still += fly->isVisible();
    if (c.Done_Count > before) {
      done = t.now();
      EXPECT_EQ(c.Done_Count, before + 1);  // one bag a move
      EXPECT_EQ(c.Flower_T153->resourceName(), kit::numbered("Flower_%d_tg_153.png", std::min(c.Done_Count, 3)));
      EXPECT_EQ(c.Percent_Label->string(), std::to_string(25 * c.Done_Count) + "%");
    } else if (still < flying) {
      ++flies;
      EXPECT_EQ(still, flying - 1);
      EXPECT_EQ(t.timesPlayed("wrongcookie.mp3"), warned + 1);
      EXPECT_EQ(c.Flower_T153->resourceName(), kit::numbered("bad_Flower_%d_tg_153.png", std::max(c.Done_Count, 1)));
    }
  }
  EXPECT_EQ(c.Stage_T153, 3);
  EXPECT_GE(flies, 1);
  for (const eng::Sprite* item : c.Fertiliser_Bags_T153) EXPECT_FALSE(item->isVisible());
  for (const eng::Sprite* item : c.Flies_T153) EXPECT_FALSE(item->isVisible());
  return done;
}

}  // namespace tuglet_play
