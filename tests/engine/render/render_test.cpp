#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "engine/scene/clipping_node.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_sprite.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/render/simd_levels.h"

namespace eng {
namespace {

using testing::at;
using testing::kBlack;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;

class RendererTest : public testing::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    scene_ = Scene::create();
    scene_->addChild(LayerColor::create(kBlack));
  }
  // Draws the scene on a canvas the size of the design.
  const Canvas& render() {
    canvas_.resize(100, 100);
    Renderer().render(scene_.get(), canvas_);
    return canvas_;
  }
  Sprite* sprite(const std::string& name, Color4B colour, Vec2 at, int side = 20) {
    picture(name, side, side, colour);
    Sprite* s = Sprite::create(name);
    s->setPosition(at);
    return s;
  }

  RefPtr<Scene> scene_;
  Canvas canvas_;
};

TEST(CanvasTest, StoresPremultipliedAndReadsBackStraight) {
  Canvas canvas(4, 4);
  canvas.clear({0, 0, 0, 0});
  const Vec2 square[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  canvas.fillPolygon(square, 4, {}, {255, 0, 0, 128});
  EXPECT_EQ(canvas.pixel(1, 1), (Color4B{255, 0, 0, 128}));
  EXPECT_EQ(canvas.data()[5], 0x80000080u);  // premultiplied: red 128, alpha 128
  canvas.clear(kWhite);
  canvas.fillPolygon(square, 4, {}, {255, 0, 0, 128});
  EXPECT_EQ(canvas.pixel(2, 2), (Color4B{255, 127, 127, 255}));
  Image image = canvas.toImage();
  EXPECT_EQ(image.pixel(3, 3)[1], 127);
}

TEST(CanvasTest, NeighbouringShapesMeetWithoutGapOrOverlap) {
  Canvas canvas(20, 3);
  canvas.clear({0, 0, 0, 0});
  const Vec2 left[4] = {{0, 0}, {10.3f, 0}, {10.3f, 3}, {0, 3}};
  const Vec2 right[4] = {{10.3f, 0}, {20, 0}, {20, 3}, {10.3f, 3}};
  canvas.fillPolygon(left, 4, {}, kRed, Blend::Additive);
  canvas.fillPolygon(right, 4, {}, kGreen, Blend::Additive);
  for (int x = 0; x < 20; ++x) {
    Color4B c = canvas.pixel(x, 1);
    EXPECT_TRUE(c == kRed || c == kGreen) << "x " << x << " " << c;
  }
  EXPECT_EQ(canvas.pixel(9, 1), kRed);
  EXPECT_EQ(canvas.pixel(10, 1), kGreen);  // its centre 10.5 lies right of 10.3
}

// A turn by `degrees`, scaled by (sx, sy) along the picture's own axes, then moved to (x, y).
AffineTransform turned(float degrees, float sx, float sy, float x, float y) {
  const float r = degrees * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
  return AffineTransform{cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

// A draw's placing, named for the failure message.
struct Placing {
  const char* what;
  AffineTransform toCanvas;
};

// The fast paths, once at each vector level: each must give the bytes of the general path.
class CanvasRowsTest : public testing::SimdLevelTest {};
INSTANTIATE_TEST_SUITE_P(EveryLevel, CanvasRowsTest, ::testing::ValuesIn(kSimdLevels), testing::simdLevelTestName);

TEST(CanvasTest, ALevelIsOnlyEverNarrowed) {
  struct Case {
    const char* asked;
    SimdLevel widest, expected;
  };
  const Case cases[] = {
      {nullptr, SimdLevel::Avx2, SimdLevel::Avx2},       {"", SimdLevel::Sse2, SimdLevel::Sse2},
      {"scalar", SimdLevel::Avx512, SimdLevel::Scalar}, {"sse2", SimdLevel::Avx2, SimdLevel::Sse2},
      {"avx512", SimdLevel::Avx2, SimdLevel::Avx2},     {"avx2", SimdLevel::Scalar, SimdLevel::Scalar},
      {"AVX-9000", SimdLevel::Sse2, SimdLevel::Sse2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(narrowSimdLevel(c.asked, c.widest), c.expected) << (c.asked ? c.asked : "unset");
  EXPECT_LE(allowedSimdLevel(), processorSimdLevel());
  EXPECT_EQ(pinSimdLevel(SimdLevel::Avx512), allowedSimdLevel());  // never wider than allowed
  EXPECT_EQ(pinSimdLevel(SimdLevel::Scalar), SimdLevel::Scalar);
  EXPECT_EQ(simdLevel(), SimdLevel::Scalar);
  pinSimdLevel(allowedSimdLevel());
}

// The unmasked paths copy and blend whole rows, or sample a turned picture's inside without clamping; a mask
// sends the same draw down the general path, texel by texel, which must give the same bytes.
TEST_P(CanvasRowsTest, UnmaskedRowsMatchTheGeneralPath) {
  // Wide enough for whole vector steps of every width and a tail.
  constexpr int kSide = 37, kTall = 5;
  Image picture;
  picture.width = kSide;
  picture.height = kTall;
  picture.rgba.resize(kSide * kTall * 4);
  for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * 37 + i / 4 * 11);
  // Upright stripes nine texels wide, opaque, translucent and clear in turn: runs of pixels whose taps are all one
  // texel, which the samplers may pass on unmixed.
  Image stripes = picture;
  for (size_t i = 0; i < stripes.rgba.size(); ++i) {
    const size_t stripe = i / 4 % kSide / 9;
    stripes.rgba[i] = i % 4 == 3 ? static_cast<uint8_t>(stripe % 3 == 0 ? 255 : stripe % 3 == 1 ? 140 : 0)
                                 : static_cast<uint8_t>(40 + stripe * 50 + i % 4 * 30);
  }
  Canvas premultipliedSource(kSide, kTall), premultipliedStripes(kSide, kTall);
  premultipliedSource.drawImage(picture, {0, 0, kSide, kTall}, {}, Paint{});
  premultipliedStripes.drawImage(stripes, {0, 0, kSide, kTall}, {}, Paint{});
  const Paint paints[] = {Paint{}, Paint{{255, 128, 0}, 200}, Paint{{255, 255, 255}, 77},
                          Paint{{200, 255, 90}, 255, Blend::Normal, Sampling::Nearest}};
  auto turn = turned;
  const Placing placings[] = {
      {"upright", AffineTransform::translation(2, 1)},
      {"upside down", AffineTransform{1, 0, 0, -1, 3.4f, 30.6f}},
      {"turned and enlarged", turn(30, 1.7f, 1.7f, 14, 2)},
      {"stretched", turn(0, 2.9f, 4.3f, 0.3f, 0.6f)},
      {"mirrored and shrunk", turn(200, -0.45f, 0.8f, 30, 20)},
      {"nearly upright", turn(0.5f, 1.01f, 0.99f, 3.2f, 9.7f)},
      {"a sliver", turn(75, 0.1f, 6, 20, 1)},
      {"far smaller", turn(10, 0.4f, 0.3f, 5, 5)},
  };
  const Vec2 diamond[4] = {{kSide / 2.0f, 0}, {kSide, kTall / 2.0f}, {kSide / 2.0f, kTall}, {0, kTall / 2.0f}};
  // The raw bytes taken as premultiplied hold channels above alpha, whose sums saturate on every path.
  const ImageView aboveAlpha(picture.rgba.data(), kSide, kTall, true);
  for (const ImageView& source : {ImageView(picture), premultipliedSource.view(), ImageView(stripes),
                                   premultipliedStripes.view(), aboveAlpha}) {
    for (const Placing& placing : placings) {
      for (const Paint& paint : paints) {
        constexpr int kW = 64, kH = 48;
        Canvas fast(kW, kH), general(kW, kH);
        for (Canvas* c : {&fast, &general})
          for (int i = 0; i < kW * kH; ++i) c->data()[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        general.pushMask(std::vector<uint8_t>(kW * kH, 255));
        // Every other draw through a diamond clip, whose first and last rows are alike and narrower than the rest.
        const bool clipped = (&paint - paints) % 2 == 1;
        const Vec2* clip = clipped ? diamond : nullptr;
        const int clipCount = clipped ? 4 : 0;
        fast.drawImage(source, {0, 0, kSide, kTall}, placing.toCanvas, paint, clip, clipCount);
        general.drawImage(source, {0, 0, kSide, kTall}, placing.toCanvas, paint, clip, clipCount);
        EXPECT_TRUE(std::equal(fast.data(), fast.data() + kW * kH, general.data()))
            << placing.what << ", opacity " << int(paint.opacity)
            << (paint.sampling == Sampling::Nearest ? ", nearest" : "")
            << (source.premultiplied ? ", premultiplied" : ", straight") << (clipped ? ", clipped" : "") << ", "
            << level();
      }
    }
  }
}

// x * f / 255 rounded to nearest: never a tie, as 2xf is even and 255 odd.
uint32_t nearestProduct(int x, int f) { return static_cast<uint32_t>((2 * x * f + 255) / 510); }
uint32_t grey(uint32_t c, uint32_t a) { return c * 0x010101u | a << 24; }

// Every (channel, factor) pair of the upright rows' three products: straight texels premultiplied, the destination
// under a source's alpha, and a premultiplied source under the paint's opacity; and channels above alpha, whose
// sums saturate on every path. Rows are drawn in pieces that end every way a path finishes a row: on a whole step,
// with an overlapping one, or in the narrower steps and texel by texel.
TEST_P(CanvasRowsTest, UprightRowsRoundEveryProductToNearest) {
  constexpr int kSide = 256;
  std::vector<uint32_t> straight(kSide * kSide), clear(kSide * kSide), ramp(kSide * kSide);
  const std::vector<uint32_t> white(kSide * kSide, 0xFFFFFFFFu);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      straight[y * kSide + x] = grey(x, y);
      clear[y * kSide + x] = grey(0, y);
      ramp[y * kSide + x] = grey(x, x);
    }
  auto view = [](const std::vector<uint32_t>& texels, bool premultiplied) {
    return ImageView(reinterpret_cast<const uint8_t*>(texels.data()), kSide, kSide, premultiplied);
  };
  struct Product {
    const char* what;
    ImageView source;
    const std::vector<uint32_t>* under;  // the destination before the draw, else transparent black
    bool fadedRows;                      // row y drawn with opacity y
    uint32_t (*expected)(int x, int y);
  };
  const Product products[] = {
      {"straight premultiplied", view(straight, false), nullptr, false,
       [](int x, int y) { return grey(nearestProduct(x, y), y); }},
      {"under a source's alpha", view(clear, true), &ramp, false,
       [](int x, int y) { return grey(nearestProduct(x, 255 - y), nearestProduct(x, 255 - y) + y); }},
      // Channels above alpha (not made by a canvas, but a caller's premultiplied pixels may hold them).
      {"saturated", view(straight, true), &white, false,
       [](int x, int y) { return grey(std::min(255, x + 255 - y), 255); }},
      {"faded", view(ramp, true), nullptr, true, [](int x, int y) { return nearestProduct(x, y) * 0x01010101u; }},
  };
  const int pieces[] = {45, 40, 32, 4, 3, 1, 131};
  for (const Product& p : products) {
    Canvas canvas(kSide, kSide);
    if (p.under) std::copy(p.under->begin(), p.under->end(), canvas.data());
    const int rows = p.fadedRows ? 1 : kSide;
    for (int y = 0; y < kSide; y += rows)
      for (int x = 0, k = 0; x < kSide; x += pieces[k++]) {
        const int piece = pieces[k];
        Paint paint;
        if (p.fadedRows) paint.opacity = static_cast<uint8_t>(y);
        canvas.drawImage(p.source, {x, y, piece, rows},
                         AffineTransform::translation(static_cast<float>(x), static_cast<float>(y)), paint);
      }
    int wrong = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        if (canvas.data()[y * kSide + x] != p.expected(x, y) && wrong++ < 3)
          ADD_FAILURE() << p.what << " at (" << x << ", " << y << "): " << std::hex << canvas.data()[y * kSide + x]
                        << " for " << p.expected(x, y) << ", " << level();
  }
}

// A square picture of `side` texels, no two neighbours alike and every alpha there is.
Image patterned(int side) {
  Image picture;
  picture.width = picture.height = side;
  picture.rgba.resize(static_cast<size_t>(side) * side * 4);
  for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * 53 + i / 4 * 7);
  return picture;
}

// A turned picture's rows take their spans band by band and their coordinates a row at a time; the general path
// solves each row alone. Outlines whose edges end between rows, or whose rows barely cross them, must still give
// the same pixels: near-level and near-upright edges, spans of a pixel or none, outlines reaching past the canvas.
TEST_P(CanvasRowsTest, TurnedOutlinesAtTheirExtremesMatchTheGeneralPath) {
  constexpr int kSide = 24, kW = 70, kH = 50;
  const Image picture = patterned(kSide);
  Canvas premultiplied(kSide, kSide);
  premultiplied.drawImage(picture, {0, 0, kSide, kSide}, {}, Paint{});
  auto turn = [](float degrees, float scale, float x, float y) { return turned(degrees, scale, scale, x, y); };
  const Placing placings[] = {
      {"a hair past level", turn(0.02f, 1.3f, 5.5f, 3.25f)},
      {"a hair short of upright", turn(89.97f, 1.1f, 40.5f, 2.5f)},
      {"a hair past upright", turn(90.03f, 0.9f, 30, 1)},
      {"tiny", turn(33, 0.05f, 20.3f, 20.7f)},
      {"huge", turn(12, 40, -300, -200)},
      {"off the top left", turn(150, 1.6f, 10, 12)},
      {"off the bottom right", turn(-25, 1.4f, 55, 30)},
      {"a sliver between rows", AffineTransform{1.5f, 0.004f, 0.3f, 0.02f, 8, 20.4f}},
  };
  // Clip outlines of many edges, some ending between the same rows, and one wider than the picture.
  const Vec2 octagon[8] = {{8, 0}, {16, 0}, {24, 8}, {24, 16}, {16, 24}, {8, 24}, {0, 16}, {0, 8}};
  const Vec2 triangle[3] = {{-10, 12}, {30, 0.5f}, {12, 40}};
  struct Outline {
    const Vec2* clip;
    int count;
  };
  const Outline outlines[] = {{nullptr, 0}, {octagon, 8}, {triangle, 3}};
  for (const ImageView& source : {ImageView(picture), premultiplied.view()}) {
    for (const Placing& placing : placings) {
      for (const Outline& outline : outlines) {
        Canvas fast(kW, kH), general(kW, kH);
        for (Canvas* c : {&fast, &general})
          for (int i = 0; i < kW * kH; ++i) c->data()[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        general.pushMask(std::vector<uint8_t>(kW * kH, 255));
        for (Canvas* c : {&fast, &general})
          c->drawImage(source, {0, 0, kSide, kSide}, placing.toCanvas, Paint{}, outline.clip, outline.count);
        EXPECT_TRUE(std::equal(fast.data(), fast.data() + kW * kH, general.data()))
            << placing.what << ", " << outline.count << " clip points"
            << (source.premultiplied ? ", premultiplied" : ", straight") << ", " << level();
      }
    }
  }
}

// A picture shrunk to a hair across under a clip far wider than it: its rows start at coordinates past the bounds
// of 16.16 fixed point, held there as the general path holds them, so its one column falls where it does there.
TEST_P(CanvasRowsTest, RowsStartingPastTheFixedPointBoundsMatchTheGeneralPath) {
  constexpr int kSide = 24, kW = 70, kH = 50;
  const Image picture = patterned(kSide);
  const AffineTransform toCanvas{2e-8f, 0, 0, 1.5f, 35.3f, 5};
  const Vec2 wide[4] = {{-1.5e9f, 0}, {1.5e9f, 0}, {1.5e9f, kSide}, {-1.5e9f, kSide}};
  Canvas fast(kW, kH), general(kW, kH);
  general.pushMask(std::vector<uint8_t>(kW * kH, 255));
  for (Canvas* c : {&fast, &general}) c->drawImage(picture, {0, 0, kSide, kSide}, toCanvas, Paint{}, wide, 4);
  EXPECT_TRUE(std::equal(fast.data(), fast.data() + kW * kH, general.data())) << level();
  EXPECT_NE(fast.data()[20 * kW + 10], fast.data()[20 * kW + 60]) << "the picture's two sides, " << level();
}

TEST_P(CanvasRowsTest, PicturesWiderThanTheFastLanesReachMatchTheGeneralPath) {
  // Past 16384 texels across, coordinates in 16.16 no longer fit the sampler's 32-bit lanes.
  constexpr int kWide = 20000, kTall = 3, kW = 64, kH = 48;
  Image picture;
  picture.width = kWide;
  picture.height = kTall;
  picture.rgba.resize(static_cast<size_t>(kWide) * kTall * 4);
  for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * 37 + i / 4 * 11);
  const float r = 5 * 3.14159265f / 180, sx = 60.0f / kWide, sy = 12;
  const AffineTransform toCanvas{std::cos(r) * sx, std::sin(r) * sx, -std::sin(r) * sy, std::cos(r) * sy, 2, 4};
  Canvas fast(kW, kH), general(kW, kH);
  general.pushMask(std::vector<uint8_t>(kW * kH, 255));
  for (Canvas* c : {&fast, &general}) c->drawImage(picture, {0, 0, kWide, kTall}, toCanvas, Paint{});
  EXPECT_TRUE(std::equal(fast.data(), fast.data() + kW * kH, general.data())) << level();
}

// Rows far wider than the fast samplers take in one run of steps: every row length from one step to several runs,
// each with every remainder, against the general path.
TEST_P(CanvasRowsTest, LongTurnedRowsMatchTheGeneralPath) {
  constexpr int kSide = 40, kW = 420, kH = 150;
  Image picture;
  picture.width = picture.height = kSide;
  picture.rgba.resize(kSide * kSide * 4);
  // Solid squares of eight texels with lettering-like dots, so that steps both mix and pass through unmixed.
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      uint8_t* p = &picture.rgba[(y * kSide + x) * 4];
      const int square = x / 8 + y / 8 * 5, dot = (x * 7 + y * 13) % 23 == 0;
      p[0] = static_cast<uint8_t>(40 + square * 9 + dot * 100), p[1] = static_cast<uint8_t>(200 - square * 5);
      p[2] = static_cast<uint8_t>(square * 31), p[3] = static_cast<uint8_t>(square % 3 == 0 ? 255 : 90 + square * 6);
    }
  const AffineTransform toCanvas = turned(3, 10.3f, 3.4f, 1.3f, 2.6f);
  for (const Paint& paint : {Paint{}, Paint{{255, 128, 0}, 200}}) {
    Canvas fast(kW, kH), general(kW, kH);
    for (Canvas* c : {&fast, &general})
      for (int i = 0; i < kW * kH; ++i) c->data()[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    general.pushMask(std::vector<uint8_t>(kW * kH, 255));
    // A diamond clip makes the rows grow by a few pixels each, through every length and remainder.
    const Vec2 diamond[4] = {{kSide / 2.0f, 0}, {kSide, kSide / 2.0f}, {kSide / 2.0f, kSide}, {0, kSide / 2.0f}};
    for (Canvas* c : {&fast, &general}) c->drawImage(picture, {0, 0, kSide, kSide}, toCanvas, paint, diamond, 4);
    EXPECT_TRUE(std::equal(fast.data(), fast.data() + kW * kH, general.data()))
        << "opacity " << int(paint.opacity) << ", " << level();
  }
}

// A square picture whose pixels are repainted in place, at the same address, from a seed: what a copy kept by
// where the pixels lie must not be fooled by.
struct RepaintedPicture {
  Image image;
  int spread;
  RepaintedPicture(int side, int spread) : spread(spread) {
    image.width = image.height = side;
    image.rgba.resize(static_cast<size_t>(side) * side * 4);
  }
  void paint(int seed) {
    for (size_t i = 0; i < image.rgba.size(); ++i)
      image.rgba[i] = static_cast<uint8_t>(i * spread + seed * (i / 4));
  }
};

// A picture drawn turned again and again is premultiplied once while it stays the same, and afresh when its pixels,
// its rect or its version change; pixels of no known version every time.
TEST_P(CanvasRowsTest, APictureTurnedAgainIsPremultipliedAfreshWhenItChanges) {
  constexpr int kSide = 24, kW = 64, kH = 48;
  RepaintedPicture repainted(kSide, 37);
  Image& picture = repainted.image;
  auto paint = [&](int seed) { repainted.paint(seed); };
  auto turn = [](float degrees, float x, float y) { return turned(degrees, 1, 1, x, y); };
  for (const bool known : {true, false}) {
    paint(1);
    ImageView view(picture);
    view.version = known ? freshPixelsVersion() : 0;
    Canvas fast(kW, kH), general(kW, kH);
    general.pushMask(std::vector<uint8_t>(kW * kH, 255));
    auto draw = [&](TexelRect rect, const AffineTransform& t) {
      for (Canvas* c : {&fast, &general}) c->drawImage(view, rect, t, Paint{});
      EXPECT_TRUE(std::equal(fast.data(), fast.data() + kW * kH, general.data()))
          << (known ? "known" : "unknown") << " version, rect " << rect.x << ", " << level();
    };
    draw({0, 0, kSide, kSide}, turn(20, 20, 4));
    draw({0, 0, kSide, kSide}, turn(-35, 30, 20));  // the same picture again
    paint(2);                                        // changed in place, at the same address
    if (known) view.version = freshPixelsVersion();
    draw({0, 0, kSide, kSide}, turn(50, 25, 10));
    draw({4, 2, 16, 20}, turn(10, 5, 20));  // another rect of it
  }
}

// Naming a coming picture is only a hint: whatever it names, inside the picture, past its edges or nothing, the
// draws that follow lay the bytes they lay without it.
TEST_P(CanvasRowsTest, AForeseenPictureChangesNoPixel) {
  constexpr int kSide = 24, kW = 64, kH = 48;
  RepaintedPicture repainted(kSide, 41);
  repainted.paint(3);
  ImageView view(repainted.image);
  view.version = freshPixelsVersion();
  const TexelRect named[] = {{0, 0, kSide, kSide}, {4, 2, 16, 20}, {-5, -5, 200, 200}, {30, 30, 8, 8}, {0, 0, 0, 0}};
  for (const TexelRect& rect : named) {
    Canvas told(kW, kH), plain(kW, kH);
    told.foresee(view, rect);
    told.foresee(ImageView{}, rect);  // nothing to ask for
    told.foresee(view, rect);
    for (Canvas* c : {&told, &plain}) {
      c->drawImage(view, {0, 0, kSide, kSide}, turned(30, 1.1f, 1.1f, 30, 4), Paint{});
      c->drawImage(view, {4, 2, 16, 20}, turned(-20, 0.9f, 0.9f, 10, 20), Paint{});
    }
    EXPECT_TRUE(std::equal(told.data(), told.data() + kW * kH, plain.data()))
        << "rect " << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ", " << level();
  }
}

// A swarm of one straight picture drawn upright reads a premultiplied copy of it, made by a turned draw of it or by
// its second upright draw in a row: each draw must still show the picture's pixels as they are at that draw, when
// they change in place with a new version, and every time for pixels of no known version.
TEST_P(CanvasRowsTest, AnUprightSwarmOfOnePictureShowsItsPixelsAsTheyAre) {
  constexpr int kSide = 24, kW = 64, kH = 48;
  RepaintedPicture repainted(kSide, 29);
  Image& picture = repainted.image;
  auto paint = [&](int seed) { repainted.paint(seed); };
  struct Step {
    const char* what;
    int repaint;  // > 0: the pixels repainted in place with this seed first (a new version where one is known)
    TexelRect rect;
    AffineTransform toCanvas;
    Paint look;
  };
  const AffineTransform at = AffineTransform::translation(3, 5), again = AffineTransform::translation(30, 17);
  const TexelRect whole{0, 0, kSide, kSide}, part{4, 2, 16, 20};
  const Paint plain, faded{{255, 255, 255}, 180};
  const Step steps[] = {
      {"first upright", 0, whole, at, plain},
      {"second upright in a row", 0, whole, again, faded},
      {"third", 0, whole, at, plain},
      {"after a change in place", 2, whole, again, faded},
      {"second after the change", 0, whole, at, faded},
      {"third after the change", 0, whole, again, plain},
      {"turned after a change", 3, whole, turned(25, 1, 1, 20, 4), plain},
      {"upright after turned", 0, whole, at, faded},
      {"another rect of it", 0, part, again, plain},
      {"that rect again", 0, part, at, faded},
      {"the whole after the rect", 0, whole, again, plain},
      {"changed after the rect", 4, whole, at, faded},
  };
  for (const bool known : {true, false}) {
    paint(1);
    ImageView view(picture);
    view.version = known ? freshPixelsVersion() : 0;
    Canvas fast(kW, kH), general(kW, kH);
    for (Canvas* c : {&fast, &general})
      for (int i = 0; i < kW * kH; ++i) c->data()[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    general.pushMask(std::vector<uint8_t>(kW * kH, 255));
    for (const Step& step : steps) {
      if (step.repaint) paint(step.repaint);
      if (step.repaint && known) view.version = freshPixelsVersion();
      for (Canvas* c : {&fast, &general}) c->drawImage(view, step.rect, step.toCanvas, step.look);
      EXPECT_TRUE(std::equal(fast.data(), fast.data() + kW * kH, general.data()))
          << step.what << ", " << (known ? "known" : "unknown") << " version, " << level();
    }
  }
}

TEST_F(RendererTest, DrawOrderFollowsGlobalZOverTreeOrder) {
  Sprite* first = sprite("red.png", kRed, {30, 50});
  Sprite* second = sprite("green.png", kGreen, {40, 50});
  scene_->addChild(first);
  scene_->addChild(second);
  // A child behind its parent shows only where the parent does not cover it.
  Sprite* parent = sprite("blue.png", kBlue, {70, 50});
  Sprite* behind = sprite("green.png", kGreen, {20, 10});
  parent->addChild(behind, -1);
  scene_->addChild(parent);
  Sprite* hiddenParent = sprite("white.png", kWhite, {50, 85});
  hiddenParent->addChild(sprite("white.png", kWhite, {10, 10}));
  hiddenParent->setVisible(false);
  scene_->addChild(hiddenParent);

  render();
  EXPECT_EQ(at(canvas_, 35, 50), kGreen);  // later in the tree is on top
  EXPECT_EQ(at(canvas_, 25, 50), kRed);
  EXPECT_EQ(at(canvas_, 75, 50), kBlue);
  EXPECT_EQ(at(canvas_, 85, 50), kGreen);
  EXPECT_EQ(at(canvas_, 50, 85), kBlack);  // invisible parent hides its children too

  first->setGlobalZOrder(1);
  render();
  EXPECT_EQ(at(canvas_, 35, 50), kRed);
  first->setGlobalZOrder(0);
  second->setLocalZOrder(-5);  // now behind the black layer
  render();
  EXPECT_EQ(at(canvas_, 35, 50), kRed);
  EXPECT_EQ(at(canvas_, 45, 50), kBlack);
}

// Squares of one size stacked on one spot, a child laid exactly over its parent: the one that shows on top, for
// each way of stacking them.
TEST_F(RendererTest, ChildrenBelowZeroLieUnderTheParentTheRestOverItInZThenInTheOrderAdded) {
  // On the spot: at (50, 50) in the scene, at the parent's middle in a parent.
  auto put = [this](Node* parent, Color4B colour, int z = 0) {
    const std::string name = std::to_string(colour.r) + "_" + std::to_string(colour.g) + "_" + std::to_string(colour.b);
    Sprite* s = sprite(name + ".png", colour, parent == scene_.get() ? Vec2(50, 50) : Vec2(10, 10));
    parent->addChild(s, z);
    return s;
  };
  // A red parent with a green child and then a blue one: children under it show with the parent moved off.
  auto two = [&](Node* s, int first, int second) {
    Sprite* p = put(s, kRed);
    const bool under = first < 0 && second < 0;
    if (under) p->setPosition(80, 80);
    put(p, kGreen, first)->setPosition(under ? Vec2(-20, -20) : Vec2(10, 10));
    put(p, kBlue, second)->setPosition(under ? Vec2(-20, -20) : Vec2(10, 10));
  };
  struct Row {
    const char* what;
    std::function<void(Node* scene)> stack;
    Color4B top;
  };
  const Row rows[] = {
      {"a child below zero", [&](Node* s) { put(put(s, kRed), kGreen, -1); }, kRed},
      {"a child at zero", [&](Node* s) { put(put(s, kRed), kGreen, 0); }, kGreen},
      {"a child above zero", [&](Node* s) { put(put(s, kRed), kGreen, 3); }, kGreen},
      {"two children at zero", [&](Node* s) { two(s, 0, 0); }, kBlue},
      {"a higher z added first", [&](Node* s) { two(s, 2, 1); }, kGreen},
      {"two children below zero", [&](Node* s) { two(s, -1, -1); }, kBlue},
      {"a lower z below zero added last", [&](Node* s) { two(s, -1, -2); }, kGreen},
      {"a later parent over an earlier one's children",
       [&](Node* s) {
         put(put(s, kRed), kGreen, 5);
         put(s, kBlue);
       },
       kBlue},
      {"a child of global z 1 over a later parent",
       [&](Node* s) {
         put(put(s, kRed), kGreen)->setGlobalZOrder(1);
         put(s, kBlue);
       },
       kGreen},
      {"a parent of global z 1 over a later parent",
       [&](Node* s) {
         put(s, kRed)->setGlobalZOrder(1);
         put(s, kBlue);
       },
       kRed},
      {"equal global z keeps the order of the tree",
       [&](Node* s) {
         put(put(s, kRed), kGreen)->setGlobalZOrder(1);
         put(s, kBlue)->setGlobalZOrder(1);
       },
       kBlue},
      {"global z below zero under the scene's own layer",
       [&](Node* s) { put(put(s, kRed), kGreen, 1)->setGlobalZOrder(-1); },
       kRed},
  };
  for (const Row& row : rows) {
    scene_ = Scene::create();
    scene_->addChild(LayerColor::create(kBlack));
    row.stack(scene_.get());
    EXPECT_EQ(at(render(), 50, 50), row.top) << row.what;
  }
}

TEST_F(RendererTest, RotationIsClockwiseSkewsAxesApartAndFlipsMirrorInPlace) {
  // Left half red, right half blue.
  picture("halves.png", 20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; });
  Sprite* s = Sprite::create("halves.png");
  s->setPosition(50, 50);
  s->setRotation(90);
  scene_->addChild(s);
  render();
  EXPECT_EQ(at(canvas_, 50, 44), kBlue);  // the right half turns down
  EXPECT_EQ(at(canvas_, 50, 55), kRed);
  EXPECT_EQ(at(canvas_, 43, 50), kBlack);
  EXPECT_EQ(at(canvas_, 56, 50), kBlack);

  s->setRotation(0);
  s->setRotationY(45);  // the x axis alone turns (a skew): the right half slides down, the left half up
  render();
  EXPECT_EQ(at(canvas_, 56, 44), kBlue);
  EXPECT_EQ(at(canvas_, 44, 56), kRed);
  EXPECT_EQ(at(canvas_, 56, 56), kBlack);
  EXPECT_EQ(at(canvas_, 44, 44), kBlack);

  s->setRotation(0);
  s->setFlippedX(true);
  s->setFlippedX(true);  // a set-flag, not a toggle
  render();
  EXPECT_EQ(at(canvas_, 42, 50), kBlue);
  EXPECT_EQ(at(canvas_, 57, 50), kRed);

  s->setFlippedX(false);
  s->setScale(2, 1);
  render();
  EXPECT_EQ(at(canvas_, 31, 50), kRed);
  EXPECT_EQ(at(canvas_, 68, 50), kBlue);
  EXPECT_EQ(at(canvas_, 29, 50), kBlack);
}

TEST_F(RendererTest, TextureRectDrawsOnlyThatPart) {
  picture("halves.png", 20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; });
  Sprite* s = Sprite::create("halves.png");
  s->setTextureRect({10, 0, 10, 10});
  EXPECT_EQ(s->contentSize(), Size(10, 10));
  s->setPosition(50, 50);
  scene_->addChild(s);
  render();
  EXPECT_EQ(at(canvas_, 45, 50), kBlue);
  EXPECT_EQ(at(canvas_, 54, 50), kBlue);
  EXPECT_EQ(at(canvas_, 44, 50), kBlack);
}

// A rect of fractional texels draws the nearest whole ones: each texel of the picture has its own colour, so the
// drawing tells which texels it took.
TEST_F(RendererTest, AFractionalTextureRectDrawsTheNearestWholeTexels) {
  picture("texels.png", 20, 10, [](int x, int y) {
    return Color4B{static_cast<uint8_t>(x * 12), static_cast<uint8_t>(y * 25), 255, 255};
  });
  Sprite* s = Sprite::create("texels.png");
  s->setAnchorPoint({0, 0});
  s->setPosition(40, 40);
  scene_->addChild(s);
  const struct {
    Rect rect;
    std::array<int, 4> texels;  // x, y, width, height
  } rows[] = {
      {{9.6f, 0.4f, 10.4f, 9.5f}, {10, 0, 10, 10}},
      {{0.5f, 2.49f, 3.5f, 4.51f}, {1, 2, 4, 5}},
      {{10.2f, 0.7f, 9.7f, 9.3f}, {10, 1, 10, 9}},
  };
  for (const auto& row : rows) {
    s->setTextureRect(row.rect);
    render();
    // Texel rows run top first, design rows bottom first.
    int width = 0, height = 0;
    while (width < 60 && at(canvas_, 40 + width, 40) != kBlack) ++width;
    while (height < 60 && at(canvas_, 40, 40 + height) != kBlack) ++height;
    const Color4B first = height ? at(canvas_, 40, 40 + height - 1) : kBlack;
    EXPECT_EQ((std::array{first.r / 12, first.g / 25, width, height}), row.texels)
        << row.rect.origin.x << ", " << row.rect.origin.y << ", " << row.rect.size.width << ", "
        << row.rect.size.height;
  }
}

// A sprite standing still is laid from what its earlier frames kept: what changes it must still show at once.
TEST_F(RendererTest, AStillTurnedSpriteShowsNewPixelsAndMovesAtOnce) {
  Sprite* s = sprite("turned.png", kRed, {50, 50});
  s->setRotation(30);
  scene_->addChild(s);
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(at(render(), 50, 50), kRed) << "frame " << frame;
  std::vector<uint8_t> pixels(20 * 20 * 4, 0);
  for (size_t i = 0; i < pixels.size(); i += 4) pixels[i + 2] = pixels[i + 3] = 255;
  s->texture()->upload(pixels.data(), PixelFormat::RGBA8888, 20, 20);
  EXPECT_EQ(at(render(), 50, 50), kBlue);
  s->setPosition(20, 20);
  EXPECT_EQ(at(render(), 50, 50), kBlack);
  EXPECT_EQ(at(canvas_, 20, 20), kBlue);
}

TEST_F(RendererTest, DesignSpaceStretchesOverTheCanvas) {
  scene_->addChild(sprite("red.png", kRed, {25, 50}, 10));
  Canvas wide(200, 100);
  Renderer().render(scene_.get(), wide);
  EXPECT_EQ(wide.pixel(41, 50), kRed);
  EXPECT_EQ(wide.pixel(59, 50), kRed);
  EXPECT_EQ(wide.pixel(39, 50), kBlack);
  EXPECT_EQ(wide.pixel(61, 50), kBlack);
  EXPECT_EQ(wide.pixel(50, 44), kBlack);  // y keeps its scale: design 45..55 is rows 45..55
  EXPECT_EQ(wide.pixel(50, 46), kRed);
}

TEST_F(RendererTest, OpacityCascadesOnlyFromParentsThatCascadeAndTintMultiplies) {
  Node* parent = Node::create();
  parent->setOpacity(128);
  Sprite* child = sprite("white.png", kWhite, {30, 50});
  child->setColor({255, 0, 0});
  parent->addChild(child);
  scene_->addChild(parent);
  render();
  EXPECT_EQ(at(canvas_, 30, 50), kRed);
  parent->setCascadeOpacityEnabled(true);
  render();
  EXPECT_EQ(at(canvas_, 30, 50), (Color4B{128, 0, 0, 255}));
  child->setOpacity(0);
  render();
  EXPECT_EQ(at(canvas_, 30, 50), kBlack);  // transparent, but still in the tree
}

TEST_F(RendererTest, HalfBarFromTheBottomDrawsTheLowerHalfAtFullWidth) {
  picture("bar.png", 20, 20, kWhite);
  ProgressSprite* bar = ProgressSprite::create(Sprite::create("bar.png"));
  bar->setType(ProgressType::Bar);
  bar->setMidpoint({1, 0});
  bar->setBarChangeRate({0, 1});
  bar->setPercentage(50);
  bar->setPosition(50, 50);
  scene_->addChild(bar);
  render();
  EXPECT_EQ(at(canvas_, 40, 40), kWhite);
  EXPECT_EQ(at(canvas_, 59, 49), kWhite);
  EXPECT_EQ(at(canvas_, 50, 50), kBlack);
  EXPECT_EQ(at(canvas_, 50, 39), kBlack);
  EXPECT_EQ(at(canvas_, 39, 45), kBlack);

  bar->setPercentage(0);
  render();
  EXPECT_EQ(at(canvas_, 50, 41), kBlack);
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(25);  // grows from the left edge
  render();
  EXPECT_EQ(at(canvas_, 41, 58), kWhite);
  EXPECT_EQ(at(canvas_, 44, 41), kWhite);
  EXPECT_EQ(at(canvas_, 46, 50), kBlack);
}

TEST_F(RendererTest, RadialSweepRunsClockwiseFromTwelve) {
  picture("dial.png", 20, 20, kWhite);
  ProgressSprite* dial = ProgressSprite::create(Sprite::create("dial.png"));
  dial->setPosition(50, 50);
  scene_->addChild(dial);
  struct Case {
    float percent;
    bool upperRight, lowerRight, lowerLeft, upperLeft;
  };
  const Case cases[] = {{0, false, false, false, false},
                        {25, true, false, false, false},
                        {50, true, true, false, false},
                        {75, true, true, true, false},
                        {100, true, true, true, true}};
  for (const Case& c : cases) {
    dial->setPercentage(c.percent);
    render();
    auto lit = [&](int x, int y) { return at(canvas_, x, y) == kWhite; };
    EXPECT_EQ(lit(55, 55), c.upperRight) << c.percent;
    EXPECT_EQ(lit(55, 44), c.lowerRight) << c.percent;
    EXPECT_EQ(lit(44, 44), c.lowerLeft) << c.percent;
    EXPECT_EQ(lit(44, 55), c.upperLeft) << c.percent;
  }
}

class ClipTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    stencil_ = DrawNode::create();
    clip_ = ClippingNode::create(stencil_.get());
    picture("cover.png", 100, 100, kRed);
    Sprite* cover = Sprite::create("cover.png");
    cover->setPosition(50, 50);
    clip_->addChild(cover);
    scene_->addChild(clip_.get());
  }
  // A second clip, its stencil one dot, over a green cover of the whole canvas; the caller places it.
  ClippingNode* greenClip(Vec2 dot, float radius) {
    DrawNode* stencil = DrawNode::create();
    stencil->drawDot(dot, radius, {1, 1, 1, 1});
    ClippingNode* clip = ClippingNode::create(stencil);
    picture("cover2.png", 100, 100, kGreen);
    Sprite* cover = Sprite::create("cover2.png");
    cover->setPosition(50, 50);
    clip->addChild(cover);
    return clip;
  }
  RefPtr<DrawNode> stencil_;
  RefPtr<ClippingNode> clip_;
};

