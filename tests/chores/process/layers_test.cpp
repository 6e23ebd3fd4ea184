// What init builds for the chores' layers, family by family: counts, start states the play reads (opacities,
// scales, percentages, visibility), what runs from the start and the drawing order that matters.
#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <utility>

#include "chores/process/process_layouts.h"
#include "tests/chores/process/process_fixture.h"

namespace {

using C = Chores_Process;
using eng::Node;
using eng::Vec2;

// The place of `node` among its parent's children in drawing order.
long drawRank(const Node* node) {
  // A higher index means the node is drawn later, over its siblings. Ranks can be compared only
  // between nodes with the same parent, and a node without a parent cannot be ranked because the
  // parent is dereferenced.
  const std::vector<Node*> order = node->parent()->sortedChildren();
  return std::find(order.begin(), order.end(), node) - order.begin();
}

using LayersTest = ProcessTest;

// The scene is opened with 0, a number that has no row in the openers' table, so the values read
// here come from building the scene and not from a chore's opening. Several tests below rely on
// the same trick.
TEST_F(LayersTest, ScratchMarkersStandInvisibleOnTheirPointsAndTheClipsStartEmpty) {
  // One row per chore with a scratch clip. The marker span covers the whole member array,
  // including its empty slot 0, and `particle` is null for a chore that has no such emitter to
  // check.
  struct Scratch {
    int chore;
    std::span<eng::Sprite* const> markers;
    Vec2 first, last;
    eng::ClippingNode* clip;
    eng::ParticleSystem* particle;
    int particle_z;
  };
  Chores_Process* s = open(0);
  const Scratch chores[] = {
      {3, s->Checkpoint_Markers_P3, {35, 753}, {248, 518}, s->Scratch_Clip_P3, s->Tool_Particle_P3, -1},
      {6, s->Checkpoint_Markers_P6, {174, 564}, {407, 629}, s->Scratch_Clip_P6, s->Tool_Particle_P6, 0},
      {10, s->Checkpoint_Markers_P10, {151, 896}, {654, 101}, s->Scratch_Clip_P10, s->Tool_Particle_P10, 0},
      {115, s->Checkpoint_Markers_P115, {163, 180}, {147, 314}, s->Scratch_Clip_P115, s->Tool_Particle_P115, 0},
      {168, s->Checkpoint_Markers_P168, {181, 670}, {344, 623}, s->Scratch_Clip_P168, nullptr, 0},
      {170, s->Checkpoint_Markers_P170, {94, 450}, {543, 359}, s->Scratch_Clip_P170, s->Tool_Particle_P170, 0},
      {177, s->Checkpoint_Markers_P177, {217, 727}, {354, 651}, s->Scratch_Clip_P177, s->Tool_Particle_P177, -1},
      {180, s->Checkpoint_Markers_P180, {164, 844}, {312, 715}, s->Scratch_Clip_P180, s->Tool_Particle_P180, -1},
  };
  // Numbers of real markers, in the same order as the rows above. Slot 0 comes on top of them:
  // chore 3 has 25 markers, so its array holds 26 entries, with the last one at index 25.
  const size_t counts[] = {25, 20, 31, 25, 31, 31, 49, 31};
  for (size_t i = 0; i < std::size(chores); ++i) {
    const Scratch& c = chores[i];
    SCOPED_TRACE("chore " + std::to_string(c.chore));
    // A wrong size ends the test here, because the loop and the first and last positions below
    // index into the array.
    ASSERT_EQ(c.markers.size(), counts[i] + 1);
    EXPECT_EQ(c.markers[0], nullptr);
    for (size_t k = 1; k < c.markers.size(); ++k) {
      const eng::Sprite* m = c.markers[k];
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->picture(), "CloseNormal.png");
      // The markers are hidden by the visibility flag alone while their opacity stays full, so the
      // two states must be checked separately. They hang on the scene and not on a chore layer,
      // which means that a layer scaled to 0 would not hide them.
      EXPECT_FALSE(m->isVisible());
      EXPECT_EQ(m->opacity(), 255);
      EXPECT_EQ(m->parent(), s);
    }
    EXPECT_EQ(c.markers[1]->position(), c.first);
    EXPECT_EQ(c.markers.back()->position(), c.last);
    // No clip is inverted yet, not even those of the erasing chores. Inversion belongs to the
    // opening of a chore and is checked in the openers' tests.
    EXPECT_FALSE(c.clip->isInverted());
    EXPECT_EQ(c.clip->children().size(), 1u);
    if (c.particle) {
      EXPECT_FALSE(c.particle->isVisible());
      EXPECT_EQ(c.particle->localZOrder(), c.particle_z);
    }
  }
  // Chores 3 and 6 lay their markers before the clip, the others after it; chore 10's snowfall comes last.
  EXPECT_LT(drawRank(s->Checkpoint_Markers_P3[25]), drawRank(s->Scratch_Clip_P3));
  // One marker stands for the whole row: the last one where the markers should lie below the clip,
  // the first one where they should lie above it. This holds as long as markers are added in index
  // order.
  EXPECT_GT(drawRank(s->Checkpoint_Markers_P177[1]), drawRank(s->Scratch_Clip_P177));
  EXPECT_LT(drawRank(s->Checkpoint_Markers_P10[31]), drawRank(s->Snowfall_P10));
  EXPECT_LT(drawRank(s->Snowfall_P10), drawRank(s->Tool_P10));
  EXPECT_FALSE(s->Snowfall_P10->isVisible());
  EXPECT_EQ(s->Tool_P170->anchorPoint(), Vec2(0.1f, 0.9f));
}

