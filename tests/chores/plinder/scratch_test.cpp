// The scratch step on chore 28: dots only over the target, shifted by the chore's offset and continuous however
// fast the finger moves; markers count under the probe wherever it is, once each; the drawn frame shows the
// dirt erased along the stroke and only there.
#include "engine/render/renderer.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/label.h"
#include "tests/chores/plinder/plinder_fixture.h"

namespace {

using namespace plinder_tag;

eng::Sprite* marker(Chores_Plinder& c, int k) { return c.Checkpoint_Markers[static_cast<std::size_t>(k)]; }

class PlinderScratchTest : public PlinderTest {
 protected:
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

}  // namespace
