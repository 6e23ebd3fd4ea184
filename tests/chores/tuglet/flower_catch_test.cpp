// The falling-item catchers at their edges. The flower of chore 153 catches one bag a move: when the probe comes down on a bag and a fly, or on two bags, in
// one move, only one bag is caught, and what else was under it stays to be caught later.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "tests/chores/tuglet/tuglet_fixture.h"

namespace {

using eng::Rect;
using eng::Sprite;
using eng::Vec2;

// The shown items among `items` whose boxes meet `probe`.
int under(std::span<Sprite* const> items, const Rect& probe) {
  int n = 0;
  for (const Sprite* item : items) n += item->isVisible() && probe.intersectsRect(item->boundingBox());
  return n;
}
int shown(std::span<Sprite* const> items) {
  int n = 0;
  for (const Sprite* item : items) n += item->isVisible();
  return n;
}

class FlowerCatchTest : public TugletTest {};

TEST_F(FlowerCatchTest, AMoveOverSeveralItemsCatchesOneBagOnly) {
  chores_Tuglet* scene = open(153);
  ASSERT_NE(scene, nullptr);
  chores_Tuglet& c = *scene;
  ASSERT_TRUE(waitForStage(c, 1));
  press({389, 250});
  ASSERT_EQ(c.Stage(), 2);
  // Off the band the flower rests at 249 and the probe 60 below it, wherever the finger is along the edge.
  move({389, 400});
  const Rect at389 = c.Tool_Probe->boundingBox();
  const auto probeAt = [&](float x) {
    Rect r = at389;
    r.origin.x += x - 389;
    return r;
  };

  struct Wanted {
    const char* name;
    int bags, flies;
  };
  for (const Wanted& w : {Wanted{"a bag and a fly", 1, 1}, Wanted{"two bags", 2, 0}}) {
    SCOPED_TRACE(w.name);
    // No move while waiting, so nothing is caught until the items line up under one place of the probe.
    float x = -1;
    for (int f = 0; f < 30 * 60 * 60 && x < 0; ++f) {
      frames(1);
      for (const Sprite* bag : c.Fertiliser_Bags_T153) {
        const float at = std::clamp(bag->position().x, 85.0f, 685.0f);
        if (x < 0 && bag->isVisible() && under(c.Fertiliser_Bags_T153, probeAt(at)) >= w.bags &&
            under(c.Flies_T153, probeAt(at)) >= w.flies)
          x = at;
      }
    }
    ASSERT_GE(x, 0) << "the items never lined up";
    const int done = c.Done_Count, bags = shown(c.Fertiliser_Bags_T153), flies = shown(c.Flies_T153);
    const int warned = timesPlayed("wrongcookie.mp3");
    move({x, 400});
    EXPECT_EQ(c.Done_Count, done + 1);
    EXPECT_EQ(shown(c.Fertiliser_Bags_T153), bags - 1);
    EXPECT_EQ(shown(c.Flies_T153), flies) << "a bag caught spares the flies";
    EXPECT_EQ(timesPlayed("wrongcookie.mp3"), warned);
  }
}

// The catchers of chores 140 and 153 at the edges of their strip: a finger just past a side puts the catcher a
// little inside it, one on the side leaves it there; a finger within the height band (both ends in) keeps its
// height, one just outside puts the catcher at its resting height.
struct Edge_Case {
  int chore;
  Vec2 take;
  float left, set_left, right, set_right;  // the sides, and where a finger past them puts the catcher
  float low, high, rest;                   // the height band
  Sprite* (*catcher)(const chores_Tuglet&);
};

void PrintTo(const Edge_Case& e, std::ostream* out) { *out << "chore " << e.chore; }

class CatcherEdgeTest : public TugletTest, public testing::WithParamInterface<Edge_Case> {};

TEST_P(CatcherEdgeTest, TheCatcherStaysInItsStripAtEachEdge) {
  const Edge_Case& e = GetParam();
  chores_Tuglet* scene = open(e.chore);
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(waitForStage(*scene, 1));
  press(e.take);
  ASSERT_EQ(scene->Stage(), 2);
  const float mid = e.take.x;
  const struct {
    Vec2 finger, catcher;
  } points[] = {
      {{e.left - 1, e.low}, {e.set_left, e.low}},     {{e.left, e.high}, {e.left, e.high}},
      {{e.right, e.low}, {e.right, e.low}},           {{e.right + 1, e.high}, {e.set_right, e.high}},
      {{mid, e.high + 1}, {mid, e.rest}},             {{mid, e.low - 1}, {mid, e.rest}},
  };
  for (const auto& p : points) {
    move(p.finger);
    EXPECT_TRUE(near(e.catcher(*scene)->position(), p.catcher, 0.01f))
        << "finger " << p.finger.x << ", " << p.finger.y << ": catcher at " << e.catcher(*scene)->position().x
        << ", " << e.catcher(*scene)->position().y;
  }
}

const Edge_Case kEdges[] = {
    {140, {389, 150}, 118, 120, 650, 645, 145, 150, 149, [](const chores_Tuglet& c) { return c.Boxes_T140[1]; }},
    {153, {389, 250}, 82, 85, 690, 685, 245, 250, 249, [](const chores_Tuglet& c) { return c.Flower_T153; }},
};

INSTANTIATE_TEST_SUITE_P(Catchers, CatcherEdgeTest, testing::ValuesIn(kEdges),
                         [](const testing::TestParamInfo<Edge_Case>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

}  // namespace
