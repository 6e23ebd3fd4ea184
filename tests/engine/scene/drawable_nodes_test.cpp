#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "engine/resources/font.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_sprite.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/render_fixture.h"

namespace eng {
namespace {

using testing::at;
using testing::kWhite;

class DrawableNodeTest : public testing::RenderFixture {};

TEST_F(DrawableNodeTest, SpriteTakesEachNewPicturesSize) {
  picture("small.png", 10, 20, kWhite);
  picture("large.png", 30, 40, kWhite);
  RefPtr<Sprite> s = Sprite::create("small.png");
  EXPECT_STREQ(s->kind(), "sprite");
  EXPECT_EQ(s->resourceName(), "small.png");
  EXPECT_EQ(s->contentSize(), Size(10, 20));
  EXPECT_EQ(s->anchorPoint(), Vec2(0.5f, 0.5f));
  s->setPicture("large.png");
  EXPECT_EQ(s->contentSize(), Size(30, 40));
  EXPECT_EQ(s->picture(), "large.png");
  s->setPicture("not here.png");
  EXPECT_EQ(s->contentSize(), Assets::placeholderSize("not here.png"));
  EXPECT_EQ(s->resourceName(), "not here.png");

  SpriteFrameCache::instance().addSpriteFrame(
      "corner", {TextureCache::instance().addImage("large.png"), Rect(0, 0, 5, 6), "corner"});
  s->setPicture("corner");
  EXPECT_EQ(s->contentSize(), Size(5, 6));
  EXPECT_EQ(s->texture(), TextureCache::instance().addImage("large.png"));
  SpriteFrameCache::instance().removeAll();
}

// The renderer names each sprite's picture to the canvas a draw ahead; a placeholder nothing drew yet is not
// painted for that (a missing picture costs only once shown).
TEST_F(DrawableNodeTest, NamingASpritesPictureAheadPaintsNoPlaceholder) {
  RefPtr<Sprite> s = Sprite::create("not here.png");
  Canvas canvas(100, 100);
  s->foresee(canvas);
  EXPECT_FALSE(s->texture()->painted());
  Renderer().render(s.get(), canvas);
  EXPECT_TRUE(s->texture()->painted());
}

TEST_F(DrawableNodeTest, ProgressIsClampedOnEverySet) {
  picture("bar.png", 20, 20, kWhite);
  RefPtr<ProgressSprite> bar = ProgressSprite::create(Sprite::create("bar.png"));
  EXPECT_STREQ(bar->kind(), "progress");
  EXPECT_EQ(bar->resourceName(), "bar.png");
  EXPECT_EQ(bar->contentSize(), Size(20, 20));
  EXPECT_EQ(bar->sprite()->parent(), nullptr);
  const struct {
    float set, read;
  } cases[] = {{-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {100.01f, 100}, {250, 100},
               {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 100}};
  for (const auto& c : cases) {
    bar->setPercentage(c.set);
    EXPECT_EQ(bar->percentage(), c.read) << c.set;
    EXPECT_EQ(static_cast<Node*>(bar.get())->percentage(), c.read);
  }
  RefPtr<Node> plain = Node::create();
  EXPECT_EQ(plain->percentage(), -1);
}

TEST_F(DrawableNodeTest, BarShowsTheMidpointRectGrownByThePercentage) {
  picture("bar.png", 20, 20, kWhite);
  RefPtr<ProgressSprite> bar = ProgressSprite::create(Sprite::create("bar.png"));
  bar->setType(ProgressType::Bar);
  const struct {
    Vec2 midpoint, rate;
    float percent;
    Rect shown;
  } cases[] = {
      {{1, 0}, {0, 1}, 50, {0, 0, 20, 10}},       // upward from the bottom, full width
      {{0, 0.5f}, {1, 0}, 25, {0, 0, 5, 20}},     // rightward from the left edge
      {{1, 0.5f}, {1, 0}, 25, {15, 0, 5, 20}},    // leftward from the right edge
      {{0.5f, 0.5f}, {1, 1}, 50, {5, 5, 10, 10}}, // out from the centre on both axes
      {{0.5f, 0.5f}, {0, 0}, 10, {0, 0, 20, 20}}, // no rate: always whole
      {{1, 0}, {0, 1}, 0, {}},
  };
  for (const auto& c : cases) {
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percent);
    EXPECT_EQ(bar->barRect(), c.shown) << c.midpoint.x << "," << c.midpoint.y << " " << c.percent;
  }
}

TEST_F(DrawableNodeTest, LabelSizeComesFromTheFont) {
  Assets::setRoot(CHORES_ASSETS_DIR);
  std::shared_ptr<Font> font = Font::load("any font.ttf", 20);
  ASSERT_TRUE(font);
  RefPtr<Label> label = Label::create("Hello", "any font.ttf", 20);
  EXPECT_STREQ(label->kind(), "label");
  EXPECT_EQ(static_cast<Node*>(label.get())->text(), "Hello");
  EXPECT_EQ(label->contentSize(), Size(font->measure("Hello"), font->lineHeight()));

  label->setString("Hi\nthere");
  EXPECT_EQ(label->text(), "Hi\nthere");
  float wide = std::max(font->measure("Hi"), font->measure("there"));
  EXPECT_EQ(label->contentSize(), Size(wide, 2 * font->lineHeight()));

  label->enableOutline({0, 0, 0, 255}, 3);
  EXPECT_EQ(label->contentSize(), Size(wide + 6, 2 * font->lineHeight() + 6));
  label->disableOutline();
  EXPECT_EQ(label->outlineWidth(), 0);
  EXPECT_EQ(label->contentSize(), Size(wide, 2 * font->lineHeight()));
}

// The process's peak resident memory in MiB since resetPeak(); Linux only.
long peakMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
  return -1;
}

bool resetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear) && peakMiB() >= 0;
}

