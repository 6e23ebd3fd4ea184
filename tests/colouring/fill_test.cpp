// The fill layer: preparation, the two fills, their edges and the run stack under the worst pictures.
#include <cctype>
#include <cstring>

#include "engine/scene/particle_system.h"
#include "engine/testing/recorder.h"
#include "tests/colouring/fill_fixture.h"
#include "tests/support/log_lines.h"

using eng::Color4B;
using eng::Vec2;

namespace {

struct Fill_Case {
  const char* name;
  Rows picture;
  int column, row;  // the tap
  Rows painted;     // 'x' where the paint lands
};

const Fill_Case kCases[] = {
    {.name = "inside a closed square",
     .picture = {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"},
     .column = 2, .row = 2,
     .painted = {"------", "------", "--xx--", "--xx--", "------", "------"}},
    {.name = "outside the square, round it to every edge",
     .picture = {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"},
     .column = 5, .row = 0,
     .painted = {"xxxxxx", "x----x", "x----x", "x----x", "x----x", "xxxxxx"}},
    {.name = "a quarter touching the top and left edges",
     .picture = {"..#..", "..#..", "#####", "..#..", "..#.."},
     .column = 0, .row = 0,
     .painted = {"xx---", "xx---", "-----", "-----", "-----"}},
    {.name = "a quarter touching the bottom and right edges",
     .picture = {"..#..", "..#..", "#####", "..#..", "..#.."},
     .column = 4, .row = 4,
     .painted = {"-----", "-----", "-----", "---xx", "---xx"}},
    {.name = "grey 79 is a line",
     .picture = {"..a..", "..a.."},
     .column = 0, .row = 1,
     .painted = {"xx---", "xx---"}},
    {.name = "grey 80 is inside",
     .picture = {"..b..", "..b.."},
     .column = 0, .row = 1,
     .painted = {"xxxxx", "xxxxx"}},
    {.name = "transparent pixels are walls",
     .picture = {"..t..", "..t.."},
     .column = 4, .row = 0,
     .painted = {"---xx", "---xx"}},
    {.name = "a tap on a line paints nothing",
     .picture = {"..#..", "..#.."},
     .column = 2, .row = 0,
     .painted = {"-----", "-----"}},
    {.name = "a run between walls off the four-cell steps",
     .picture = {".....#...........#.....", ".....#...........#....."},
     .column = 10, .row = 1,
     .painted = {"------xxxxxxxxxxx------", "------xxxxxxxxxxx------"}},
    {.name = "a one-pixel picture",
     .picture = {"."},
     .column = 0, .row = 0,
     .painted = {"x"}},
};

void PrintTo(const Fill_Case& c, std::ostream* out) { *out << c.name; }

class FillCaseTest : public FillTest, public testing::WithParamInterface<Fill_Case> {};

TEST_P(FillCaseTest, PaintsTheRegionUnderTheTapUpToItsLinesAndEdges) {
  const Fill_Case& c = GetParam();
  prepare(c.picture);
  ASSERT_TRUE(fill_->isPrepared());
  Select_BtnColor = 1;
  highlightAndPaint(at(c.column, c.row), kPaint);
  EXPECT_EQ(maskOf(kPaint, static_cast<int>(c.picture[0].size())), c.painted);
  const bool paintedAny = c.painted != Rows(c.painted.size(), std::string(c.painted[0].size(), '-'));
  EXPECT_EQ(partsCount, paintedAny ? 1 : 0);
  EXPECT_EQ(color_check[1], paintedAny ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, FillCaseTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Fill_Case>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

TEST_F(FillTest, PreparationMakesCrispCellsAndATransparentOverlay) {
  prepare(Rows{"#a.", "bt."});
  EXPECT_EQ(fill_->pictureWidth(), 3);
  EXPECT_EQ(fill_->pictureHeight(), 2);
  const Rows kinds = {"##.", ".#."};
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column) {
      const Color4B expected = kinds[row][column] == '#' ? Color4B{0, 0, 0, 255} : kWhite;
      EXPECT_EQ(cellAt(column, row), expected) << column << "," << row;
    }
  // Beyond the picture every cell reads black.
  EXPECT_EQ(fill_->cell(3, 0), (Color4B{0, 0, 0, 0}));
  const eng::Image& shown = fill_->texture()->pixels();
  for (size_t i = 3; i < shown.rgba.size(); i += 4) EXPECT_EQ(shown.rgba[i], 0) << i;
}

TEST_F(FillTest, ThePreparationLetsGoOfItsRenderTargetAtOnce) {
  fill_ = SpriteFloodFill::create();
  eng::RefPtr<eng::Sprite> source =
      eng::Sprite::createWithTexture(eng::Texture::createWithImage(imageOf(Rows{"#.", ".#"}), "fixture"));
  const size_t before = eng::Ref::liveObjects();
  fill_->createTexture(source.get());
  // The hidden copy of the source, the overlay's texture and its sprite, before the frame's pool is drained: the
  // target the picture was read back from is gone already, so the page's later pictures never meet its pixels.
  EXPECT_EQ(eng::Ref::liveObjects(), before + 3);
  EXPECT_TRUE(fill_->isPrepared());
}

TEST_F(FillTest, GreyOverWhiteAndBackRepaintsTheWholeRegionAndCountsNothing) {
  prepare(Rows{"...#..", "...#..", "...#.."});
  eng::Recorder recorder;
  eng::ScopedRecorder scoped(recorder);
  fill_->fillFromPointGrayColor(at(0, 0), kGrey);
  EXPECT_EQ(maskOf(kGrey, 6), (Rows{"xxx---", "xxx---", "xxx---"}));
  // Painting needs grey: the white region beside it takes no paint.
  Select_BtnColor = 2;
  fill_->fillFromPoint(at(5, 0), kPaint);
  EXPECT_EQ(maskOf(kPaint, 6), (Rows{"------", "------", "------"}));
  fill_->fillFromPointGrayColor(at(2, 2), kWhite);
  EXPECT_EQ(maskOf(kWhite, 6), (Rows{"xxx-xx", "xxx-xx", "xxx-xx"}));
  EXPECT_EQ(partsCount, 0);
  EXPECT_EQ(color_check[2], 0);
  EXPECT_TRUE(recorder.eventsOf("play").empty());
}

TEST_F(FillTest, APaintedRegionShowsOpaqueTakesNoSecondPaintAndTintsTheBurst) {
  prepare(Rows{"..#..", "..#.."});
  eng::Recorder recorder;
  eng::ScopedRecorder scoped(recorder);
  color_code_1[3] = {23, 10, 152};
  Select_BtnColor = 3;
  particle_pos = {12, 34};
  eng::RefPtr<eng::ParticleSystem> burst = eng::ParticleSystem::create("TV_Color_Particle.plist");
  color_particle = burst.get();
  highlightAndPaint(at(0, 0), kPaint);
  highlightAndPaint(at(1, 1), kPaint);  // already painted: neither grey nor white
  fill_->fillFromPoint(at(1, 1), kPaint);
  EXPECT_EQ(partsCount, 1);
  EXPECT_EQ(color_check[3], 1);
  EXPECT_EQ(recorder.eventsOf("play").size(), 1u);
  EXPECT_EQ(recorder.eventsOf("play")[0].str("file"), "button_cp_new.mp3");
  EXPECT_EQ(store_color_code, (eng::Color3B{23, 10, 152}));
  EXPECT_EQ(burst->position(), (Vec2{12, 34}));
  EXPECT_FLOAT_EQ(burst->startColor().b, 152 / 255.0f);
  // The texture the renderer reads has the painted cells opaque and the rest clear; its row 0 is the bottom.
  const eng::Image& shown = fill_->texture()->pixels();
  EXPECT_EQ(shown.pixel(0, 0)[3], 255);
  EXPECT_EQ(shown.pixel(0, 0)[0], 240);
  EXPECT_EQ(shown.pixel(3, 1)[3], 0);
  EXPECT_EQ(shown.pixel(2, 1)[3], 0);
}

// Pictures of the page's size whose fills push the most runs: every run is one pixel.
TEST_F(FillTest, AOnePixelCombAndACheckerboardFillCorrectly) {
  constexpr int kW = 768, kH = 1024;
  eng::Image comb;
  comb.width = kW;
  comb.height = kH;
  comb.rgba.assign(static_cast<size_t>(kW) * kH * 4, 255);
  // Teeth one pixel wide on every even column, joined along the bottom row.
  for (int y = 0; y < kH - 1; ++y)
    for (int x = 1; x < kW; x += 2) std::memset(comb.pixel(x, y), 0, 3);
  prepare(comb);
  fill_->fillFromPointGrayColor({0.5f, 0.5f}, kGrey);
  int grey = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) grey += SpriteFloodFill::checkPixel(fill_->cell(x, y), kGrey);
  EXPECT_EQ(grey, kW + (kH - 1) * kW / 2);

  eng::Image board = comb;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) std::memset(board.pixel(x, y), (x + y) % 2 ? 0 : 255, 3);
  prepare(board);
  fill_->fillFromPointGrayColor({10.5f, 21.5f}, kGrey);  // image row 1002: white
  grey = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) grey += SpriteFloodFill::checkPixel(fill_->cell(x, y), kGrey);
  EXPECT_EQ(grey, 1);
  // A wide-open white picture: one fill covers it all.
  std::memset(board.rgba.data(), 255, board.rgba.size());
  prepare(board);
  fill_->fillFromPointGrayColor({700.5f, 1000.5f}, kGrey);
  EXPECT_TRUE(SpriteFloodFill::checkPixel(fill_->cell(0, 0), kGrey));
  EXPECT_TRUE(SpriteFloodFill::checkPixel(fill_->cell(kW - 1, kH - 1), kGrey));
}

// A region the scan must turn back into: from the foot of one leg of an arch over the top and down the other, and
// round a ledge that hangs below the row it starts from.
TEST_F(FillTest, ARegionThatDoublesBackIsFilledWhole) {
  const Rows picture = {"##########", "#........#", "#.######.#", "#.#....#.#", "#.#.##.#.#",
                        "#.#..#.#.#", "#.##.#.#.#", "#....#...#", "##########"};
  prepare(picture);
  Select_BtnColor = 1;
  highlightAndPaint(at(1, 7), kPaint);
  EXPECT_EQ(maskOf(kPaint, 10), (Rows{"----------", "-xxxxxxxx-", "-x------x-", "-x-xxxx-x-", "-x-x--x-x-",
                                       "-x-xx-x-x-", "-x--x-x-x-", "-xxxx-xxx-", "----------"}));
}

// A fill sends the renderer the rows it changed and no others.
TEST_F(FillTest, AFillUploadsOnlyTheRowsItChanged) {
  prepare(Rows{"..#..", "#####", "..#..", "#####", "....."});
  MutableTexture* texture = fill_->texture();
  // Written behind the fill's back on the top and bottom rows, not applied: those rows must not show it.
  for (int y : {0, 4}) texture->setPixelAt(Vec2(4, static_cast<float>(y)), {1, 2, 3, 255});
  fill_->fillFromPointGrayColor(at(0, 2), kGrey);  // the middle row, image row 2
  const eng::Image& shown = texture->pixels();
  EXPECT_EQ(shown.pixel(0, 2)[0], 166);
  EXPECT_EQ(shown.pixel(0, 2)[3], 255);
  EXPECT_EQ(shown.pixel(4, 0)[3], 0);
  EXPECT_EQ(shown.pixel(4, 4)[3], 0);
}

TEST_F(FillTest, APictureLargerThanTheCellsIsRefusedOnceAndPaintsNothing) {
  eng::Recorder recorder;
  eng::ScopedRecorder scoped(recorder);
  eng::Image wide;
  wide.width = SpriteFloodFill::kMaxWidth + 1;
  wide.height = 4;
  wide.rgba.assign(static_cast<size_t>(wide.width) * wide.height * 4, 255);
  prepare(wide);
  EXPECT_FALSE(fill_->isPrepared());
  Select_BtnColor = 1;
  highlightAndPaint({1.5f, 1.5f}, kPaint);
  EXPECT_EQ(partsCount, 0);
  EXPECT_EQ(logLines(recorder, "does not fit").size(), 1u);
}

TEST_F(FillTest, PointsOutsideThePictureAreIgnored) {
  prepare(Rows{"...", "..."});
  Select_BtnColor = 1;
  for (Vec2 p : {Vec2{-0.5f, 0.5f}, Vec2{0.5f, -0.5f}, Vec2{3.0f, 0.5f}, Vec2{0.5f, 2.0f}}) {
    fill_->fillFromPointGrayColor(p, kGrey);
    fill_->fillFromPoint(p, kPaint);
  }
  EXPECT_EQ(maskOf(kWhite, 3), (Rows{"xxx", "xxx"}));
  EXPECT_EQ(partsCount, 0);
}

}  // namespace
