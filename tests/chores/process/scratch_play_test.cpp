// The scratch chores played through by touch: the tool picked up and dragged over every checkpoint marker at one
// move a frame until the praise and the coin pop-up, then touches that change nothing; and the edges of the step
// (dots per unit of path, a marker counted once across a release).
#include <optional>
#include <string>

#include "chores/process/process_stages.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/label.h"
#include "game/globals.h"
#include "tests/chores/process/playthrough.h"

namespace {

using C = Chores_Process;
using eng::Sprite;
using eng::Vec2;
using namespace process_stage;

struct Scratch_Case {
  int chore;
  int waiting, held, done;
  int n;
  Sprite* (*tool)(C&);
  Sprite* (*marker)(C&, int k);
  Sprite* (*cover)(C&);
  eng::DrawNode* (*stencil)(C&);
  eng::ClippingNode* (*clip)(C&);
  Vec2 probe_offset;
  double share;
  bool reveals;
};

const Scratch_Case kCases[] = {
    {3, kWaitingP3, kHeldP3, kDoneP3, 25, [](C& c) { return c.Tool_P3; },
     [](C& c, int k) { return c.Checkpoint_Markers_P3[k]; }, [](C& c) { return c.Dirt_P3; },
     [](C& c) { return c.Scratch_Stencil_P3; }, [](C& c) { return c.Scratch_Clip_P3; }, {0, 90}, 4, false},
    {6, kWaitingP6, kHeldP6, kDoneP6, 20, [](C& c) { return c.Tool_P6; },
     [](C& c, int k) { return c.Checkpoint_Markers_P6[k]; }, [](C& c) { return c.Shirt_Cover_P6; },
     [](C& c) { return c.Scratch_Stencil_P6; }, [](C& c) { return c.Scratch_Clip_P6; }, {-170, 180},
     5, true},
    {10, kWaitingP10, kHeldP10, kDoneP10, 31, [](C& c) { return c.Tool_P10; },
     [](C& c, int k) { return c.Checkpoint_Markers_P10[k]; }, [](C& c) { return c.Ice_P10; },
     [](C& c) { return c.Scratch_Stencil_P10; }, [](C& c) { return c.Scratch_Clip_P10; }, {28, 68}, 3.22,
     false},
    {115, kWaitingP115, kHeldP115, kDoneP115, 25, [](C& c) { return c.Tool_P115; },
     [](C& c, int k) { return c.Checkpoint_Markers_P115[k]; }, [](C& c) { return c.Hair_P115; },
     [](C& c) { return c.Scratch_Stencil_P115; }, [](C& c) { return c.Scratch_Clip_P115; }, {-10, 170}, 4,
     true},
    {168, kWaitingP168, kHeldP168, kDoneP168, 31, [](C& c) { return c.Tool_P168; },
     [](C& c, int k) { return c.Checkpoint_Markers_P168[k]; }, [](C& c) { return c.Dirt_P168; },
     [](C& c) { return c.Scratch_Stencil_P168; }, [](C& c) { return c.Scratch_Clip_P168; }, {-8, 190}, 3.22,
     false},
    {170, kWaitingP170, kHeldP170, kDoneP170, 31, [](C& c) { return c.Tool_P170; },
     [](C& c, int k) { return c.Checkpoint_Markers_P170[k]; }, [](C& c) { return c.Dirt_P170; },
     [](C& c) { return c.Scratch_Stencil_P170; }, [](C& c) { return c.Scratch_Clip_P170; }, {-158, 80}, 3.22,
     false},
    {177, kWaitingP177, kHeldP177, kDoneP177, 49, [](C& c) { return c.Tool_P177; },
     [](C& c, int k) { return c.Checkpoint_Markers_P177[k]; }, [](C& c) { return c.Dirt_P177; },
     [](C& c) { return c.Scratch_Stencil_P177; }, [](C& c) { return c.Scratch_Clip_P177; }, {-127, 145},
     2.04, false},
    {180, kWaitingP180, kHeldP180, kDoneP180, 31, [](C& c) { return c.Tool_P180; },
     [](C& c, int k) { return c.Checkpoint_Markers_P180[k]; }, [](C& c) { return c.Dirt_P180; },
     [](C& c) { return c.Scratch_Stencil_P180; }, [](C& c) { return c.Scratch_Clip_P180; }, {-8, 130}, 3.22,
     false},
};

class ScratchPlayTest : public PlaythroughTest {};

}  // namespace

