// One scratch chore of each scene that draws its strokes through the kit, played with a banner that squashes the
// layer: the stencil's dots land where the scene means them, under the tool and the finger, not where the squash
// would carry them twice.
#include <gtest/gtest.h>

#include "chores/plinder/chores_plinder.h"
#include "chores/process/chores_process.h"
#include "chores/process/process_stages.h"
#include "chores/tuglet/chores_tuglet.h"
#include "chores/zestrel/zestrel.h"
#include "engine/scene/draw_node.h"
#include "game/globals.h"
#include "tests/chores/kit/scene_fixture.h"
#include "tests/chores/kit/stencil_cover.h"

namespace {

using eng::Vec2;

using stencil_test::clipOf;
using stencil_test::covers;

// What a scene's row gives the test: the stencil of the chore, a layer point for the finger with the probe over the
// cover, and where the scene draws its dots from the finger.
struct Stroke {
  eng::DrawNode* stencil;
  Vec2 over;
  Vec2 dot_offset;
};

// Per scene: its world and seed, the chore played, and how the tool is taken (pressed where the child sees it).
template <class Scene>
struct Scratch_Scene;

template <>
struct Scratch_Scene<Chores_Process> {
  static constexpr const char* world = "chores-process";
  static constexpr uint32_t seed = 182;
  static constexpr int chore = 3;
  template <class T>
  static Stroke take(T& t, Chores_Process& c) {
    EXPECT_TRUE(t.waitUntil([&] { return c.Stage == process_stage::kWaitingP3; }, 5));
    t.press(c.convertToWorldSpace(c.Tool_P3->position()));
    return {c.Scratch_Stencil_P3, c.Dirt_P3->position() - Vec2{0, 90}, {0, 60}};
  }
};

template <>
struct Scratch_Scene<Zestrel> {
  static constexpr const char* world = "chores-zestrel";
  static constexpr uint32_t seed = 46;
  static constexpr int chore = 50;
  template <class T>
  static Stroke take(T& t, Zestrel& z) {
    t.at(1.4);
    t.press(z.convertToWorldSpace(z.Eraser_P50->position()));
    return {z.Scratch_Stencil_P50, z.Paint_Mark_P50->position() - Vec2{-45, 40}, {-45, 40}};
  }
};

template <>
struct Scratch_Scene<chores_Tuglet> {
  static constexpr const char* world = "chores-tuglet";
  static constexpr uint32_t seed = 24;
  static constexpr int chore = 15;
  template <class T>
  static Stroke take(T& t, chores_Tuglet& c) {
    EXPECT_TRUE(t.waitUntil([&] { return c.Stage() == 1; }, 5));
    t.press(c.convertToWorldSpace(c.Dust_Tool_T15->position()));
    return {c.Scratch_Stencil_T15, c.Toilet_Dust_T15->position() - Vec2{-29, 58}, {0, 0}};
  }
};

template <>
struct Scratch_Scene<Chores_Plinder> {
  static constexpr const char* world = "chores-plinder";
  static constexpr uint32_t seed = 26;
  static constexpr int chore = 28;
  template <class T>
  static Stroke take(T& t, Chores_Plinder& c) {
    t.at(1.1);
    t.press(c.convertToWorldSpace(c.P(28).tool->position()));
    return {c.P(28).stencil, c.P(28).targets[0]->position(), {10, 0}};
  }
};

template <class Scene>
class ScratchSquashTest : public Chore_Scene_Test<Scene> {
 protected:
  ScratchSquashTest() : Chore_Scene_Test<Scene>(Scratch_Scene<Scene>::world, Scratch_Scene<Scene>::seed) {}
};

using Scratch_Scenes = testing::Types<Chores_Process, Zestrel, chores_Tuglet, Chores_Plinder>;
TYPED_TEST_SUITE(ScratchSquashTest, Scratch_Scenes);

TYPED_TEST(ScratchSquashTest, DotsLandUnderTheToolWhenABannerSquashesTheLayer) {
  // A 410 px banner on a 1024 px frame: the layer keeps 0.6 of its height.
  Device_Resosultion_Height = 1024;
  eng::host::DesktopHostSettings settings = this->host_.settings();
  settings.bannerHeight = "410";
  this->host_.setSettings(settings);
  TypeParam* c = this->open(Scratch_Scene<TypeParam>::chore);
  ASSERT_NE(c, nullptr);
  ASSERT_LT(c->scaleY(), 0.61f);

  const Stroke stroke = Scratch_Scene<TypeParam>::take(*this, *c);
  ASSERT_NE(stroke.stencil, nullptr);
  const eng::ClippingNode* clip = clipOf(*c, stroke.stencil);
  ASSERT_NE(clip, nullptr);
  const Vec2 finger = c->convertToWorldSpace(stroke.over);
  ASSERT_GT(stroke.over.y - finger.y, 150) << "the squash moves the cover well off its design place";
  this->move(finger);
  stroke.stencil->clear();  // only the next stroke
  this->move(finger + Vec2{10, 0});

  // Half way along the stroke, from the finger by the scene's offset, as the child sees it; not where the squash,
  // taken twice, would put it.
  const Vec2 spot = c->convertToWorldSpace(c->convertToNodeSpace(finger + Vec2{5, 0}) + stroke.dot_offset);
  EXPECT_TRUE(covers(*clip, spot));
  EXPECT_FALSE(covers(*clip, c->convertToWorldSpace(spot)));
}

}  // namespace
