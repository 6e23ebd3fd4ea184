// The pan and zoom layer on its own in a running scene: clamping, the pinch, the glide, the frame-length rule,
// freezing and lost fingers.
#include <gtest/gtest.h>

#include <cmath>

#include "game/globals.h"
#include "colouring/pan_zoom_layer.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/host/desktop_host.h"
#include "engine/scene/scene.h"
#include "engine/testing/driver.h"
#include "tests/support/fresh_world.h"

using eng::Vec2;
using eng::TouchPhase;

namespace {

// Runs one PanZoomLayer in a real scene, driven frame by frame with scripted touches. The helpers
// advance the driver after each touch event, so the layer meets every phase in a frame of its own.
class PanZoomTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world_.open("chores-panzoom", &host_));
    eng::View::instance().setDesignResolutionSize({768, 1024});
    eng::Scene* scene = eng::Scene::create();
    layer_ = PanZoomLayer::create();
    scene->addChild(layer_);
    // The bounds are the view's size and centred on the layer's origin, so at scale 1 the only
    // position that covers the view is its middle, {384, 512}.
    layer_->SetPanBoundsRect(eng::Rect(-384, -512, 768, 1024));
    layer_->setScale(1.0f);
    eng::Director::instance().runWithScene(scene);
    driver_.advance();
  }
  void TearDown() override { world_.close(); }

  // The scale has to come first: at scale 1 the position would be clamped to {384, 512} and the
  // wanted one lost.
  void zoomTo2At(Vec2 position) {
    layer_->setScale(2.0f);
    layer_->setPosition(position);
  }
  void fingers(TouchPhase phase, Vec2 a, Vec2 b) {
    driver_.touches(phase, {{0, a}, {1, b}});
    driver_.advance();
  }
  // One finger takes a step per frame and lifts where the last move left it, so the lift itself
  // adds no travel.
  void flick(Vec2 from, Vec2 step, int moves) {
    driver_.touchBegan(0, from);
    driver_.advance();
    for (int i = 1; i <= moves; ++i) {
      driver_.touchMoved(0, from + step * static_cast<float>(i));
      driver_.advance();
    }
    driver_.touchEnded(0, from + step * static_cast<float>(moves));
    driver_.advance();
  }

  Fresh_World world_;
  eng::host::DesktopHost host_;
  eng::Driver driver_;
  // Null until SetUp has opened the world; a failed open ends SetUp before the layer is made.
  PanZoomLayer* layer_ = nullptr;
};

struct Clamp_Case {
  float scale;
  Vec2 wanted, kept;
};

// At scale s the bounds reach 384s to each side of the position, so x must stay between 768 - 384s
// and 384s. At 1.5 that is 192 to 576, which is why 1000 comes back as 576; y follows the same
// rule with 512 and 1024.
TEST_F(PanZoomTest, ThePositionKeepsTheBoundsOverTheWholeView) {
  const Clamp_Case cases[] = {
      {.scale = 1, .wanted = {500, 300}, .kept = {384, 512}},
      {.scale = 2, .wanted = {300, 400}, .kept = {300, 400}},
      {.scale = 2, .wanted = {-50, 2000}, .kept = {0, 1024}},
      {.scale = 2, .wanted = {900, -10}, .kept = {768, 0}},
      {.scale = 1.5f, .wanted = {1000, 1000}, .kept = {576, 768}},
  };
  for (const Clamp_Case& c : cases) {
    layer_->setScale(c.scale);
    layer_->setPosition(c.wanted);
    EXPECT_NEAR(layer_->position().x, c.kept.x, 0.01f) << c.scale << " " << c.wanted.x;
    EXPECT_NEAR(layer_->position().y, c.kept.y, 0.01f) << c.scale << " " << c.wanted.y;
  }
  // Bounds of the view's size: the picture zooms from 1 to 2 only.
  EXPECT_FLOAT_EQ(layer_->GetMinScale(), 1.0f);
  layer_->setScale(0.4f);
  EXPECT_FLOAT_EQ(layer_->scale(), 1.0f);
  layer_->setScale(3.0f);
  EXPECT_FLOAT_EQ(layer_->scale(), 2.0f);
}