void Play_Scratch(PlaythroughTest& t, C& c, Played& played) {
  const Scratch_Case& row = rowFor(kCases, whichChores);
  ASSERT_TRUE(t.waitFor(c, row.waiting));
  t.press(row.tool(c)->position());
  ASSERT_EQ(c.Stage, row.held);

  // The finger goes to the point that puts the probe on each marker, in turn.
  for (int k = 1; k <= row.n && !played.completed; ++k) {
    Sprite* marker = row.marker(c, k);
    if (marker->opacity() != 255) continue;  // counted on the way to an earlier one
    // The label shows the bar's whole percent, the shares summed in double precision into the float bar.
    float bar = 0;
    for (int i = 0; i < c.Done_Count; ++i) bar = static_cast<float>(static_cast<double>(bar) + row.share);
    played.label_before = c.Percent_Label->text();
    EXPECT_EQ(played.label_before, std::to_string(static_cast<int>(bar)) + "%") << "marker " << k;
    t.move(nearestOnTheScreen(marker->position() - row.probe_offset));  // a finger stops at the edge
    EXPECT_EQ(marker->opacity(), 254) << "marker " << k;
    if (c.Stage == row.done) played.completed = t.frame();
  }
  played.label_done = c.Percent_Label->text();
  EXPECT_EQ(c.Done_Count, 0);
  for (int k = 1; k <= row.n; ++k) EXPECT_EQ(row.marker(c, k)->opacity(), 254) << "marker " << k;
  EXPECT_EQ(row.stencil(c)->rasterBounds().size.width, 0);  // the stencil is cleared
  if (row.chore == 170 || row.chore == 177) {
    EXPECT_FLOAT_EQ(c.Tool_Probe->scaleX(), 1);
  }
  if (row.reveals) {
    EXPECT_TRUE(row.cover(c)->isVisible());
    EXPECT_TRUE(row.clip(c)->isInverted());  // the whole picture shows
  } else {
    EXPECT_FALSE(row.cover(c)->isVisible());
  }
}

void After_Scratch(PlaythroughTest& t, C& c) {
  const Scratch_Case& row = rowFor(kCases, whichChores);
  EXPECT_EQ(c.Percent_Label->text(), "0%");
  const Vec2 gone = row.tool(c)->position();
  t.press(nearestOnTheScreen(gone));  // it has left the screen: the edge nearest to it
  t.move(row.marker(c, 1)->position() - row.probe_offset);
  t.lift(row.marker(c, 1)->position());
  t.frames(3 * 60);
  EXPECT_TRUE(near(row.tool(c)->position(), gone));
  EXPECT_EQ(c.Percent_Label->text(), "0%");
}

namespace {

TEST_F(ScratchPlayTest, DotsFollowThePathOnePerUnitOnlyOverTheCover) {
  C* c = open(3);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitFor(*c, kWaitingP3));
  press(c->Tool_P3->position());
  const Vec2 over = c->Dirt_P3->position() - Vec2(0, 90);
  move(over);
  // The clip node keeps its stencil as a bitmap; as a list the dots can be counted.
  c->Scratch_Stencil_P3->setRasterised(false);
  const size_t start = c->Scratch_Stencil_P3->shapeCount();
  move(over + Vec2(20, 0));
  EXPECT_EQ(c->Scratch_Stencil_P3->shapeCount() - start, 20u);
  move(over + Vec2(20, 37.5f));
  EXPECT_EQ(c->Scratch_Stencil_P3->shapeCount() - start, 58u);
  move(over + Vec2(20, 37.5f));  // no displacement: no dot
  EXPECT_EQ(c->Scratch_Stencil_P3->shapeCount() - start, 58u);
  EXPECT_TRUE(c->Tool_Particle_P3->isVisible());
}

