// The scratch family's move step on a small fixture scene: the probe follows the touch, the stroke and the
// particle only over the cover, each marker counted once with its share, and the completion once, at the last.
#include <vector>

#include "chores/kit/opacity_states.h"
#include "chores/kit/scratch_row.h"
#include "engine/scene/particle_system.h"
#include "tests/chores/kit/kit_fixture.h"

namespace {

using eng::Sprite;
using eng::Vec2;

// A scene with one scratch chore's members, as a chore scene keeps them.
struct Scratch_Fixture : eng::Layer {
  Sprite* Cover = nullptr;
  eng::DrawNode* Stencil = nullptr;
  eng::ParticleSystem* Dust = nullptr;
  Sprite* Markers[3] = {};
};

using F = Scratch_Fixture;

constexpr kit::Scratch_Row<F> kRow{.cover = &F::Cover,
                                   .stencil = &F::Stencil,
                                   .particle = &F::Dust,
                                   .markers = [](const F& f) { return kit::Scratch_Markers(f.Markers); },
                                   .probe_offset = {0, 100},
                                   .dot_offset = {0, 100},
                                   .dot_size = 40,
                                   .share = 2.5};

class KitScratchRowTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    scene_f = eng::createAutoreleased<F>();
    layer_->addChild(scene_f);
    scene_f->Cover = add({300, 300});
    scene_f->Stencil = eng::DrawNode::create();
    scene_f->addChild(scene_f->Stencil);
    scene_f->Dust = eng::ParticleSystem::create("DRWSteamParticle_2.plist");
    scene_f->addChild(scene_f->Dust);
    // Two markers on the cover, one far from it.
    scene_f->Markers[0] = add({300, 300});
    scene_f->Markers[1] = add({304, 300});
    scene_f->Markers[2] = add({600, 900});
    probe = add({0, 0});
  }

  Sprite* add(Vec2 at) {
    Sprite* s = Sprite::create("CloseSelected.png");
    s->setPosition(at);
    scene_f->addChild(s);
    return s;
  }

  // One move of the finger from `from` to `to`.
  bool move(Vec2 from, Vec2 to) {
    return kit::scratchMove(*scene_f, kRow,
                            {.touch = to, .previous = from, .current = to, .probe = probe, .done = done,
                             .contact = [this] { ++contacts; },
                             .progress = [this](double share) { added.push_back(share); },
                             .complete = [this] { ++completions; }});
  }

  F* scene_f = nullptr;
  Sprite* probe = nullptr;
  int done = 0, contacts = 0, completions = 0;
  std::vector<double> added;
};

TEST_F(KitScratchRowTest, StrokeAndParticleOnlyWhileTheProbeIsOverTheCover) {
  scene_f->Dust->setVisible(true);
  EXPECT_FALSE(move({100, 700}, {110, 700}));
  EXPECT_EQ(probe->position(), Vec2(110, 800));
  EXPECT_FALSE(scene_f->Dust->isVisible());
  EXPECT_EQ(scene_f->Stencil->shapeCount(), 0u);
  EXPECT_EQ(contacts, 0);

  // Over the cover (the probe sits 100 above the finger): one dot per unit of travel, the hook before them.
  move({290, 200}, {296, 208});
  EXPECT_TRUE(scene_f->Dust->isVisible());
  EXPECT_EQ(scene_f->Stencil->shapeCount(), 10u);
  EXPECT_EQ(contacts, 1);
}

