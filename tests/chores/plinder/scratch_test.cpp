// The scratch step on chore 28: dots only over the target, shifted by the chore's offset and continuous however
// fast the finger moves; markers count under the probe wherever it is, once each; the drawn frame shows the
// dirt erased along the stroke and only there. Then what single chores add: the wipers' up-stroke guard, the
// markers each chore numbers its own way, chore 156's tap and opacity stage, chore 160's spots and their blink,
// chore 162's pipe in hand, and every chore's markers within a finger's reach.
#include "chores/plinder/plinder_scratch.h"
#include "engine/render/renderer.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/label.h"
#include "tests/chores/kit/marker_reach.h"
#include "tests/chores/plinder/plinder_fixture.h"

namespace {

using namespace plinder_tag;

eng::Sprite* marker(Chores_Plinder& c, int k) { return c.Checkpoint_Markers[static_cast<std::size_t>(k)]; }

class PlinderScratchTest : public PlinderTest {
 protected:
  // Opens the chore and takes its tool once it has arrived.
  Chores_Plinder& take(int chore) {
    Chores_Plinder* c = open(chore);
    EXPECT_NE(c, nullptr);
    at(1.1);
    press(c->P(chore).tool->position());
    EXPECT_EQ(c->P(chore).tool->tag(), kInHand);
    return *c;
  }
  Chores_Plinder& takeSponge() {
    Chores_Plinder* c = open(28);
    EXPECT_NE(c, nullptr);
    at(1.1);
    press(c->P(28).tool->position());
    EXPECT_EQ(c->P(28).tool->tag(), kInHand);
    return *c;
  }
};

TEST_F(PlinderScratchTest, DotsFollowTheStrokeOverTheTargetWhileMarkersCountUnderTheProbeAnywhere) {
  Chores_Plinder& c = takeSponge();
  Chore_Nodes& n = c.P(28);
  const int soaps = timesPlayed("Gorvel_soap_rubbing.mp3");

  // Off the basin and every marker: nothing drawn, played or counted.
  move({60, 900});
  EXPECT_TRUE(n.stencil->rasterBounds().size.width <= 0);
  EXPECT_EQ(timesPlayed("Gorvel_soap_rubbing.mp3"), soaps);
  EXPECT_FALSE(n.particle->isVisible());
  EXPECT_EQ(c.Done_Count, 0);

  // One fast move onto the basin: a line of dots all the way back to where it came from, shifted by (10, 0).
  const eng::Vec2 bowl = marker(c, 22)->position();
  move(bowl);
  const eng::Rect dots = n.stencil->rasterBounds();
  EXPECT_TRUE(dots.containsPoint(bowl + eng::Vec2{10 + 14, 0}));
  EXPECT_TRUE(dots.containsPoint(eng::Vec2{60 + 10, 900}));
  EXPECT_EQ(timesPlayed("Gorvel_soap_rubbing.mp3"), soaps + 1);
  EXPECT_TRUE(n.particle->isVisible());
  EXPECT_EQ(marker(c, 22)->opacity(), 254);
  const int counted = c.Done_Count;
  EXPECT_GE(counted, 1);

  // Standing still counts nothing again and the throttle keeps the sound from repeating.
  move(bowl);
  EXPECT_EQ(c.Done_Count, counted);
  EXPECT_EQ(timesPlayed("Gorvel_soap_rubbing.mp3"), soaps + 1);

  // With the dirt out from under the probe, a marker still counts, but no dot lands and the particle hides.
  n.targets[0]->setPosition(Chores_Plinder::kFinishedAt);
  const eng::Rect before = n.stencil->rasterBounds();
  move(marker(c, 1)->position());
  EXPECT_EQ(marker(c, 1)->opacity(), 254);
  EXPECT_GT(c.Done_Count, counted);
  EXPECT_FALSE(n.particle->isVisible());
  EXPECT_EQ(n.stencil->rasterBounds().size.width, before.size.width);

  // The 44th marker lies on the basin but is beyond the 43 tested; the 41st is never laid.
  move(marker(c, 44)->position());
  EXPECT_EQ(marker(c, 44)->opacity(), 255);
  EXPECT_TRUE(near(marker(c, 41)->position(), Chores_Plinder::kParked));
}

TEST_F(PlinderScratchTest, TheDrawnFrameShowsTheDirtErasedAlongTheShiftedStrokeOnly) {
  Chores_Plinder& c = takeSponge();
  Chore_Nodes& n = c.P(28);
  const eng::Vec2 from{370, 411}, to{420, 411};  // both with the probe over the dirt
  move({from.x, 600});  // off the dirt, then straight up onto it: the first line runs below `from` only
  move(from);
  auto draw = [&] {
    n.tool->setVisible(false);  // the sponge would cover the stroke
    n.particle->setVisible(false);
    eng::Renderer renderer;
    renderer.renderFrame(eng::Director::instance().runningScene());
    return renderer.frame();
  };
  const eng::Canvas clean_before = draw();
  move(to);
  const eng::Canvas after = draw();
  const eng::AffineTransform toPixels = eng::Renderer::designToCanvas(after.width(), after.height());
  auto changed = [&](eng::Vec2 design) {
    const eng::Vec2 p = toPixels.apply(design);
    const eng::Color4B a = clean_before.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    const eng::Color4B b = after.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return a.r != b.r || a.g != b.g || a.b != b.b;
  };
  // The dots run from `to` back towards `from`, 10 units right of the finger's line, 30 wide: past `to` only
  // by the shift, short of `from`'s left by it.
  EXPECT_TRUE(changed(to + eng::Vec2{10 + 12, 0}));
  EXPECT_TRUE(changed({400, 411}));
  EXPECT_FALSE(changed(from + eng::Vec2{-12, 0}));
  EXPECT_FALSE(changed({400, 411 + 20}));
  EXPECT_FALSE(changed({400, 411 - 20}));
}

// A move that goes upward moves the wiper and its probe but draws, plays and counts nothing; coming down onto the
// same marker counts it.
TEST_F(PlinderScratchTest, WipersWorkOnlyOnDownwardAndLevelStrokes) {
  struct Case {
    int chore;
    eng::Vec2 probe;  // from the finger
  };
  for (const Case& k : {Case{30, {0, 90}}, Case{31, {0, 70}}}) {
    SCOPED_TRACE(k.chore);
    Chores_Plinder& c = take(k.chore);
    Chore_Nodes& n = c.P(k.chore);
    const eng::Vec2 finger = marker(c, 3)->position() - k.probe;
    move(finger - eng::Vec2{0, 60});
    const int sounds = timesPlayed("sponge.mp3");
    move(finger);  // up onto the marker
    EXPECT_TRUE(near(n.tool->position(), finger));
    EXPECT_TRUE(near(c.Tool_Probe->position(), marker(c, 3)->position()));
    EXPECT_EQ(c.Done_Count, 0);
    EXPECT_EQ(marker(c, 3)->opacity(), 255);
    EXPECT_EQ(timesPlayed("sponge.mp3"), sounds);
    EXPECT_TRUE(n.stencil->rasterBounds().size.width <= 0);
    move(finger + eng::Vec2{0, 60});
    move(finger);  // down onto it
    EXPECT_EQ(marker(c, 3)->opacity(), 254);
    EXPECT_GE(c.Done_Count, 1);
    const eng::Vec2 over = n.targets[k.chore == 30 ? 0 : 1]->position() - k.probe;  // the probe on the dust
    move(over);
    move(over + eng::Vec2{40, 0});  // level
    EXPECT_GT(n.stencil->rasterBounds().size.width, 40);
    TearDown();
    SetUp();
  }
}

// Chores 28-130 number their markers from 1, the later ones from 0; a number outside what the chore tests names
// no marker at all.
TEST(PlinderMarkerNumbers, EachChoreNumbersItsMarkersItsOwnWayAndOnlyTestedOnesResolve) {
  struct Case {
    int chore, number;
    std::optional<std::size_t> slot;
  };
  const Case cases[] = {
      {30, 1, 1},  {30, 32, 32},  {30, 33, std::nullopt}, {30, 0, std::nullopt},  // the 33rd is laid, not tested
      {132, 0, 1}, {132, 46, 47}, {132, 47, std::nullopt}, {132, -1, std::nullopt},
      {160, 30, 31}, {164, 68, 69}, {164, 69, std::nullopt},
  };
  for (const Case& k : cases) {
    const plinder::Scratch_Chore* row = plinder::scratchRow(k.chore);
    ASSERT_NE(row, nullptr) << k.chore;
    EXPECT_EQ(plinder::markerSlot(*row, k.number), k.slot) << k.chore << " number " << k.number;
  }
}

// Two markers under one move both count, each with its share; the move that reaches the limit completes the chore
// once, however many markers it counted.
TEST_F(PlinderScratchTest, SeveralMarkersCountInOneMoveAndTheChoreCompletesOnce) {
  Chores_Plinder& c = take(28);
  // Every laid marker counted but 12 at (497, 303) and 38 at (470, 310): one probe of 30 between them covers both.
  for (int k = 1; k <= 43; ++k)
    if (k != 12 && k != 38) marker(c, k)->setOpacity(254);
  c.Done_Count = 40;
  const int sparkles = timesPlayed("NB_Full_Screen1.mp3");
  move({484, 306});
  EXPECT_EQ(marker(c, 38)->opacity(), 254);
  EXPECT_EQ(marker(c, 12)->opacity(), 254);
  EXPECT_EQ(c.Done_Count, 1000);
  EXPECT_TRUE(c.Chore_Complete);
  EXPECT_EQ(c.Percent_Label->string(), "100%");
  EXPECT_EQ(timesPlayed("NB_Full_Screen1.mp3"), sparkles + 1);
  move({484, 306});
  frames(6 * 60);
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
}

// Chore 156 opens on the drip: one tap on the switch stops it and brings the brush, a second tap does nothing; the
// brush is taken by its opacity while it still slides, animates over the dust, and an early release keeps what
// it counted.
TEST_F(PlinderScratchTest, TheCoffeeBrushComesWithTheTapAndKeepsItsStageInItsOpacity) {
  Chores_Plinder* scene = open(156);
  ASSERT_NE(scene, nullptr);
  Chores_Plinder& c = *scene;
  Chore_Nodes& n = c.P(156);
  EXPECT_TRUE(c.Drip_Particle_P156->isVisible());
  EXPECT_GT(n.tool->boundingBox().minX(), 768);  // out of reach before the tap

  const int touches = timesPlayed("touch_.mp3");
  press(c.Drip_Switch_P156->position());
  lift(c.Drip_Switch_P156->position());
  EXPECT_EQ(c.Drip_Switch_P156->tag(), kInHand);
  EXPECT_EQ(c.Drip_Switch_P156->rotation(), -30);
  EXPECT_TRUE(near(c.Drip_Switch_P156->position(), {567, 602}));
  EXPECT_FALSE(c.Drip_Particle_P156->isVisible());
  EXPECT_EQ(c.Drop_Sound_Id_P156, eng::kInvalidAudioId);
  press(c.Drip_Switch_P156->position());
  lift(c.Drip_Switch_P156->position());
  EXPECT_EQ(timesPlayed("touch_.mp3"), touches + 1);

  frames(30);  // half-way in, then on until a finger reaches it
  ASSERT_TRUE(untilOnTheScreen(n.tool));
  press(n.tool->position());
  EXPECT_EQ(n.tool->opacity(), 254);
  EXPECT_EQ(n.tool->tag(), kReady);  // the tag plays no part
  const eng::Vec2 over = n.targets[2]->position() + eng::Vec2{50, 70};  // the probe on the dust
  move(over);
  move(marker(c, 1)->position() + eng::Vec2{50, 70});
  EXPECT_EQ(c.Tool_Anim_Flag_P156, 1);
  EXPECT_EQ(marker(c, 1)->opacity(), 254);
  const int counted = c.Done_Count;
  lift(c.Touch_Pos);
  EXPECT_EQ(n.tool->opacity(), 252);
  EXPECT_EQ(c.Tool_Anim_Flag_P156, 0);
  frames(35);
  EXPECT_EQ(n.tool->opacity(), 255);
  press(n.tool->position());
  EXPECT_EQ(n.tool->opacity(), 254);
  EXPECT_EQ(c.Done_Count, counted);
  EXPECT_EQ(marker(c, 1)->opacity(), 254);
}

// A spot colours only once its key marker has counted, on the tenth step from then; the rest of its group only
// fills the bar.
TEST_F(PlinderScratchTest, ASofaSpotColoursOnTheTenthStepAfterItsKeyMarker) {
  Chores_Plinder& c = take(160);
  const eng::Vec2 aim{32, -113};
  for (int k = 3; k <= 8; ++k) move(marker(c, k)->position() + aim);  // clear of the key
  for (int i = 0; i < 12; ++i) move({60 + static_cast<float>(i), 60});
  EXPECT_FALSE(c.Spot_Colours_P160[1]->isVisible());
  EXPECT_EQ(c.Spot_Counts_P160[1], 0);
  EXPECT_TRUE(c.Spot_Marks_P160[1]->isVisible());  // blinking since the pick-up

  move(marker(c, 1)->position() + aim);  // the key: step 1
  EXPECT_EQ(c.Spot_Counts_P160[1], 1);
  const int sparkles = timesPlayed("NB_Full_Screen1.mp3");
  for (int step = 2; step <= 9; ++step) move({60 + static_cast<float>(step), 60});
  EXPECT_FALSE(c.Spot_Colours_P160[1]->isVisible());
  move({60, 60});
  EXPECT_TRUE(c.Spot_Colours_P160[1]->isVisible());
  EXPECT_EQ(c.Spot_Counts_P160[1], 100);
  EXPECT_EQ(timesPlayed("NB_Full_Screen1.mp3"), sparkles + 1);
  EXPECT_FALSE(c.Chore_Complete);
  EXPECT_FALSE(c.Spot_Colours_P160[2]->isVisible());
}

// A pick-up starts the spots' blink again only on the marks at full opacity then, in place of the running one.
TEST_F(PlinderScratchTest, APickUpRestartsTheSpotsBlinkWithoutStackingIt) {
  Chores_Plinder& c = take(160);
  eng::Sprite* tool = c.P(160).tool;
  const eng::Vec2 home = tool->position();
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(c.Spot_Marks_P160[k]->numberOfRunningActions(), 1) << k;
  lift(home);
  frames(59);  // a whole blink from the pick-up: the marks stand at full opacity again
  ASSERT_EQ(tool->tag(), kReady);
  ASSERT_EQ(c.Spot_Marks_P160[1]->opacity(), 255);
  press(home);
  ASSERT_EQ(tool->tag(), kInHand);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(c.Spot_Marks_P160[k]->numberOfRunningActions(), 1) << k;
}

// Chore 162 works with the pipe in hand, away from the finger, while the thumb hides at home; an early release
// brings the pipe home and hides it, and the thumb shows and is ready half a second later.
TEST_F(PlinderScratchTest, TheCarpetPipeTakesTheThumbsPlaceWhileHeld) {
  Chores_Plinder& c = take(162);
  Chore_Nodes& n = c.P(162);
  const eng::Vec2 home = c.Tool_Home_Pos;
  EXPECT_FALSE(n.tool->isVisible());
  EXPECT_TRUE(n.tool_use->isVisible());
  move({400, 600});
  EXPECT_TRUE(near(n.tool_use->position(), eng::Vec2{400, 600} + eng::Vec2{230, -270}));
  EXPECT_TRUE(near(n.tool->position(), home));
  lift({400, 600});
  frames(31);
  EXPECT_TRUE(near(n.tool_use->position(), home));
  EXPECT_FALSE(n.tool_use->isVisible());
  EXPECT_FALSE(n.tool->isVisible());
  frames(31);
  EXPECT_TRUE(n.tool->isVisible());
  EXPECT_EQ(n.tool->tag(), kReady);
}

// Every marker a chore tests lies where a finger on the screen counts it, with the probe's offset and box as
// they are while the tool is held, but for those the chore's own layout places beyond reach (in its own
// numbering); the child always has enough within reach to finish.
TEST_F(PlinderScratchTest, EveryTestedMarkerButThoseTheLayoutPutsBeyondReachCanBeCounted) {
  const struct {
    int chore;
    std::vector<int> beyond;
  } kBeyond[] = {
      {130, {17}},          // the right wall's end at x 761: the probe, 70 left of the finger, stops short of it
      {156, {30}},          // the right end at x 745, past the probe 50 left of the finger
      {162, {19, 20, 57}},  // the right ends of three rows, past the reach of the probe 140 left of the finger
  };
  for (const plinder::Scratch_Chore& row : plinder::scratchRows()) {
    SCOPED_TRACE(row.chore);
    TearDown();
    SetUp();
    Chores_Plinder& c = *open(row.chore);
    if (eng::Sprite* drip = c.Drip_Switch_P156) {  // the drip first brings the brush
      press(drip->position());
      lift(drip->position());
    }
    at(1.2);
    press(c.P(row.chore).tool->position());
    const auto tested = std::span(c.Checkpoint_Markers).subspan(1, static_cast<std::size_t>(row.counted));
    std::vector<eng::Sprite*> laid;
    std::vector<int> numbers;
    for (std::size_t i = 0; i < tested.size(); ++i)
      if (!near(tested[i]->position(), Chores_Plinder::kParked)) {
        laid.push_back(tested[i]);
        numbers.push_back(static_cast<int>(i) + row.first_number);
      }
    std::vector<int> beyond;
    for (std::size_t i : kit_test::markersOutOfReach(c, *c.Tool_Probe, row.scratch.probe_offset, laid))
      beyond.push_back(numbers[i]);
    const auto listed = std::find_if(std::begin(kBeyond), std::end(kBeyond),
                                     [&](const auto& b) { return b.chore == row.chore; });
    EXPECT_EQ(beyond, listed == std::end(kBeyond) ? std::vector<int>{} : listed->beyond);
    const int needed = row.scratch.limit > 0 ? row.scratch.limit : row.counted;
    EXPECT_GE(static_cast<int>(laid.size() - beyond.size()), needed);
  }
}

}  // namespace