TEST_F(ScratchPlayTest, AMarkerCountsOnceAcrossAReleaseAndRelaunch) {
  C* c = open(3);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitFor(*c, kWaitingP3));
  press(c->Tool_P3->position());
  const Vec2 aim = c->Checkpoint_Markers_P3[1]->position() - Vec2(0, 90);
  move(aim);
  const int counted = c->Done_Count;
  const std::string label = c->Percent_Label->text();
  ASSERT_GE(counted, 1);
  lift(aim);
  EXPECT_EQ(c->Stage, kWaitingP3);
  ASSERT_TRUE(waitFor(*c, kWaitingP3, 1));
  EXPECT_TRUE(near(c->Tool_P3->position(), {665, 120}));
  press(c->Tool_P3->position());
  move(aim + Vec2(1, 0));
  EXPECT_EQ(c->Done_Count, counted);
  EXPECT_EQ(c->Percent_Label->text(), label);
}

TEST_F(ScratchPlayTest, ReleaseStopsTheSoundAndSendsTheToolToItsFixedHome) {
  C* c = open(180);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitFor(*c, kWaitingP180));
  EXPECT_TRUE(near(c->Tool_P180->position(), {630, 140}));
  press(c->Tool_P180->position());
  const Vec2 over = c->Dirt_P180->position() - Vec2(-8, 130);
  move(over);
  move(over + Vec2(5, 0));
  EXPECT_EQ(timesPlayed("Towel_Rub_Quasp.mp3"), 1);
  EXPECT_NE(c->Rub_Sound_Id, eng::kInvalidAudioId);
  driver_.touchCancelled(0, over);  // a cancelled touch lets go like a lift
  driver_.advance();
  EXPECT_EQ(c->Stage, kWaitingP180);
  EXPECT_EQ(c->Rub_Sound_Id, eng::kInvalidAudioId);
  EXPECT_FALSE(c->Tool_Particle_P180->isVisible());
  ASSERT_TRUE(waitFor(*c, kWaitingP180, 1));
  EXPECT_TRUE(near(c->Tool_P180->position(), {630, 160}));
  press(c->Tool_P180->position());
  move(over);
  EXPECT_EQ(timesPlayed("Towel_Rub_Quasp.mp3"), 2);  // the throttle was stopped with the sound
}

TEST_F(ScratchPlayTest, OffTheCoverMarkersStillCountButNoDotIsDrawn) {
  C* c = open(10);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitFor(*c, kWaitingP10));
  press(c->Tool_P10->position());
  EXPECT_TRUE(c->Snowfall_P10->isVisible());
  c->Ice_P10->setVisible(false);
  c->Ice_P10->setPosition({-5000, -5000});  // the probe can no longer reach the cover
  c->Scratch_Stencil_P10->setRasterised(false);
  const Vec2 aim = c->Checkpoint_Markers_P10[1]->position() - Vec2(28, 68);
  move(aim);
  move(aim + Vec2(10, 0));
  EXPECT_GE(c->Done_Count, 1);
  EXPECT_EQ(c->Checkpoint_Markers_P10[1]->opacity(), 254);
  EXPECT_EQ(c->Scratch_Stencil_P10->shapeCount(), 0u);
  EXPECT_FALSE(c->Tool_Particle_P10->isVisible());
  EXPECT_EQ(timesPlayed("Towel_Rub_Quasp.mp3"), 0);
  lift(aim);
  EXPECT_FALSE(c->Snowfall_P10->isVisible());
}

}  // namespace
