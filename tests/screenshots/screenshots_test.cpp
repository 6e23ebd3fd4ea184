// The renderer's frames of the benchmark scenes (their middle), held against stored screenshots: a faster path may round
// differently by one unit a channel, no more. CHORES_WRITE_SCREENSHOTS=1 stores the frames of the current renderer
// instead (review them before committing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "bench/scenes.h"
#include "engine/render/renderer.h"
#include "engine/resources/image.h"
#include "tests/engine/render/simd_levels.h"

namespace {

using bench::Look;

struct Shot {
  const char* name;
  std::function<void(eng::Renderer&)> draw;
};

void drawSprites(eng::Renderer& renderer, Look look) {
  eng::RefPtr<eng::Scene> scene = bench::scatteredSprites(look);
  renderer.renderFrame(scene.get());
}

const Shot kShots[] = {
    {"upright.png", [](eng::Renderer& r) { drawSprites(r, Look::Upright); }},
    {"faded.png", [](eng::Renderer& r) { drawSprites(r, Look::Faded); }},
    {"turned.png", [](eng::Renderer& r) { drawSprites(r, Look::Turned); }},
    {"soap.png",
     [](eng::Renderer& r) {
       bench::SoapPlay play;
       for (int i = 0; i < 40; ++i) play.move();
       r.renderFrame(play.scene());
     }},
};

// The middle of the frame, half its width and height: a hundred sprites with every kind of edge, or the bubbles
// under the hand, in a quarter of the stored bytes.
eng::Image middle(const eng::Image& frame) {
  eng::Image out;
  out.width = frame.width / 2;
  out.height = frame.height / 2;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y)
    std::copy_n(frame.pixel(frame.width / 4, frame.height / 4 + y), out.width * 4, out.pixel(0, y));
  return out;
}

// The largest difference of any channel, and the first pixel that shows it.
struct Difference {
  int most = 0;
  int x = -1, y = -1;
};

Difference compare(const eng::Image& a, const eng::Image& b) {
  Difference d;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      for (int c = 0; c < 4; ++c) {
        int diff = std::abs(a.pixel(x, y)[c] - b.pixel(x, y)[c]);
        if (diff > d.most) d = {diff, x, y};
      }
  return d;
}

class ScreenshotTest : public eng::testing::SimdLevelTest {};
INSTANTIATE_TEST_SUITE_P(EveryLevel, ScreenshotTest, ::testing::ValuesIn(eng::kSimdLevels),
                         eng::testing::simdLevelTestName);

TEST_P(ScreenshotTest, BenchmarkScenesDrawAsStoredWithinOneUnitAChannel) {
  const bool write = std::getenv("CHORES_WRITE_SCREENSHOTS") != nullptr;
  for (const Shot& shot : kShots) {
    eng::Renderer renderer;
    shot.draw(renderer);
    eng::Image frame = middle(renderer.frame().toImage());
    const std::string path = std::string(CHORES_SCREENSHOTS_DIR) + "/" + shot.name;
    if (write) {
      ASSERT_TRUE(eng::savePng(path, frame)) << path;
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    eng::Image stored;
    ASSERT_TRUE(eng::decodePng(bytes.data(), bytes.size(), stored)) << path;
    ASSERT_EQ(stored.width, frame.width) << shot.name;
    ASSERT_EQ(stored.height, frame.height) << shot.name;
    Difference d = compare(frame, stored);
    EXPECT_LE(d.most, 1) << shot.name << " differs by " << d.most << " at (" << d.x << ", " << d.y << "), "
                         << level();
  }
  if (write) GTEST_SKIP() << "screenshots written to " << CHORES_SCREENSHOTS_DIR;
}

}  // namespace
