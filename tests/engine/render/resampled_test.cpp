// What a turned picture laid is kept by its node and laid again while the picture stands still: these hold that
// the frames laid again are the bytes sampling gives, and that every change to the draw samples afresh.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/canvas.h"
#include "engine/resources/texture.h"
#include "tests/engine/render/simd_levels.h"

namespace eng {
namespace {

constexpr int kSide = 48;

Image pattern(int width, int height, unsigned seed) {
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 29 + seed * 71 + i / 4);
  return image;
}

AffineTransform turned(float radians, float x) {
  const float c = std::cos(radians) * 1.3f, s = std::sin(radians) * 1.3f;
  return {c, s, -s, c, x, 2};
}

// A canvas of noise that differs from frame to frame, so a lay that ignored the background would show.
Canvas background(unsigned frame) {
  Canvas canvas(kSide, kSide);
  for (int i = 0; i < kSide * kSide; ++i) canvas.data()[i] = 0xFF000000u | ((i + frame * 977) * 2654435761u >> 8);
  return canvas;
}

struct Draw {
  AffineTransform toCanvas = turned(0.5f, 20);
  Paint paint;
  bool masked = false;
};

// The frame drawn with and without the kept pixels: they must agree byte for byte.
void expectFrame(const ImageView& view, const Draw& draw, Resampled& keep, unsigned frame, const char* what) {
  Canvas kept = background(frame), fresh = background(frame);
  if (draw.masked) {
    kept.pushMask(std::vector<uint8_t>(kSide * kSide, 255));
    fresh.pushMask(std::vector<uint8_t>(kSide * kSide, 255));
  }
  kept.drawImage(view, {0, 0, view.width, view.height}, draw.toCanvas, draw.paint, nullptr, 0, &keep);
  fresh.drawImage(view, {0, 0, view.width, view.height}, draw.toCanvas, draw.paint);
  EXPECT_TRUE(std::equal(kept.data(), kept.data() + kSide * kSide, fresh.data())) << what << ", frame " << frame;
}

class ResampledTest : public testing::SimdLevelTest {};
INSTANTIATE_TEST_SUITE_P(EveryLevel, ResampledTest, ::testing::ValuesIn(kSimdLevels), testing::simdLevelTestName);

TEST_P(ResampledTest, AStillPictureIsKeptOnItsSecondFrameAndLaidAsSamplingLaysIt) {
  // Rows long and short enough for every vector width's whole steps and tails.
  RefPtr<Texture> texture = Texture::createWithImage(pattern(30, 9, 1));
  const std::string what = std::string("standing still, ") + level();
  const size_t before = Resampled::totalBytes();
  Resampled keep;
  const Draw still;
  for (unsigned frame = 1; frame <= 4; ++frame) {
    expectFrame(texture->view(), still, keep, frame, what.c_str());
    EXPECT_EQ(keep.ready(), frame >= 2) << what << ", frame " << frame;
  }
  EXPECT_GT(keep.bytes(), 0u);
  EXPECT_EQ(Resampled::totalBytes(), before + keep.bytes());
  keep.clear();
  EXPECT_EQ(Resampled::totalBytes(), before);
}

TEST_P(ResampledTest, EveryChangeToTheDrawSamplesAfresh) {
  const Image second = pattern(12, 9, 2);
  struct Change {
    const char* what;
    void (*apply)(Texture&, Draw&, const Image&);
  };
  const Change changes[] = {
      {"new pixels",
       [](Texture& t, Draw&, const Image& to) { t.upload(to.rgba.data(), PixelFormat::RGBA8888, 12, 9); }},
      {"pixels written in place", [](Texture& t, Draw&, const Image& to) { t.mutablePixels().rgba = to.rgba; }},
      {"moved by a quarter pixel", [](Texture&, Draw& d, const Image&) { d.toCanvas.tx += 0.25f; }},
      {"turned", [](Texture&, Draw& d, const Image&) { d.toCanvas = turned(0.6f, 20); }},
      {"tinted", [](Texture&, Draw& d, const Image&) { d.paint.tint = {255, 128, 0}; }},
      {"faded", [](Texture&, Draw& d, const Image&) { d.paint.opacity = 120; }},
      {"nearest", [](Texture&, Draw& d, const Image&) { d.paint.sampling = Sampling::Nearest; }},
      {"under a mask", [](Texture&, Draw& d, const Image&) { d.masked = true; }},
  };
  for (const Change& change : changes) {
    RefPtr<Texture> texture = Texture::createWithImage(pattern(12, 9, 1));
    Resampled keep;
    Draw draw;
    for (unsigned frame = 1; frame <= 2; ++frame) expectFrame(texture->view(), draw, keep, frame, change.what);
    ASSERT_TRUE(keep.ready()) << change.what;
    change.apply(*texture, draw, second);
    expectFrame(texture->view(), draw, keep, 3, change.what);
    EXPECT_FALSE(keep.ready()) << change.what << ": the changed draw was laid from the old one";
  }
}

TEST_P(ResampledTest, PastTheCapAndForPicturesOfNoKnownVersionNothingIsKept) {
  RefPtr<Texture> texture = Texture::createWithImage(pattern(12, 9, 1));
  struct Restore {
    ~Restore() { Resampled::setCap(Resampled::kDefaultCap); }
  } restore;
  Resampled::setCap(Resampled::totalBytes());
  Resampled keep;
  for (unsigned frame = 1; frame <= 3; ++frame) expectFrame(texture->view(), Draw{}, keep, frame, "past the cap");
  EXPECT_FALSE(keep.ready());
  EXPECT_EQ(keep.bytes(), 0u);

  Resampled::setCap(Resampled::kDefaultCap);
  const Image loose = pattern(12, 9, 3);  // not a texture's: its pixels may change unseen
  for (unsigned frame = 1; frame <= 3; ++frame) expectFrame(ImageView(loose), Draw{}, keep, frame, "no version");
  EXPECT_FALSE(keep.ready());
}

}  // namespace
}  // namespace eng
