/*
 * Checks that text drawn from a loaded font yields a mask of consistent size, and that loading
 * gives a usable font for bad names, sizes and files. Each test loads a Font, renders strings into
 * GlyphRun masks and compares their sizes or summed alpha, so expectations are relations between
 * runs, not stored pictures. Tests that need their own font file put it in the fixture's folder
 * first and then make that folder the asset root. The fixture's captured log shows which fallbacks
 * are silent and which are reported.
 */
#include "engine/resources/font.h"

#include <numeric>

#include "tests/engine/resources/fixture.h"

namespace eng {
namespace {

using FontTest = testing::ResourceTest;

// Total ink of a run. The 0L start value makes the sum a long, so it is not held in the small type
// of a mask byte.
long coverage(const GlyphRun& run) { return std::accumulate(run.alpha.begin(), run.alpha.end(), 0L); }

TEST_F(FontTest, LabelSizedTextHasCoverageAndGrowsWithItsText) {
  auto font = Font::load("Marker Felt.ttf", 32);
  ASSERT_NE(font, nullptr);
  GlyphRun score = font->render("Score: 120", false);
  EXPECT_GT(score.width, 60);
  EXPECT_EQ(score.height * score.width, static_cast<int>(score.alpha.size()));
  EXPECT_GT(score.baseline, 0);
  EXPECT_LT(score.baseline, score.height);
  EXPECT_GT(coverage(score), 0);

  GlyphRun longer = font->render("Score: 120 coins", false);
  EXPECT_GT(longer.width, score.width);
  EXPECT_GT(font->measure("Score: 120 coins"), font->measure("Score: 120"));
  // Measuring and rendering may differ by up to three pixels, which leaves room for rounding to
  // whole pixels.
  EXPECT_NEAR(font->measure("Score: 120"), score.width, 3);
  EXPECT_GT(font->lineHeight(), 32 * 0.9f);
  EXPECT_EQ(font->render("", false).width, 0);
}

TEST_F(FontTest, BoldThickensAndOutlineWidensTheMask) {
  auto font = Font::load("", 28);
  ASSERT_NE(font, nullptr);
  GlyphRun plain = font->render("Well done", false);
  GlyphRun bold = font->render("Well done", true);
  // Integer arithmetic on longs: bold must carry more than a tenth more ink than plain.
  EXPECT_GT(coverage(bold), coverage(plain) * 11 / 10);
  EXPECT_LE(bold.width, plain.width + font->boldExtra() + 1);

  GlyphRun outlined = font->render("Well done", false, 3);
  EXPECT_EQ(outlined.padding, 3);
  // The padding of 3 is added on both sides, so width and height grow by 6 while the baseline only
  // moves down by the 3 on top.
  EXPECT_EQ(outlined.width, plain.width + 6);
  EXPECT_EQ(outlined.height, plain.height + 6);
  EXPECT_EQ(outlined.baseline, plain.baseline + 3);
  ASSERT_EQ(outlined.outline.size(), outlined.alpha.size());
  // The outline goes to a mask of its own; the glyph's alpha keeps the same ink as without an
  // outline.
  EXPECT_EQ(coverage(outlined), coverage(plain));
  EXPECT_GT(std::accumulate(outlined.outline.begin(), outlined.outline.end(), 0L), coverage(plain) * 3 / 2);
}

TEST_F(FontTest, FontsAreSharedPerFileAndSize) {
  EXPECT_EQ(Font::load("A.ttf", 20), Font::load("B.ttf", 20));  // both the stand-in
  EXPECT_NE(Font::load("A.ttf", 20), Font::load("A.ttf", 21));
  EXPECT_NE(Font::load("", 0), nullptr);  // sizes are clamped, never refused
  EXPECT_NE(Font::load("", NAN), nullptr);
  EXPECT_TRUE(logs_.empty());
}

TEST_F(FontTest, UnreadableFontFileLogsOnceAndFallsBack) {
  write("fonts/Broken.ttf", "this is not a font");
  useFolderAsRoot();
  auto first = Font::load("fonts/Broken.ttf", 24);
  auto second = Font::load("fonts/Broken.ttf", 24);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, Font::load("", 24));
  EXPECT_EQ(logsContaining("fonts/Broken.ttf"), 1u);
  EXPECT_GT(coverage(first->render("Hi", false)), 0);
}

TEST_F(FontTest, ReadableFontFileInTheAssetFolderIsUsed) {
  std::filesystem::path bold = Assets::standInFont().parent_path() / "DejaVuSans-Bold.ttf";
  if (!std::filesystem::exists(bold)) GTEST_SKIP() << "no second font installed";
  std::filesystem::create_directories(folder_ / "fonts");
  std::filesystem::copy_file(bold, folder_ / "fonts" / "Game Font.ttf");
  useFolderAsRoot();
  auto own = Font::load("fonts/Game Font.ttf", 24);
  auto standIn = Font::load("", 24);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, standIn);
  EXPECT_GT(coverage(own->render("Hello", false)), coverage(standIn->render("Hello", false)));
  EXPECT_TRUE(logs_.empty());
}

TEST_F(FontTest, MalformedUtf8RendersWithoutFault) {
  auto font = Font::load("", 20);
  ASSERT_NE(font, nullptr);
  // In order: bytes that never occur in UTF-8, a two-byte and a three-byte sequence cut short, a
  // code point above U+10FFFF, a lone surrogate, control characters, and valid accented text with
  // a euro sign.
  const std::string texts[] = {"\xff\xfe", "caf\xc3", "\xe2\x82", "\xf4\x90\x80\x80", "\xed\xa0\x80", "a\nb\tc",
                               "\xc3\xa9t\xc3\xa9 \xe2\x82\xac"};
  for (const std::string& t : texts) {
    GlyphRun run = font->render(t, true);
    EXPECT_EQ(run.alpha.size(), static_cast<size_t>(run.width) * run.height);
  }
  EXPECT_FLOAT_EQ(font->measure("\xc3\xa9"), font->measure("e"));  // one code point, not two bytes
}

}  // namespace
}  // namespace eng