TEST_F(LayersTest, ItemsStartFreeWithTheirTargetsAndSparklesInPlace) {
  Chores_Process* s = open(0);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(s->Toys_P1[k]->position(), Toy_Home_P1[k]);
    EXPECT_EQ(s->Toys_P1[k]->opacity(), 255);
    // Each shadow must come before its own toy in drawing order, or it would be painted over the
    // toy it belongs to.
    EXPECT_LT(drawRank(s->Toy_Shadows_P1[k]), drawRank(s->Toys_P1[k]));
    EXPECT_EQ(s->Toy_Sparkles_P1[k]->localZOrder(), 10);
    EXPECT_FALSE(s->Toy_Sparkles_P1[k]->isVisible());
    EXPECT_FLOAT_EQ(s->Toy_Sparkles_P1[k]->scale(), 1.1f);
  }
  EXPECT_EQ(s->Toy_Box_Front_P1->localZOrder(), 2);
  // The box front has to cover the toys, so that a toy put into the box appears to be inside it.
  // The last toy is compared because it is the one added latest.
  EXPECT_LT(drawRank(s->Toys_P1[6]), drawRank(s->Toy_Box_Front_P1));
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(s->Keys_P2[k]->picture(), "Key_" + std::to_string(k) + "_P02_QJ.png");
  // Chore 7: the turning nuts hide behind the wheel; the loose ones are the targets.
  for (int k = 1; k <= 5; ++k) {
    EXPECT_FALSE(s->Nut_Bolts_P7[k]->isVisible());
    EXPECT_LT(drawRank(s->Nut_Bolts_P7[k]), drawRank(s->Wheel_P7));
    EXPECT_EQ(s->Nut_Bolts_2_P7[k]->opacity(), 255);
  }
  EXPECT_EQ(s->Tool_P7->anchorPoint(), Vec2(0.12f, 0.87f));
  // The tea is hidden by a scale of 0, not by visibility or opacity, so whatever shows a cup has
  // to raise its scale.
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(s->Tea_Cups_P8[k]->scale(), 0);
  EXPECT_EQ(s->Tool_Particle_P8->parent(), s->Tool_P8);
  EXPECT_FLOAT_EQ(s->Tool_Particle_P8->rotation(), 70);
  EXPECT_EQ(s->Tool_Particle_P8->positionType(), eng::ParticlePositionType::Grouped);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(s->Cards_P9[k]->percentage(), 100);
    EXPECT_EQ(s->Cards_P9[k]->barChangeRate(), Vec2(0, 1));
  }
  for (int k = 1; k <= 10; ++k) {
    // The ten items fall into two groups of five by tag: 1 to 5 carry tag 1, 6 to 10 carry tag 2.
    // Their in-use pictures are parked at (10000, 10000), far off the screen, while each sparkle
    // already waits on its item's thumb.
    EXPECT_EQ(s->Item_Uses_P111[k]->tag(), k <= 5 ? 1 : 2);
    EXPECT_EQ(s->Item_Uses_P111[k]->position(), Vec2(10000, 10000));
    EXPECT_EQ(s->Item_Sparkles_P111[k]->position(), s->Item_Thumbs_P111[k]->position());
  }
  for (int k = 1; k <= 11; ++k) EXPECT_FLOAT_EQ(s->Garbage_Sparkles_P113[k]->scale(), 0.7f);
}

