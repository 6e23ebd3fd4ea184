// The rub family's row and move step on a small fixture scene: the tool and probe follow the finger, the row's
// and the frame's hooks run in the order the scenes rely on, and a chore that completes inside a move stops the
// rest of that move.
#include <span>
#include <string>
#include <vector>

#include "chores/kit/rub_row.h"
#include "tests/chores/kit/kit_fixture.h"

namespace {

using eng::Sprite;
using eng::Vec2;

// A scene of one tool, its probe and three targets, recording what the hooks did.
struct Rub_Scene {
  Sprite* Tool = nullptr;
  Sprite* Probe = nullptr;
  Sprite* Spots[4] = {};  // from 1
  bool Flipped = false;
  std::vector<std::string> Log;
};

using Targets = std::span<Sprite* const>;
Targets spotsOf(const Rub_Scene& s) { return Targets(s.Spots + 1, 3); }

class KitRubRowTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    scene_.Tool = sprite({600, 100});
    scene_.Probe = sprite({600, 100});
    scene_.Spots[1] = sprite({100, 100});
    scene_.Spots[2] = sprite({100, 100});
    scene_.Spots[3] = sprite({400, 400});
  }

  // A frame whose hit is the probe over the target, logging the family's side of each hook.
  kit::Rub_Frame frame(Vec2 touch) {
    return {.touch = touch,
            .hit = [this](const Sprite* t, int) {
              return scene_.Probe->boundingBox().intersectsRect(t->boundingBox());
            },
            .touched = [this](int k) { scene_.Log.push_back("frame touched " + std::to_string(k)); },
            .progress = [this](double share) { bar_ += share; },
            .finished = [this](int k) { scene_.Log.push_back("frame finished " + std::to_string(k)); }};
  }

  Rub_Scene scene_;
  double bar_ = 0;
};

TEST_F(KitRubRowTest, TheToolAndProbeFollowTheFingerAtTheRowsOffsets) {
  struct Case {
    const char* name;
    bool flipped;
    Vec2 probe_at;
  };
  const kit::Rub_Row<Rub_Scene> row{
      .tool = &Rub_Scene::Tool, .tool_offset = {0, 50}, .probe = &Rub_Scene::Probe, .probe_offset = {-10, 20},
      .targets = spotsOf,
      .probe_at = [](const Rub_Scene& s) { return s.Flipped ? Vec2{10, 20} : Vec2{-10, 20}; }};
  for (const Case& c : {Case{"as placed", false, {290, 320}}, Case{"mirrored", true, {310, 320}}}) {
    scene_.Flipped = c.flipped;
    int counter = 0;
    kit::rubMove(scene_, row, frame({300, 300}), counter);
    EXPECT_EQ(scene_.Tool->position(), (Vec2{300, 350})) << c.name;
    EXPECT_EQ(scene_.Probe->position(), c.probe_at) << c.name;
  }
  // A scene whose chore row names the tool hands it in the frame.
  const kit::Rub_Row<Rub_Scene> untooled{.tool_offset = {5, 0}, .targets = spotsOf};
  kit::Rub_Frame f = frame({200, 200});
  f.tool = scene_.Tool;
  int counter = 0;
  kit::rubMove(scene_, untooled, f, counter);
  EXPECT_EQ(scene_.Tool->position(), (Vec2{205, 200}));
}

TEST_F(KitRubRowTest, TheRowsHooksRunBesideTheFramesInOrder) {
  scene_.Spots[2]->setOpacity(16);  // one step from done
  const kit::Rub_Row<Rub_Scene> row{
      .tool = &Rub_Scene::Tool, .probe = &Rub_Scene::Probe, .targets = spotsOf, .share = 0.5,
      .tested = [](Rub_Scene& s, const Sprite*, bool hit) { s.Log.push_back(hit ? "tested hit" : "tested miss"); },
      .touched = [](Rub_Scene& s, int k) { s.Log.push_back("row touched " + std::to_string(k)); },
      .stepped = [](Rub_Scene& s, int k) { s.Log.push_back("row stepped " + std::to_string(k)); },
      .finished = [](Rub_Scene& s, int k) { s.Log.push_back("row finished " + std::to_string(k)); }};
  int counter = 0;
  const kit::Rub_Result r = kit::rubMove(scene_, row, frame({100, 100}), counter);
  EXPECT_TRUE(r.hit_any);
  EXPECT_EQ(r.finished, 1);
  EXPECT_DOUBLE_EQ(bar_, 1.0);
  EXPECT_EQ(scene_.Spots[1]->opacity(), 254);
  EXPECT_EQ(scene_.Spots[2]->opacity(), 0);
  EXPECT_EQ(scene_.Spots[3]->opacity(), 255);
  // The row's own hit comes before the family's; the family counts a finished target before the row reacts.
  const std::vector<std::string> expected{
      "tested hit",      "row touched 1",  "frame touched 1", "row stepped 1",    "tested hit",
      "row touched 2",   "frame touched 2", "row stepped 2",  "frame finished 2", "row finished 2",
      "tested miss"};
  EXPECT_EQ(scene_.Log, expected);
}

TEST_F(KitRubRowTest, AChoreCompletedWithinAMoveStepsNoFurtherTarget) {
  const kit::Rub_Row<Rub_Scene> row{.tool = &Rub_Scene::Tool, .probe = &Rub_Scene::Probe, .targets = spotsOf,
                                    .share = 100};
  bool complete = false;
  kit::Rub_Frame f = frame({100, 100});
  f.working = [&] { return !complete; };
  f.stepped = [&](Sprite*, int) { complete = bar_ > 99; };
  int counter = 0;
  kit::rubMove(scene_, row, f, counter);  // spot 1's step fills the bar: spot 2, under it too, stays
  EXPECT_TRUE(complete);
  EXPECT_EQ(scene_.Spots[1]->opacity(), 254);
  EXPECT_EQ(scene_.Spots[2]->opacity(), 255);
  EXPECT_EQ(scene_.Log, (std::vector<std::string>{"frame touched 1"}));
}

// A count-only row (a plant that grows by its steps): each hit steps with its share, the target keeps its opacity
// and never finishes, however many moves it takes.
TEST_F(KitRubRowTest, ACountOnlyRowStepsEveryHitAndNeverFinishes) {
  int steps = 0;
  const kit::Rub_Row<Rub_Scene> row{.tool = &Rub_Scene::Tool, .probe = &Rub_Scene::Probe, .targets = spotsOf,
                                    .fade = kit::kCountOnly, .share = 0.3};
  kit::Rub_Frame f = frame({400, 400});
  f.stepped = [&](Sprite*, int) { ++steps; };
  int counter = 0;
  for (int move = 0; move < 300; ++move) EXPECT_EQ(kit::rubMove(scene_, row, f, counter).finished, 0);
  EXPECT_EQ(steps, 300);
  EXPECT_NEAR(bar_, 90, 1e-6);
  EXPECT_EQ(scene_.Spots[3]->opacity(), 255);
}

}  // namespace