TEST_F(PanZoomTest, APinchZoomsUpToTwoAndItsLiftColoursNothing) {
  fingers(TouchPhase::Began, {334, 512}, {434, 512});
  // From 100 apart to 600 asks for scale 6, and the upper limit holds it at 2.
  fingers(TouchPhase::Moved, {84, 512}, {684, 512});  // six times apart
  EXPECT_FLOAT_EQ(layer_->scale(), 2.0f);
  EXPECT_EQ(Extar_Var, 1);
  const Vec2 p = layer_->position();
  EXPECT_TRUE(p.x >= 0 && p.x <= 768 && p.y >= 0 && p.y <= 1024) << p.x << "," << p.y;
  // Closing the fingers zooms back, never below 1.
  fingers(TouchPhase::Moved, {380, 512}, {388, 512});
  // The fingers go from 600 apart to 8, far below the lower limit.
  EXPECT_FLOAT_EQ(layer_->scale(), 1.0f);
  fingers(TouchPhase::Ended, {380, 512}, {388, 512});
  EXPECT_EQ(Extar_Var, 0);
  EXPECT_EQ(layer_->touchCount(), 0u);
}

TEST_F(PanZoomTest, FingersThatStartedOnOneSpotChangeNoScale) {
  fingers(TouchPhase::Began, {384, 512}, {384, 512});
  // The starting distance is 0, so a ratio against it would be infinite; the finite check catches
  // that reaching the position.
  fingers(TouchPhase::Moved, {284, 512}, {484, 512});
  EXPECT_FLOAT_EQ(layer_->scale(), 1.0f);
  EXPECT_TRUE(std::isfinite(layer_->position().x));
}

TEST_F(PanZoomTest, AFlickGlidesOnInItsDirectionAndComesToRest) {
  // At scale 2 x may run up to 768, so the glide from 100 has room and the clamp doesn't cut it
  // short.
  zoomTo2At({100, 512});
  flick({300, 500}, {12, 0}, 6);
  // A drag that keeps its direction leaves only its last step in the momentum.
  EXPECT_NEAR(layer_->momentum().x, 12.0f / 768, 1e-6);
  EXPECT_FLOAT_EQ(layer_->momentum().y, 0.0f);
  ASSERT_GT(layer_->speed(), 0.0);
  float x = layer_->position().x;
  EXPECT_GT(x, 100 + 72);  // the drag's six steps, and the glide from the frame of the lift
  int frames = 0;
  // The cap of 600 frames turns a glide that never ends into a failure instead of a hang.
  while (layer_->speed() > 0 && frames < 600) {
    driver_.advance();
    ++frames;
    // Equal is allowed, since a frame of the glide may move nothing.
    EXPECT_GE(layer_->position().x, x);
    x = layer_->position().x;
  }
  EXPECT_GT(x, 100 + 72 + 12);
  EXPECT_LT(frames, 600) << "the glide never stopped";
  driver_.advance(10);
  EXPECT_FLOAT_EQ(layer_->position().x, x);
}

TEST_F(PanZoomTest, AFrameLongerThanTheLimitIsSkipped) {
  zoomTo2At({100, 512});
  flick({300, 500}, {12, 0}, 6);
  const Vec2 before = layer_->position();
  const double speed = layer_->speed();
  // Called directly to choose the frame length: 20 ms is skipped whole, leaving position and speed
  // as they were, while 1/60 s, about 16.7 ms, carries the same glide on.
  layer_->update(0.02f);
  EXPECT_EQ(layer_->position(), before);
  EXPECT_EQ(layer_->speed(), speed);
  layer_->update(1.0f / 60);
  EXPECT_GT(layer_->position().x, before.x);
}

TEST_F(PanZoomTest, WhileHeldNoTouchMovesOrZooms) {
  zoomTo2At({300, 512});
  layer_->Holding();
  EXPECT_EQ(_isHolding, 1);
  flick({300, 500}, {12, 0}, 6);
  fingers(TouchPhase::Began, {334, 512}, {434, 512});
  // Closing from 100 apart to 2 would zoom out from 2 if the hold let it through.
  fingers(TouchPhase::Moved, {384, 512}, {386, 512});
  EXPECT_EQ(layer_->position(), (Vec2{300, 512}));
  EXPECT_FLOAT_EQ(layer_->scale(), 2.0f);
  EXPECT_EQ(Extar_Var, 0);
  // The hold is a global flag rather than the layer's own state, so it is released before the test
  // ends.
  layer_->UnHolding();
  EXPECT_EQ(_isHolding, 0);
}

TEST_F(PanZoomTest, LostFingersEndThePinch) {
  fingers(TouchPhase::Began, {334, 512}, {434, 512});
  fingers(TouchPhase::Moved, {300, 512}, {468, 512});
  ASSERT_EQ(Extar_Var, 1);
  // A cancel must clear the fingers and the pinch flag just as a lift does, or the flag would stay
  // at 1 with nothing touching.
  fingers(TouchPhase::Cancelled, {300, 512}, {468, 512});
  EXPECT_EQ(layer_->touchCount(), 0u);
  EXPECT_EQ(Extar_Var, 0);
}

}  // namespace