TEST_F(LayersTest, RubFadeTargetsStartAtTheOpacitiesTheirPlayReads) {
  Chores_Process* s = open(0);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(s->Dirts_P106[k]->opacity(), 255);
    // Chore 107 starts at 254, one below full, while chores 106 and 112 start at 255. The exact
    // number matters because opacity serves as play state here, so rounding these to the same
    // value would change what the play reads.
    EXPECT_EQ(s->Dirts_P107[k]->opacity(), 254);
    // These start at 0 because they appear during the play, where the dirt of the neighbouring
    // chores starts opaque.
    EXPECT_EQ(s->Ro_Parts_P109[k]->opacity(), 0);
    EXPECT_EQ(s->Dirts_P112[k]->opacity(), 255);
  }
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(s->Hairs_P114[k]->opacity(), 255);
  EXPECT_EQ(s->Chilli_Powder_P118->opacity(), 0);
  EXPECT_EQ(s->Tool_Dirt_P107->opacity(), 0);
  // As a child of the tool, the dirt follows every move of it without being positioned separately.
  EXPECT_EQ(s->Tool_Dirt_P107->parent(), s->Tool_P107);
  EXPECT_TRUE(s->Tool_P109->isFlippedX());
  EXPECT_FLOAT_EQ(s->Tool_Particle_P105->scaleY(), 1.6f);
  EXPECT_EQ(s->Tool_Use_P176->position(), Vec2(10000, 10000));
  EXPECT_EQ(s->Tool_Particle_P176->positionType(), eng::ParticlePositionType::Free);
  EXPECT_EQ(s->Tool_Particle_P181->positionType(), eng::ParticlePositionType::Grouped);
  // These emitters are hidden but have no end time, so they cannot run out while they wait for
  // their chore.
  for (eng::ParticleSystem* p : {s->Tool_Particle_P5, s->Tool_Particle_P114, s->Tool_Particle_P119}) {
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->duration(), eng::ParticleSystem::kDurationInfinite);
  }
  // Each cloth is followed by its drip, which drips from the start.
  for (int k = 1; k <= 10; ++k) {
    // The exact difference of 1 demands that nothing is drawn between a cloth and its drip: cloth
    // 1, drip 1, cloth 2, drip 2 and so on.
    EXPECT_EQ(drawRank(s->Cloth_Drips_P181[k]), drawRank(s->Cloths_P181[k]) + 1);
    EXPECT_TRUE(s->Cloth_Drips_P181[k]->isVisible());
  }
}