TEST_F(ClipTest, EmptyStencilShowsNothingPlainAndEverythingInverted) {
  render();
  EXPECT_EQ(at(canvas_, 50, 50), kBlack);
  EXPECT_EQ(at(canvas_, 5, 95), kBlack);
  clip_->setInverted(true);
  render();
  EXPECT_EQ(at(canvas_, 50, 50), kRed);
  EXPECT_EQ(at(canvas_, 5, 95), kRed);
}

TEST_F(ClipTest, InvertedStencilCutsHolesWhereDotsLie) {
  clip_->setInverted(true);
  stencil_->drawDot({30, 50}, 8, {1, 1, 1, 1});
  stencil_->drawDot({70, 50}, 8, {1, 1, 1, 0});  // only coverage counts, not the dot's colour
  render();
  EXPECT_EQ(at(canvas_, 30, 50), kBlack);
  EXPECT_EQ(at(canvas_, 70, 50), kBlack);
  EXPECT_EQ(at(canvas_, 35, 55), kBlack);
  EXPECT_EQ(at(canvas_, 50, 50), kRed);
  EXPECT_EQ(at(canvas_, 30, 60), kRed);

  clip_->setInverted(false);  // switched while shown
  render();
  EXPECT_EQ(at(canvas_, 30, 50), kRed);
  EXPECT_EQ(at(canvas_, 50, 50), kBlack);

  // A child lifted by global z is still clipped by its clipping ancestor.
  clip_->children()[0]->setGlobalZOrder(5);
  render();
  EXPECT_EQ(at(canvas_, 50, 50), kBlack);
  EXPECT_EQ(at(canvas_, 70, 50), kRed);
}