// A 1,000-letter line at the largest font size is some 500,000 pixels wide; its bitmap is capped at 8192, so only
// that much is rasterised, whatever the alignment. What shows is what an 18-letter line, which is not cut, shows:
// the stand-in font's W advances a whole number of pixels, and the two lengths differ by an even count.
TEST_F(DrawableNodeTest, HugeLabelRasterisesOnlyWhatItsBitmapHolds) {
  Assets::setRoot(CHORES_ASSETS_DIR);
  auto make = [](int letters, TextHAlignment alignment) {
    RefPtr<Label> label = Label::create(std::string(letters, 'W'), "any font.ttf", 1e9f);
    label->setColor({255, 255, 255});
    label->setHorizontalAlignment(alignment);
    label->setAnchorPoint({0, 0});
    return label;
  };
  // Columns [from, from + 100) of the label's middle rows.
  auto view = [](Label* label, int from) {
    label->setPosition(static_cast<float>(-from), 50 - label->contentSize().height / 2);
    Canvas canvas(100, 100);
    Renderer().render(label, canvas);
    return canvas;
  };
  if (!resetPeak()) GTEST_SKIP() << "no peak memory to read here";
  for (TextHAlignment alignment : {TextHAlignment::Left, TextHAlignment::Center, TextHAlignment::Right}) {
    SCOPED_TRACE(static_cast<int>(alignment));
    RefPtr<Label> fits = make(18, alignment);
    ASSERT_EQ(std::fmod(fits->contentSize().width, 18.0f), 0.0f);
    resetPeak();
    long before = peakMiB();
    RefPtr<Label> huge = make(1000, alignment);
    const Canvas first = view(huge.get(), 0);
    EXPECT_LT(peakMiB() - before, 200);
    int ink = 0;
    for (int from : {0, 4000, 8000}) {
      const Canvas shown = from == 0 ? first : view(huge.get(), from);
      const Canvas expected = view(fits.get(), from);
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
          ink += at(shown, x, y).a > 0;
          ASSERT_EQ(at(shown, x, y), at(expected, x, y)) << from + x << "," << y;
        }
    }
    EXPECT_GT(ink, 0);
  }
}

// A shape far larger than the screen paints only the part that can be seen, wherever the node's space puts it.
TEST_F(DrawableNodeTest, DrawNodeBitmapHoldsOnlyWhatCanBeSeen) {
  RefPtr<DrawNode> dots = DrawNode::create();
  dots->setRasterised(true);
  dots->drawDot({50, 50}, 1e30f, {1, 1, 1, 1});
  Rect raster = dots->rasterBounds();
  EXPECT_LE(raster.size.width, 512);
  EXPECT_LE(raster.size.height, 512);
  Canvas canvas(100, 100);
  Renderer().render(dots.get(), canvas);
  for (Vec2 p : {Vec2(0, 0), Vec2(99, 99), Vec2(0, 99), Vec2(50, 50)})
    EXPECT_EQ(at(canvas, static_cast<int>(p.x), static_cast<int>(p.y)), kWhite) << p.x << "," << p.y;

  // Under a parent at a quarter scale the node shows four times as far.
  RefPtr<Node> parent = Node::create();
  RefPtr<DrawNode> far = DrawNode::create();
  far->setRasterised(true);
  parent->setScale(0.25f);
  parent->addChild(far.get());
  far->drawDot({380, 380}, 10, {1, 1, 1, 1});
  EXPECT_TRUE(far->rasterBounds().containsPoint({380, 380}));
  Rect before = far->rasterBounds();
  far->drawDot({-3000, 50}, 10, {1, 1, 1, 1});  // out of sight
  EXPECT_EQ(far->rasterBounds(), before);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(DrawableNodeTest, ARenderTextureMakesItsTextureWhenAskedAndThenPublishesEachEnd) {
  const size_t before = Ref::liveObjects();
  RefPtr<RenderTexture> target = RenderTexture::create(4, 4);
  target->beginWithClear(Color4B{1, 2, 3, 255});
  target->end();
  EXPECT_EQ(Ref::liveObjects(), before + 1);  // read back only, its pixels are held once
  EXPECT_EQ(target->newImage(true).pixel(3, 3)[2], 3);
  Texture* texture = target->texture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(Ref::liveObjects(), before + 2);
  EXPECT_EQ(texture->pixels().pixel(0, 0)[0], 1);
  target->beginWithClear(Color4B{9, 9, 9, 255});
  EXPECT_EQ(texture->pixels().pixel(0, 0)[0], 1);  // not before the round ends
  target->end();
  EXPECT_EQ(target->texture(), texture);
  EXPECT_EQ(texture->pixels().pixel(0, 0)[0], 9);
}

TEST(SpriteFlipTest, FlipActionsSetTheSpritesFlags) {
  RefPtr<Sprite> sprite = Sprite::create("flip_probe.png");
  sprite->runAction(FlipX::create(true));
  sprite->runAction(FlipY::create(true));
  EXPECT_TRUE(sprite->isFlippedX());
  EXPECT_TRUE(sprite->isFlippedY());
  sprite->runAction(FlipX::create(false));
  EXPECT_FALSE(sprite->isFlippedX());
  Director::instance().actionManager().removeAllActions();
}

}  // namespace
}  // namespace eng