// Chore 3 is opened on purpose: the bowl belongs to chore 119, and its animations must run even
// when another chore is the one on screen.
TEST_F(LayersTest, FishBowlLivesFromTheStartWhicheverChoreIsOpen) {
  Chores_Process* s = open(3);
  EXPECT_EQ(s->Water_P119->numberOfRunningActions(), 1);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(s->Plants_P119[k]->numberOfRunningActions(), 1);
  EXPECT_EQ(s->Fish_P119->numberOfRunningActions(), 2);  // swimming and its frames
  at(1.0);
  EXPECT_FLOAT_EQ(s->Water_P119->rotation(), -1);
  EXPECT_FLOAT_EQ(s->Plants_P119[1]->rotation(), -3);
  // Times are counted from the opening. The loop lasts 1.4 s, so 1.45 s is 0.05 s into the first
  // frame again. Sampling in the middle of a frame keeps the check away from the instant the
  // picture changes.
  at(1.45);  // 14 frames of 0.1 s: the loop has begun again
  EXPECT_EQ(s->Fish_P119->picture(), "Fish_1_p94.png");
  at(2.0);
  EXPECT_TRUE(near(s->Fish_P119->position(), Vec2(400, 410)));
  // 2.05 s less one loop of 1.4 s leaves 0.65 s, which falls in the seventh frame.
  at(2.05);
  EXPECT_EQ(s->Fish_P119->picture(), "Fish_7_p94.png");
}

TEST_F(LayersTest, BubblesLieTransparentOnAMoundAndWobbleOutOfStep) {
  Chores_Process* s = open(0);
  std::vector<Vec2> points;
  for (int k = 1; k <= 300; ++k) {
    // The bubbles are children of the scene itself, so the scale of their chore's layer does not
    // hide them; opacity 0 does.
    EXPECT_EQ(s->Bubbles_P171[k]->opacity(), 0);
    EXPECT_EQ(s->Bubbles_P171[k]->parent(), s);
    points.push_back(s->Bubbles_P171[k]->position());
  }
  EXPECT_LT(drawRank(s->Bubbles_P171[300]), drawRank(s->Tool_P171));
  // Sampled bubbles with their exact points, which pins the layout to fixed values instead of any
  // spread that merely looks right. The pairs use bubble numbers from 1, the vector counts from 0,
  // hence `k - 1`.
  const std::pair<int, Vec2> rows[] = {{1, {326, 891}},  {7, {534, 849}},   {100, {453, 446}}, {150, {206, 525}},
                                       {174, {103, 358}}, {200, {642, 266}}, {226, {688, 277}}, {250, {380, 154}},
                                       {275, {378, 83}},  {300, {414, 151}}};
  for (const auto& [k, p] : rows) EXPECT_EQ(points[k - 1], p) << "bubble " << k;
  // Index 281 is bubble 282, the lowest of all; it sits right on the bound of 9 checked below.
  // Bubbles 174 and 226 likewise set the bounds 103 and 688 for x.
  EXPECT_EQ(points[281].y, 9);
  std::set<std::pair<float, float>> distinct;
  std::vector<float> nearest;
  for (const Vec2& p : points) {
    distinct.insert({p.x, p.y});
    EXPECT_GE(p.x, 103);
    EXPECT_LE(p.x, 688);
    EXPECT_GE(p.y, 9);
    EXPECT_LE(p.y, 897);
    EXPECT_EQ(p.x, std::round(p.x));
    float best = 1e9f;
    // Every point is compared with all the others. A point is left out by its address and not by
    // its value, so a duplicate would give a distance of 0 and fail the lower bound of 22.
    for (const Vec2& q : points)
      if (&q != &p) best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
    nearest.push_back(best);
  }
  EXPECT_EQ(distinct.size(), 300u);
  EXPECT_GE(*std::min_element(nearest.begin(), nearest.end()), 22);
  EXPECT_LE(*std::max_element(nearest.begin(), nearest.end()), 43);
  // Only the middle value is needed, so a partial sort is enough. It reorders the distances, after
  // which an index no longer tells which bubble a distance came from.
  std::nth_element(nearest.begin(), nearest.begin() + 150, nearest.end());
  EXPECT_NEAR(nearest[150], 35, 2);

  // A wobble lasts 0.6 s and the rest 1, 2 or 3 s: each bubble is mid-wobble at exactly one of these moments.
  auto wobbling = [&](int k) { return s->Bubbles_P171[k]->scaleX() != 1 || s->Bubbles_P171[k]->scaleY() != 1; };
  // Holds the rest length found for each bubble in seconds; 0 means not found yet. Slot 0 is
  // unused.
  int rest[301] = {};
  at(1.65);
  for (int k = 1; k <= 300; ++k) rest[k] = wobbling(k) ? 1 : 0;
  at(2.65);
  for (int k = 1; k <= 300; ++k) rest[k] = !rest[k] && wobbling(k) ? 2 : rest[k];
  at(3.65);
  // Only bubbles not classified yet are considered, so the first hit counts. Without that, a
  // bubble with a rest of 1 s could be filed wrongly: its cycle is 1.6 s, a wobble starts at 3.2
  // s, and it is moving again at 3.65 s.
  for (int k = 1; k <= 300; ++k) rest[k] = !rest[k] && wobbling(k) ? 3 : rest[k];
  int perRest[4] = {};
  for (int k = 1; k <= 300; ++k) ++perRest[rest[k]];
  // Slot 0 collects bubbles caught at none of the three moments, and there must be none. The bound
  // of 50 below is loose: an even split would give 100 each, and only a fair share of every rest
  // length is required.
  EXPECT_EQ(perRest[0], 0);
  for (int r = 1; r <= 3; ++r) EXPECT_GT(perRest[r], 50) << "rest " << r;
}