TEST_F(ClipTest, StencilKeepsThousandsOfDotsAsAMaskNotAList) {
  clip_->setInverted(true);
  for (int i = 0; i < 3000; ++i) stencil_->drawDot({10 + i * 0.02f, 20}, 5, {1, 1, 1, 1});
  EXPECT_EQ(stencil_->shapeCount(), 0u);
  stencil_->drawPoint({80, 80}, 10, {1, 1, 1, 1});  // a square, side 10: 75..85
  render();
  EXPECT_EQ(at(canvas_, 10, 20), kBlack);
  EXPECT_EQ(at(canvas_, 69, 20), kBlack);
  EXPECT_EQ(at(canvas_, 40, 27), kRed);
  EXPECT_EQ(at(canvas_, 75, 84), kBlack);
  EXPECT_EQ(at(canvas_, 74, 80), kRed);
  EXPECT_EQ(at(canvas_, 86, 80), kRed);
  // The stencil follows its own transform in the clipping node's space.
  stencil_->setPosition(0, 50);
  render();
  EXPECT_EQ(at(canvas_, 10, 20), kRed);
  EXPECT_EQ(at(canvas_, 10, 70), kBlack);
}

TEST_F(ClipTest, OneStencilServesSeveralClips) {
  clip_->setInverted(true);
  ClippingNode* second = ClippingNode::create(stencil_.get());
  second->setInverted(true);
  picture("cover2.png", 40, 40, kGreen);
  Sprite* cover = Sprite::create("cover2.png");
  cover->setPosition(50, 80);
  second->addChild(cover);
  scene_->addChild(second);
  stencil_->drawDot({50, 80}, 6, {1, 1, 1, 1});
  render();
  EXPECT_EQ(at(canvas_, 50, 80), kBlack);
  EXPECT_EQ(at(canvas_, 50, 90), kGreen);
  EXPECT_EQ(at(canvas_, 20, 20), kRed);
}

