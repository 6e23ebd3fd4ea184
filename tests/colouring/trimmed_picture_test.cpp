// Mostly clear pictures kept as their pieces: the pieces hold every inked texel once, with clear room round it, and
// the trimmed sprite draws what the whole picture draws, upright and zoomed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "colouring/trimmed_picture.h"
#include "engine/base/ref.h"
#include "engine/director/view.h"
#include "engine/render/renderer.h"
#include "engine/resources/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

using colouring::Piece;

// Every byte is zero, so each texel has alpha 0 and counts as clear until it is inked. The cast to
// size_t comes first, so the whole product is worked out in that type.
eng::Image clearPicture(int w, int h) {
  eng::Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  return image;
}

// Writes straight into the image without a bounds check, so x and y must lie inside it.
void ink(eng::Image& image, int x, int y, uint8_t alpha = 255) {
  uint8_t* p = image.pixel(x, y);
  p[0] = 20, p[1] = 200, p[2] = 90, p[3] = alpha;
}

// Numbers in the corners, one across two cells, a faint dot and a pair close enough to share a piece.
eng::Image numbersPicture() {
  // The two corner blocks touch the picture's edges, where a piece has no room for a margin. The
  // far block covers x 296 to 299 and y 195 to 199, the last texels of a 300 by 200 picture.
  eng::Image image = clearPicture(300, 200);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 4; ++x) ink(image, x, y), ink(image, 296 + x, 195 + y);
  for (int x = 100; x < 112; ++x) ink(image, x, 100);
  // Alpha 1 is the faintest ink there is; a trim that rounded low alpha down to clear would lose
  // this dot.
  ink(image, 200, 30, 1);
  ink(image, 150, 160), ink(image, 165, 162);
  return image;
}

// The right and bottom edges are exclusive: a piece at x 10 with width 5 holds columns 10 to 14.
bool inside(const Piece& p, int x, int y) { return x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height; }

TEST(TrimmedPictureTest, PiecesAreDisjointAndHoldEveryInkedTexelWithClearRoomRoundIt) {
  const eng::Image picture = numbersPicture();
  const std::vector<Piece> pieces = colouring::piecesOf(picture);
  ASSERT_FALSE(pieces.empty());
  size_t area = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    area += static_cast<size_t>(pieces[i].width) * pieces[i].height;
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      const Piece &a = pieces[i], &b = pieces[j];
      // With exclusive ends, two pieces that only share an edge do not overlap.
      EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
          << i << " and " << j << " overlap";
    }
  }
  // Far less than the whole picture.
  EXPECT_LT(area, static_cast<size_t>(picture.width) * picture.height / 8);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      if (picture.pixel(x, y)[3] == 0) continue;
      int holders = 0;
      for (const Piece& p : pieces)
        if (inside(p, x, y)) {
          ++holders;
          // The margin, except where the picture itself ends.
          EXPECT_TRUE(x - p.x >= colouring::kMargin || p.x == 0) << x << "," << y;
          // The last column is p.x + p.width - 1. A piece at x 100 with width 20 ends at column
          // 119, so a texel at 110 has 9 columns to its right.
          EXPECT_TRUE(p.x + p.width - 1 - x >= colouring::kMargin || p.x + p.width == picture.width) << x << "," << y;
          EXPECT_TRUE(y - p.y >= colouring::kMargin || p.y == 0) << x << "," << y;
          EXPECT_TRUE(p.y + p.height - 1 - y >= colouring::kMargin || p.y + p.height == picture.height)
              << x << "," << y;
        }
      // No holder means the ink is lost; two would draw it twice, which shows wherever it is
      // translucent.
      EXPECT_EQ(holders, 1) << x << "," << y;
    }
  EXPECT_TRUE(colouring::piecesOf(clearPicture(30, 20)).empty());
  EXPECT_TRUE(colouring::piecesOf(eng::Image{}).empty());
}

TEST(TrimmedPictureTest, TheTrimmedSpriteDrawsWhatTheWholePictureDraws) {
  eng::View::instance().setDesignResolutionSize({768, 1024});
  eng::View::instance().setFrameSize({768, 1024});
  const char* kName = "Number_Img_1_6_tg_colorPage.png";
  eng::Image picture;
  // Without a readable file both sprites could be placeholders and agree while proving nothing, so
  // the test stops here.
  ASSERT_TRUE(eng::loadPng(kName, picture));
  for (const float scale : {1.0f, 1.7f}) {
    std::vector<eng::Canvas> frames;
    for (const bool trimmed : {false, true}) {
      eng::RefPtr<eng::Scene> scene = eng::Scene::create();
      eng::RefPtr<eng::Layer> zoom = eng::Layer::create();
      zoom->setScale(scale);
      scene->addChild(zoom.get());
      eng::Sprite* s = trimmed ? colouring::trimmedSprite(kName) : eng::Sprite::create(kName);
      // A corner anchor makes the result depend on the sprite's full size: a trimmed sprite that
      // reported a smaller size would land elsewhere.
      s->setAnchorPoint({1, 1});
      s->setPosition(384, 512);
      zoom->addChild(s);
      eng::Renderer renderer;
      renderer.renderFrame(scene.get());
      // The frame is kept by value because the renderer ends with this pass. Index 0 is the whole
      // picture and index 1 the trimmed one.
      frames.push_back(renderer.frame());
    }
    ASSERT_EQ(frames[0].width(), frames[1].width());
    int differing = 0, worst = 0;
    for (int y = 0; y < frames[0].height(); ++y)
      for (int x = 0; x < frames[0].width(); ++x) {
        const eng::Color4B a = frames[0].pixel(x, y), b = frames[1].pixel(x, y);
        // The largest of the four channel differences: (10, 20, 30, 255) against (11, 20, 28, 255)
        // gives 2.
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
        differing += d != 0;
        worst = std::max(worst, d);
      }
    // Within one unit a channel where the pieces' sampling rounds apart from the whole's.
    EXPECT_LE(worst, 1) << scale;
    // Unscaled, the two frames must match exactly; the one unit of tolerance is for the zoomed
    // pass.
    if (scale == 1.0f) {
      EXPECT_EQ(differing, 0);
    }
  }
  eng::AutoreleasePool::instance().drain();
}

TEST(TrimmedPictureTest, APictureThatCannotBeReadIsItsPlaceholder) {
  eng::RefPtr<eng::Sprite> s = colouring::trimmedSprite("no_such_numbers.png");
  // The placeholder sits on the sprite itself, which is why there are no child pieces to expect.
  ASSERT_NE(s->texture(), nullptr);
  EXPECT_TRUE(s->texture()->isPlaceholder());
  EXPECT_TRUE(s->children().empty());
}

}  // namespace