TEST_F(LayersTest, DropsAndFiresWaitWhereTheirChoresFindThem) {
  Chores_Process* s = open(0);
  // The first 20 drops of chore 120 repeat those of chore 4, both in place and in picture; the
  // ones up to 42 are its own.
  for (int k = 1; k <= 20; ++k) {
    EXPECT_EQ(s->Drops_P120[k]->position(), s->Drops_P4[k]->position()) << "drop " << k;
    EXPECT_EQ(s->Drops_P120[k]->picture(), "Drop_P4_QJ.png");
  }
  EXPECT_EQ(s->Drops_P120[42]->position(), Vec2(526, 658));
  EXPECT_EQ(s->Tool_P4->anchorPoint(), Vec2(0.6f, 0.8f));
  EXPECT_EQ(s->Tool_Particle_P4->localZOrder(), -1);
  EXPECT_EQ(s->Tool_Particle_P171->localZOrder(), -1);
  for (int k = 1; k <= 2; ++k) {
    // The fires of chore 121 hang on the scene, where no layer scale hides them, so they need the
    // flag. Those of chore 183 may stay visible because their layer hides them until it opens.
    EXPECT_FALSE(s->Fires_P121[k]->isVisible());
    EXPECT_EQ(s->Fires_P121[k]->parent(), s);
    EXPECT_TRUE(s->Fires_P183[k]->isVisible());
    EXPECT_EQ(s->Fires_P183[k]->parent(), s->Chore_Layer_P183);
    EXPECT_LT(drawRank(s->Fires_P183[k]), drawRank(s->Machine_P183));
  }
  EXPECT_EQ(s->Fires_P121[2]->position(), Vec2(391, 221));
  EXPECT_FLOAT_EQ(s->Tool_Particle_P183->rotation(), 60);
}