// A point carried from the screen into the stencil lands where it shows, however the clip and the layers above it
// stand: a layer squashed for a banner, a clip moved in it, a stencil moved in the clip.
TEST_F(ClipTest, APointCarriedIntoTheStencilShowsWhereItWasOnTheScreen) {
  clip_->setInverted(true);
  RefPtr<ClippingNode> clip = clip_;
  clip->removeFromParent(false);
  Node* layer = Node::create();
  layer->setContentSize({100, 100});
  layer->setIgnoreAnchorPointForPosition(true);  // as a layer stands
  layer->setAnchorPoint({0.5f, 0});
  layer->setScaleY(0.5f);
  layer->addChild(clip.get());
  scene_->addChild(layer);
  clip->setPosition(10, 0);
  stencil_->setPosition(0, 20);
  struct Case {
    Vec2 screen;
    Vec2 unclipped;  // where the dot showed when the stencil stood in no space but its own
  };
  const Case cases[] = {{{30, 40}, {40, 20}}, {{70, 10}, {80, 5}}};
  for (const Case& c : cases) {
    const Vec2 local = stencil_->convertToNodeSpace(c.screen);
    const Vec2 back = stencil_->convertToWorldSpace(local);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3) << c.screen.x;
    EXPECT_NEAR(back.y, c.screen.y, 1e-3) << c.screen.x;
    stencil_->drawDot(local, 3, {1, 1, 1, 1});
  }
  render();
  for (const Case& c : cases) {
    EXPECT_EQ(at(canvas_, static_cast<int>(c.screen.x), static_cast<int>(c.screen.y)), kBlack) << c.screen.x;
    EXPECT_EQ(at(canvas_, static_cast<int>(c.unclipped.x), static_cast<int>(c.unclipped.y)), kRed) << c.screen.x;
  }
}

