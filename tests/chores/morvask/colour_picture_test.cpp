// The Morvask colour picture: the colouring state it writes, the brushes, painting only with a brush chosen and
// only the chosen colour's markers, and the paint landing under the finger when the banner squashes the layer.
#include "tests/chores/morvask/morvask_fixture.h"

#include "game/globals.h"
#include "services/hand_indication.h"

namespace {

using M = Chores_Morvask;

constexpr eng::Color3B kGrey{166, 166, 166};

TEST_F(MorvaskTest, TheColourPictureWritesItsColouringStateAndWaitsWithNoHint) {
  Chores_Morvask& c = *open(59);
  EXPECT_EQ(c.Stage, 75);
  EXPECT_EQ(Total_Image_Part_For_Color, 5);
  EXPECT_EQ(totalInternalParts, 23);  // as the picture's state records it, though its colours add up to 24
  struct Recorded {
    eng::Color3B code;
    int done;
  };
  const Recorded expected[] = {{{94, 45, 24}, 12}, {{0, 185, 255}, 3}, {{255, 146, 193}, 2}, {{16, 192, 7}, 5},
                               {{255, 206, 23}, 2}};
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(color_code_1[k], expected[k - 1].code);
    EXPECT_EQ(color_done[k], expected[k - 1].done);
    EXPECT_TRUE(c.Brushes_M59[k]->isVisible());
    EXPECT_EQ(c.Brush_Labels_M59[k]->string(), std::to_string(k));
  }
  seconds(2);
  EXPECT_EQ(Hand_Chores_Morvask->Hint_Hand->opacity(), 0);
  EXPECT_FALSE(c.Progress_Back->isVisible());
}

TEST_F(MorvaskTest, TheColourPicturePaintsOnlyTheChosenColourAndCountsOnlyItsMarkers) {
  Chores_Morvask& c = *open(59);
  eng::Sprite* brown = c.Checkpoint_Marker_Groups[1][1];
  const eng::Vec2 at = brown->position();
  // Before any brush nothing is painted or counted.
  press(at + eng::Vec2{0, 30});
  move(at);
  lift(at);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(c.Scratch_Stencils_M59[k]->rasterBounds().size.width, 0);
  EXPECT_EQ(brown->opacity(), 255);

  press(middleOf(c.Brushes_M59[2]));
  lift(middleOf(c.Brushes_M59[2]));
  ASSERT_EQ(c.Chosen_Color, 2);
  EXPECT_EQ(timesPlayed("CP_Click.mp3"), 1);
  EXPECT_EQ(c.Picture_Parts_M59[2]->color(), kGrey);
  EXPECT_EQ(c.Picture_Parts_M59[1]->color(), eng::Color3B::white());
  // A second brush within the choice's 0.4 s is ignored.
  press(middleOf(c.Brushes_M59[3]));
  lift(middleOf(c.Brushes_M59[3]));
  EXPECT_EQ(c.Chosen_Color, 2);

  // Sky blue over a brown marker paints sky blue, one dot per unit of the stroke, and counts nothing. (The
  // stencil keeps its dots as a list here, to count them.)
  c.Scratch_Stencils_M59[2]->setRasterised(false);
  press(at + eng::Vec2{0, 60});
  move(at);
  EXPECT_EQ(c.Scratch_Stencils_M59[2]->shapeCount(), 60u);
  EXPECT_EQ(c.Scratch_Stencils_M59[1]->rasterBounds().size.width, 0);
  EXPECT_EQ(brown->opacity(), 255);
  EXPECT_EQ(c.Color_Hits[1], 0);
  // Lifting and touching again paints on with the same colour.
  lift(at);
  eng::Sprite* blue = c.Checkpoint_Marker_Groups[2][1];
  const eng::Vec2 bluePlace = blue->position();  // a taken marker is parked off the screen
  press(bluePlace + eng::Vec2{0, 2});
  move(bluePlace);
  EXPECT_EQ(blue->opacity(), 254);
  int taken = 0;
  for (int j = 1; j <= 18; ++j) taken += c.Checkpoint_Marker_Groups[2][j]->opacity() == 254;
  EXPECT_EQ(c.Color_Hits[2], taken);
  lift(bluePlace);

  // The next choice greys its own part, frees the others and stops the last brush's pulse.
  seconds(0.5);
  press(middleOf(c.Brushes_M59[3]));
  lift(middleOf(c.Brushes_M59[3]));
  ASSERT_EQ(c.Chosen_Color, 3);
  EXPECT_EQ(c.Picture_Parts_M59[3]->color(), kGrey);
  EXPECT_EQ(c.Picture_Parts_M59[2]->color(), eng::Color3B::white());
  EXPECT_EQ(c.Brushes_M59[2]->numberOfRunningActions(), 0);
  EXPECT_EQ(c.Brushes_M59[2]->scale(), 0.8f);
  EXPECT_GT(c.Brushes_M59[3]->numberOfRunningActions(), 0);
}

TEST_F(MorvaskTest, TheColourPicturePaintsUnderTheFingerWhenTheBannerSquashesTheLayer) {
  Chores_Morvask& c = *open(59);
  c.setAnchorPoint({0.5f, 0});
  c.setScaleY(0.6f);  // a tall banner, so that the painted bitmap cannot reach both places
  const auto onScreen = [&](eng::Vec2 p) { return c.convertToWorldSpace(p); };
  press(onScreen(middleOf(c.Brushes_M59[1])));
  lift(onScreen(middleOf(c.Brushes_M59[1])));
  ASSERT_EQ(c.Chosen_Color, 1);

  eng::Sprite* marker = c.Checkpoint_Marker_Groups[1][3];
  const eng::Vec2 place = marker->position();
  const eng::Vec2 finger = onScreen(place);
  ASSERT_GT(place.y - finger.y, 250);  // the squash moves the picture well off its design place
  eng::DrawNode* stencil = c.Scratch_Stencils_M59[1];
  press(finger + eng::Vec2{0, 3});
  move(finger);
  // The paint lands on the marker under the finger, not at the finger's unsquashed point, and that marker counts.
  const eng::Rect painted = stencil->rasterBounds();
  EXPECT_TRUE(painted.containsPoint(place));
  EXPECT_FALSE(painted.containsPoint(finger));
  EXPECT_EQ(marker->opacity(), 254);
  EXPECT_GE(c.Color_Hits[1], 1);
}

}  // namespace