TEST_F(KitScratchRowTest, EachMarkerCountsOnceAndTheLastCompletesOnce) {
  move({300, 190}, {300, 200});
  EXPECT_EQ(done, 2);
  EXPECT_EQ(added, (std::vector{2.5, 2.5}));
  EXPECT_TRUE(kit::hasMark(scene_f->Markers[0], kit::Mark::Taken));
  EXPECT_EQ(completions, 0);
  move({300, 200}, {300, 190});  // the same markers again: nothing more
  EXPECT_EQ(done, 2);

  EXPECT_TRUE(move({600, 790}, {600, 800}));
  EXPECT_EQ(done, 3);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(move({600, 800}, {600, 790}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(added.size(), 3u);
}

// Rows that gate the count on the cover and stamp one dot at the tip, in the row's colour; with no cover the whole
// screen is the work area.
TEST_F(KitScratchRowTest, TipRowsCountOnlyOverTheCoverAndDrawOneDotAMove) {
  kit::Scratch_Row<F> row = kRow;
  row.count_off_cover = false;
  row.at_tip = true;
  row.colour = {1, 0.5f, 0, 1};
  scene_f->Markers[2]->setPosition({100, 800});  // off the cover
  const auto moveWith = [&](const kit::Scratch_Row<F>& r, Vec2 from, Vec2 to) {
    return kit::scratchMove(*scene_f, r,
                            {.touch = to, .previous = from, .current = to, .probe = probe, .done = done,
                             .finished = [this] { return done > 2; }, .complete = [this] { ++completions; }});
  };
  moveWith(row, {100, 690}, {100, 700});
  EXPECT_EQ(done, 0) << "a marker off the cover stays uncounted";
  EXPECT_EQ(scene_f->Stencil->shapeCount(), 0u);
  moveWith(row, {300, 190}, {300, 200});
  EXPECT_EQ(done, 2);
  EXPECT_EQ(scene_f->Stencil->shapeCount(), 1u);
  moveWith(row, {300, 200}, {300, 200});  // no travel: no dot
  EXPECT_EQ(scene_f->Stencil->shapeCount(), 1u);

  row.cover = nullptr;
  moveWith(row, {100, 690}, {100, 700});
  EXPECT_EQ(done, 3);
  EXPECT_EQ(scene_f->Stencil->shapeCount(), 2u);
  EXPECT_EQ(completions, 1) << "the row's own test, beside the step";
}

// Markers that count by their scale: each once, left at the taken scale, and the hook sees the marker counted.
TEST_F(KitScratchRowTest, ScaledMarkersCountOnceAndKeepTheTakenScale) {
  kit::Scratch_Row<F> row = kRow;
  row.taken_scale = 0.9f;
  std::vector<Sprite*> seen;
  const auto moveWith = [&](Vec2 from, Vec2 to) {
    return kit::scratchMove(*scene_f, row,
                            {.touch = to, .previous = from, .current = to, .probe = probe, .done = done,
                             .marker = [&](Sprite* m) { seen.push_back(m); }, .complete = [this] { ++completions; }});
  };
  moveWith({300, 190}, {300, 200});
  moveWith({300, 200}, {300, 190});
  EXPECT_EQ(done, 2);
  EXPECT_EQ(seen, (std::vector{scene_f->Markers[0], scene_f->Markers[1]}));
  EXPECT_FLOAT_EQ(scene_f->Markers[0]->scale(), 0.9f);
  EXPECT_TRUE(moveWith({600, 790}, {600, 800}));
  EXPECT_EQ(completions, 1);
}

// Spots that grow in: a marker at scale 0 counts once (its box is its point) and stays at the taken scale; one
// already grown does not count.
TEST_F(KitScratchRowTest, GrowingSpotsCountFromTheirFreshScale) {
  kit::Scratch_Row<F> row = kRow;
  row.taken_scale = 1;
  row.fresh_scale = 0;
  for (Sprite* m : scene_f->Markers) m->setScale(0);
  scene_f->Markers[1]->setScale(1);
  const auto moveWith = [&](Vec2 from, Vec2 to) {
    return kit::scratchMove(*scene_f, row,
                            {.touch = to, .previous = from, .current = to, .probe = probe, .done = done,
                             .complete = [this] { ++completions; }});
  };
  moveWith({300, 190}, {300, 200});
  moveWith({300, 200}, {300, 190});
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(scene_f->Markers[0]->scale(), 1);
  EXPECT_FALSE(moveWith({600, 790}, {600, 800}));
  EXPECT_EQ(done, 2);
  EXPECT_EQ(completions, 0);
}

// A stencil that moves with the view under touch points that already carry the view's shift: its row draws the
// dots at the move's points as they stand; any other row carries them into the moved stencil's space.
TEST_F(KitScratchRowTest, StencilSpaceRowsDrawTheirDotsUncarried) {
  for (const bool in_place : {true, false}) {
    SCOPED_TRACE(in_place);
    scene_f->Stencil->clear();
    scene_f->Stencil->setRasterised(true);
    scene_f->Stencil->setPosition({400, 0});
    kit::Scratch_Row<F> row = kRow;
    row.in_stencil_space = in_place;
    row.dot = kit::Dot_Shape::Square;
    kit::scratchMove(*scene_f, row, {.touch = {300, 201}, .previous = {300, 200}, .current = {300, 201},
                                     .probe = probe, .done = done});
    const eng::Rect painted = scene_f->Stencil->rasterBounds();
    EXPECT_EQ(painted.containsPoint({300, 301}), in_place);
    EXPECT_EQ(painted.containsPoint({-100, 301}), !in_place);
  }
}

// A brush that works along its stroke: the probe visits every point of the move, so markers the stroke passes
// count though the finger ends beyond them; the ends are in world space (the scene here sits 100 to the right),
// and once the limit is reached the rest of the stroke paints but counts nothing.
TEST_F(KitScratchRowTest, AlongTheStrokeEveryPointPaintsAndCountsUntilTheLimit) {
  scene_f->setPosition({100, 0});
  scene_f->Markers[2]->setPosition({300, 250});
  kit::Scratch_Row<F> row = kRow;
  row.probe_offset = row.dot_offset = {};
  row.limit = 2;
  const auto stroke = [&](Vec2 from, Vec2 to) {
    const kit::Scratch_Nodes nodes{*scene_f, {}, scene_f->Stencil, nullptr, kit::Scratch_Markers(scene_f->Markers)};
    return kit::scratchAlong(nodes, kit::valuesOf(row),
                             {.touch = to, .previous = from, .current = to, .probe = probe, .done = done,
                              .progress = [this](double share) { added.push_back(share); },
                              .complete = [this] { ++completions; }});
  };
  // The walk runs from the current point back: the two markers at 300 count, the one at 250 comes after the limit.
  EXPECT_TRUE(stroke({400, 200}, {400, 600}));
  EXPECT_EQ(done, 2);
  EXPECT_EQ(added, (std::vector{2.5, 2.5}));
  EXPECT_TRUE(kit::hasMark(scene_f->Markers[2], kit::Mark::Fresh));
  EXPECT_EQ(scene_f->Stencil->shapeCount(), 400u);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(probe->position().x, 300, 0.01f);
  EXPECT_NEAR(probe->position().y, 201, 0.01f);

  // A stroke of no length does nothing; with no limit reached a passed marker counts and nothing completes.
  row.limit = 4;
  EXPECT_FALSE(stroke({400, 240}, {400, 240}));
  EXPECT_EQ(scene_f->Stencil->shapeCount(), 400u);
  EXPECT_FALSE(stroke({400, 200}, {400, 300}));
  EXPECT_EQ(done, 3);
  EXPECT_EQ(completions, 1);
}

}  // namespace