// A stencil shared by two clips stands in the first one's space; once that one lets it go, in none, until a clip
// takes it again; a clip gone leaves nothing behind that points at it.
TEST_F(ClipTest, ASharedStencilStandsInTheFirstClipsSpaceUntilThatOneLetsGo) {
  clip_->setPosition(5, 0);
  ClippingNode* second = ClippingNode::create(stencil_.get());
  second->setPosition(0, 30);
  scene_->addChild(second);
  const auto origin = [&] { return stencil_->convertToWorldSpace({0, 0}); };
  EXPECT_EQ(origin(), Vec2(5, 0));
  clip_->setStencil(nullptr);
  EXPECT_EQ(origin(), Vec2(0, 0));  // the second clip keeps drawing it in its own space all the same
  second->setStencil(nullptr);
  second->setStencil(stencil_.get());
  EXPECT_EQ(origin(), Vec2(0, 30));
  second->removeFromParent();
  AutoreleasePool::instance().drain();
  EXPECT_EQ(origin(), Vec2(0, 0));
  clip_->setStencil(stencil_.get());
  EXPECT_EQ(origin(), Vec2(5, 0));
}

// No way up may loop: a clip is never put under its own stencil, and a stencil above its clip keeps its own space.
TEST_F(ClipTest, AClipAndItsStencilNeverMakeALoop) {
  Node* stencil = Node::create();
  ClippingNode* clip = ClippingNode::create(stencil);
  stencil->addChild(clip);
  EXPECT_EQ(clip->parent(), nullptr);
  Node* top = Node::create();
  top->setPosition(7, 0);
  ClippingNode* inner = ClippingNode::create();
  top->addChild(inner);
  inner->setStencil(top);
  EXPECT_EQ(top->convertToWorldSpace({0, 0}), Vec2(7, 0));
  EXPECT_EQ(inner->convertToWorldSpace({0, 0}), Vec2(7, 0));
  inner->setStencil(nullptr);  // the two would hold each other
}