TEST_F(LayersTest, ToolAndRatChoresStartInTheirFirstStates) {
  Chores_Process* s = open(0);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_FALSE(s->Flames_P116[k]->isActive());
    EXPECT_EQ(s->Flames_P116[k]->position(), s->Wicks_P116[k]->position());
    EXPECT_FALSE(s->Wicks_P116[k]->isVisible());
    EXPECT_FLOAT_EQ(s->Wicks_P116[k]->scale(), 0.8f);
  }
  EXPECT_EQ(s->Tool_P116->position(), Vec2(10000, 10000));
  for (int k = 1; k <= 40; ++k) {
    // Leaves 1 to 25 are there from the start; 26 to 40 are held back, invisible and at opacity
    // 254, so the opacity also tells the two groups apart.
    EXPECT_EQ(s->Leaves_P117[k]->isVisible(), k <= 25) << "leaf " << k;
    EXPECT_EQ(s->Leaves_P117[k]->opacity(), k <= 25 ? 255 : 254) << "leaf " << k;
  }
  EXPECT_EQ(s->Tool_P172->anchorPoint(), Vec2(0.1f, 0.15f));
  for (int k = 1; k <= 4; ++k) {
    // Both sets of nuts are built hidden. The opening of chore 179 shows the first set, as the
    // openers' tests check.
    EXPECT_FALSE(s->Nuts_P179[k]->isVisible());
    EXPECT_FALSE(s->Nuts_Loose_P179[k]->isVisible());
  }
  EXPECT_EQ(s->Tool_Use_P179->position(), Vec2(10000, 10000));
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(s->Rats_P182[k]->position(), Rat_Home_P182[k]);
  EXPECT_EQ(s->Box_Front_P182->localZOrder(), 2);
}

TEST_F(LayersTest, TimedChoresWaitEmptyAndOneSlideAway) {
  Chores_Process* s = open(0);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(s->Belts_P108[k]->percentage(), 0);
    EXPECT_EQ(s->Belts_P108[k]->midpoint(), Vec2(1, 0));
    EXPECT_EQ(s->Belts_P108[k]->position(), Vec2(390, 575));
  }
  // The knife waits 1000 units to the left of its rest at (55, 360), so it comes in from beyond
  // the left edge.
  EXPECT_EQ(s->Knife_P110->position(), Vec2(-945, 360));
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(s->Sushi_Pieces_P110[k]->isVisible());
  // Piece 4 shares its place with piece 1, so two pieces can lie at the same spot; visibility
  // decides which is seen.
  EXPECT_EQ(s->Sushi_Pieces_P110[4]->position(), s->Sushi_Pieces_P110[1]->position());
  EXPECT_EQ(s->Tubes_P169[2]->position(), Vec2(384, 1548));
  EXPECT_EQ(s->Tubes_P169[3]->position(), Vec2(384, 1530));
  EXPECT_FLOAT_EQ(s->Splash_P169->scaleX(), 0.3f);
  EXPECT_FLOAT_EQ(s->Splash_P169->scaleY(), 1.0f);
  EXPECT_FALSE(s->Splash_P169->isActive());
  EXPECT_EQ(s->Pump_Handle_P169->anchorPoint(), Vec2(0.5f, 1.0f));
  EXPECT_GT(drawRank(s->Pump_Hose_P169), drawRank(s->Pump_Base_P169));
  // The toaster's depth: bread 1 behind the front shape, bread 2 in front; the toasts ride on their breads.
  EXPECT_LT(drawRank(s->Breads_P173[1]), drawRank(s->Toaster_Front_P173));
  EXPECT_GT(drawRank(s->Breads_P173[2]), drawRank(s->Toaster_Front_P173));
  for (int k = 1; k <= 2; ++k) {
    // As children of the breads the toasts rise and sink with them. They are transparent until
    // toasting is to show.
    EXPECT_EQ(s->Toasts_P173[k]->parent(), s->Breads_P173[k]);
    EXPECT_EQ(s->Toasts_P173[k]->opacity(), 0);
  }
  EXPECT_FALSE(s->New_Bulb_P174->isVisible());
  // Both bulbs begin with the same picture, so the carried one looks like the old bulb until the
  // play changes its picture.
  EXPECT_EQ(s->Old_Bulb_P174->picture(), s->New_Bulb_P174->picture());
  EXPECT_EQ(s->Tool_Use_P175->position(), Vec2(10000, 10000));
  EXPECT_EQ(s->Timing_Arrow_P178->position(), s->Timing_Arrow_P173->position());
  // The two arrows stand at the same point but must be separate nodes, or moving one chore's arrow
  // would move the other's.
  EXPECT_NE(s->Timing_Arrow_P178, s->Timing_Arrow_P173);
}

}  // namespace
