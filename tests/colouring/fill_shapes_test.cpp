// The fill's wide steps against a plain four-neighbour walk over the same cells, on shapes whose runs start, stop
// and break at every place a block of cells can: holes, one-pixel gaps, the picture's edges, a fill that changes
// nothing. Each shape runs at every vector level the fill has, and the shown pixels must match the cells.
#include <cctype>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/simd_level.h"
#include "tests/colouring/fill_fixture.h"

using eng::Color4B;
using eng::SimdLevel;

namespace {

// A picture of w x h, top row first, drawn by `ink` ('#' line, anything else white).
struct Shape {
  const char* name;
  int width, height;
  char (*ink)(int x, int y);
  int column, row;  // the tap
};

// A fixed scatter of ink: about a third of the cells lines.
char scattered(int x, int y) {
  unsigned v = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
  v ^= v >> 13;
  v *= 0x5bd1e995u;
  v ^= v >> 15;
  return v % 3 == 0 ? '#' : '.';
}

const Shape kShapes[] = {
    {.name = "an open picture whose rows end off the blocks", .width = 97, .height = 9,
     .ink = [](int, int) { return '.'; }, .column = 48, .row = 4},
    {.name = "walls one cell either side of the block ends",
     .width = 130, .height = 12,
     .ink = [](int x, int y) { return x == 31 + y % 4 || x == 64 + y % 3 || x == 97 - y % 5 ? '#' : '.'; },
     .column = 70, .row = 6},
    {.name = "holes and an island inside a ring", .width = 100, .height = 30,
     .ink =
         [](int x, int y) {
           const bool hole = (x / 10) % 3 == 1 && (y / 6) % 2 == 1 && x % 10 > 2 && y % 6 > 1;
           const bool ring = x >= 60 && x <= 90 && y >= 5 && y <= 25 && (x == 60 || x == 90 || y == 5 || y == 25);
           return hole || ring ? '#' : '.';
         },
     .column = 0, .row = 0},
    {.name = "a one-pixel gap lets the fill through and a diagonal one does not",
     .width = 80, .height = 20,
     .ink =
         [](int x, int y) {
           if (x == 40) return y == 13 ? '.' : '#';  // the gap
           return x > 40 && x + y == 70 ? '#' : '.';  // cells touching at their corners only
         },
     .column = 5, .row = 3},
    {.name = "a region along all four edges tapped in a corner", .width = 66, .height = 10,
     .ink = [](int x, int y) { return x > 1 && x < 64 && y > 1 && y < 8 && (x + y) % 7 != 0 ? '#' : '.'; },
     .column = 65, .row = 9},
    {.name = "scatter of short runs that double back", .width = 131, .height = 64, .ink = scattered, .column = 1,
     .row = 1},
};

void PrintTo(const Shape& s, std::ostream* out) { *out << s.name; }

struct Cells {
  std::vector<Color4B> cells, shown;
};

class FillShapeTest : public FillTest, public testing::WithParamInterface<std::tuple<SimdLevel, Shape>> {
 protected:
  void SetUp() override {
    FillTest::SetUp();
    const SimdLevel level = std::get<0>(GetParam());
    if (eng::processorSimdLevel() < level || eng::allowedSimdLevel() < level)
      GTEST_SKIP() << "no " << eng::simdLevelName(level) << " here";
    eng::pinSimdLevel(level);
  }
  void TearDown() override {
    eng::pinSimdLevel(eng::allowedSimdLevel());
    FillTest::TearDown();
  }

  // Every cell (bottom row first) and every shown pixel (image row = cell row).
  Cells snapshot(int w, int h) const {
    Cells out;
    const eng::Image& shown = fill_->texture()->pixels();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        out.cells.push_back(fill_->cell(x, y));
        const uint8_t* p = shown.pixel(x, y);
        out.shown.push_back({p[0], p[1], p[2], p[3]});
      }
    return out;
  }

  // The cells of the seed's r, g and b reachable from it through left, right, up and down.
  static std::vector<bool> region(const Cells& before, int w, int h, int x0, int y0) {
    std::vector<bool> in(before.cells.size(), false);
    const Color4B target = before.cells[static_cast<size_t>(y0) * w + x0];
    std::vector<int> todo{y0 * w + x0};
    in[todo[0]] = true;
    while (!todo.empty()) {
      const int i = todo.back();
      todo.pop_back();
      const int x = i % w, y = i / w;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& n : next) {
        const int j = n[1] * w + n[0];
        if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h || in[j]) continue;
        if (!SpriteFloodFill::checkPixel(before.cells[j], target)) continue;
        in[j] = true;
        todo.push_back(j);
      }
    }
    return in;
  }

  // One fill from the tap in `colour`, held to the walk: the region takes the colour in the cells and in the
  // shown pixels, and nothing else changes in either.
  // Whether it painted.
  bool fillAndCompare(const Shape& s, Color4B colour) {
    const int x = s.column, y = s.height - 1 - s.row;
    const Cells before = snapshot(s.width, s.height);
    const Color4B tapped = before.cells[static_cast<size_t>(y) * s.width + x];
    const bool paints = tapped.r != 0 && !SpriteFloodFill::checkPixel(tapped, colour);
    const std::vector<bool> in =
        paints ? region(before, s.width, s.height, x, y) : std::vector<bool>(before.cells.size(), false);
    const uint64_t version = fill_->texture()->view().version;
    fill_->fillFromPointGrayColor(at(s.column, s.row), colour);
    const Cells after = snapshot(s.width, s.height);
    int wrong = 0;
    for (size_t i = 0; i < in.size(); ++i) {
      const Color4B cell = in[i] ? colour : before.cells[i], shown = in[i] ? colour : before.shown[i];
      if (after.cells[i] != cell || after.shown[i] != shown) {
        if (++wrong <= 5)
          ADD_FAILURE() << "cell " << i % s.width << "," << i / s.width << (in[i] ? " in" : " outside")
                        << " the region";
      }
    }
    EXPECT_EQ(wrong, 0);
    // A fill that changes nothing leaves the renderer's copy as it was.
    EXPECT_EQ(fill_->texture()->view().version != version, paints);
    return paints;
  }
};

TEST_P(FillShapeTest, PaintsExactlyTheRegionInTheCellsAndTheShownPixels) {
  const Shape& s = std::get<1>(GetParam());
  eng::Image image;
  image.width = s.width;
  image.height = s.height;
  image.rgba.resize(static_cast<size_t>(s.width) * s.height * 4);
  for (int row = 0; row < s.height; ++row)
    for (int column = 0; column < s.width; ++column) {
      uint8_t* p = image.pixel(column, row);
      std::memset(p, s.ink(column, row) == '#' ? 0 : 255, 3);
      p[3] = 255;
    }
  prepare(image);
  ASSERT_TRUE(fill_->isPrepared());
  EXPECT_TRUE(fillAndCompare(s, kGrey));    // white to grey
  EXPECT_FALSE(fillAndCompare(s, kGrey));   // grey already: nothing changes
  EXPECT_TRUE(fillAndCompare(s, kWhite));   // and back
}

INSTANTIATE_TEST_SUITE_P(Shapes, FillShapeTest,
                         // The narrow steps (SSE2 on x86-64, one cell at a time elsewhere) and the wide ones.
                         testing::Combine(testing::Values(SimdLevel::Scalar, SimdLevel::Avx2), testing::ValuesIn(kShapes)),
                         [](const testing::TestParamInfo<std::tuple<SimdLevel, Shape>>& info) {
                           std::string name = eng::simdLevelName(std::get<0>(info.param));
                           for (const char* p = std::get<1>(info.param).name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