// A clip inside a clip shows its children only where both stencils cover.
TEST_F(ClipTest, AClipInsideAClipShowsOnlyWhereBothStencilsCover) {
  stencil_->drawDot({60, 50}, 8, {1, 1, 1, 1});
  clip_->addChild(greenClip({70, 50}, 8));
  render();
  EXPECT_EQ(at(canvas_, 65, 50), kGreen);  // in both
  EXPECT_EQ(at(canvas_, 56, 50), kRed);    // in the outer one only: its own cover
  EXPECT_EQ(at(canvas_, 75, 50), kBlack);  // in the inner one only
  EXPECT_EQ(at(canvas_, 30, 50), kBlack);
}

// One renderer draws every stencil in the same target, frame after frame: none may show through another clip.
TEST_F(ClipTest, EachClipSeesOnlyItsOwnStencilFrameAfterFrame) {
  stencil_->drawDot({25, 50}, 6, {1, 1, 1, 1});
  scene_->addChild(greenClip({75, 50}, 6));
  Renderer renderer;
  canvas_.resize(100, 100);
  for (int frame = 0; frame < 2; ++frame) {
    renderer.render(scene_.get(), canvas_);
    EXPECT_EQ(at(canvas_, 25, 50), kRed) << frame;
    EXPECT_EQ(at(canvas_, 75, 50), kGreen) << frame;
    EXPECT_EQ(at(canvas_, 50, 50), kBlack) << frame;
  }
}

TEST_F(RendererTest, LabelInkStaysInsideItsBox) {
  Assets::setRoot(CHORES_ASSETS_DIR);  // the stand-in font
  Label* label = Label::create("Hi", "any font.ttf", 24);
  label->setColor({255, 255, 255});
  label->setPosition(50, 50);
  scene_->addChild(label);
  render();
  Rect box = label->boundingBox();
  ASSERT_GT(box.size.width, 0);
  int inside = 0, outside = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      bool ink = at(canvas_, x, y) != kBlack;
      Rect pixel(static_cast<float>(x), static_cast<float>(y), 1, 1);
      if (box.containsPoint({x + 0.5f, y + 0.5f}))
        inside += ink;
      else if (!box.intersectsRect(pixel))
        outside += ink;
    }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0);
}

TEST_F(RendererTest, RenderTextureReadsBackUprightOrBottomFirst) {
  picture("updown.png", 10, 10, [](int, int y) { return y < 5 ? kRed : kBlue; });  // red on top
  RefPtr<RenderTexture> rt = RenderTexture::create(10, 12);
  Sprite* s = Sprite::create("updown.png");
  s->setPosition(5, 5);  // the target's origin is its lower-left corner: rows 10 and 11 stay clear
  rt->beginWithClear(0, 1, 0, 1);
  rt->drawNode(s);
  rt->end();

  Image upright = rt->newImage(true);
  ASSERT_EQ(upright.width, 10);
  ASSERT_EQ(upright.height, 12);
  auto colour = [](const Image& image, int x, int y) {
    const uint8_t* p = image.pixel(x, y);
    return Color4B{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(colour(upright, 3, 0), kGreen);  // the clear colour above the picture
  EXPECT_EQ(colour(upright, 3, 2), kRed);
  EXPECT_EQ(colour(upright, 3, 11), kBlue);
  Image raw = rt->newImage(false);
  EXPECT_EQ(colour(raw, 3, 0), kBlue);
  EXPECT_EQ(colour(raw, 3, 9), kRed);
  EXPECT_EQ(colour(raw, 3, 11), kGreen);
  EXPECT_EQ(rt->texture()->pixels().rgba, upright.rgba);

  ASSERT_TRUE(rt->saveToFile(path("saved.png")));
  Image reread;
  ASSERT_TRUE(loadPng("saved.png", reread));
  EXPECT_EQ(reread.rgba, upright.rgba);

  // Shown in a scene it looks like a sprite of its pixels.
  rt->setPosition(50, 50);
  scene_->addChild(rt.get());
  render();
  EXPECT_EQ(at(canvas_, 50, 50), kRed);
  EXPECT_EQ(at(canvas_, 50, 46), kBlue);
  EXPECT_EQ(at(canvas_, 50, 55), kGreen);
}

TEST_F(RendererTest, ScreenshotHoldsTheFrameAtFrameSize) {
  Size savedFrame = View::instance().frameSize();
  View::instance().setFrameSize({50, 40});
  scene_->addChild(sprite("red.png", kRed, {50, 50}));
  Renderer renderer;
  renderer.renderFrame(scene_.get());
  View::instance().setFrameSize(savedFrame);
  ASSERT_TRUE(renderer.saveScreenshot(path("shot.png")));
  Image shot;
  ASSERT_TRUE(loadPng("shot.png", shot));
  ASSERT_EQ(shot.width, 50);
  ASSERT_EQ(shot.height, 40);
  EXPECT_EQ(shot.pixel(25, 20)[0], 255);
  EXPECT_EQ(shot.pixel(2, 2)[0], 0);
  EXPECT_EQ(shot.pixel(2, 2)[3], 255);
}

}  // namespace
}  // namespace eng
