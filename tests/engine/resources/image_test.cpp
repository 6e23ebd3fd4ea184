/*
 * Round-trips pictures through savePng, loadPng and decodePng, and feeds the decoder layouts and
 * damaged files that must either expand to four bytes a pixel or fail with a log line. Valid
 * inputs come from savePng or, for other colour types, from writePng, which drives libpng
 * directly. Damaged ones are made by cutting or patching the bytes of a good file. savePng is
 * given a full path, while loadPng takes a name under the asset root, so useFolderAsRoot has to
 * come before a load by name.
 */
#include "engine/resources/image.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/engine/resources/fixture.h"

namespace eng {
namespace {

using ImageTest = testing::ResourceTest;

// Describes one picture for writePng. The defaults give two RGB pixels side by side, so a case
// sets just what differs; rows must hold the same number of bytes for each of the height rows.
struct PngLayout {
  int width = 2, height = 1;
  int colorType = PNG_COLOR_TYPE_RGB;
  int depth = 8;
  std::vector<uint8_t> rows;  // packed as libpng expects, rows top first
  std::vector<png_color> palette;
  std::vector<uint8_t> paletteAlpha;    // tRNS for palette pictures
  std::optional<png_color_16> keyColor;  // tRNS for grey and RGB pictures
};

// Writes any PNG layout with libpng itself, for the layouts savePng does not produce.
void writePng(const std::string& path, const PngLayout& layout) {
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  // The header, palette and transparency are all set on the info struct before png_write_info,
  // which writes them out ahead of the pixel rows.
  png_set_IHDR(png, info, layout.width, layout.height, layout.depth, layout.colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!layout.palette.empty()) png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
  if (!layout.paletteAlpha.empty()) {
    png_set_tRNS(png, info, layout.paletteAlpha.data(), static_cast<int>(layout.paletteAlpha.size()), nullptr);
  }
  if (layout.keyColor) {
    png_color_16 key = *layout.keyColor;
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  // The stride comes from the data instead of the colour type, so packed layouts work too: two
  // 1-bit pixels take 1 byte, two 16-bit RGBA pixels take 16.
  size_t rowBytes = layout.rows.size() / layout.height;
  for (int y = 0; y < layout.height; ++y) png_write_row(png, layout.rows.data() + y * rowBytes);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

TEST_F(ImageTest, SavedRgbaReadsBackExactly) {
  Image image;
  image.width = 3;
  image.height = 2;
  // The pixels include alpha 0 with full blue and the nearly clear 1, 2, 3, 4; multiplying colour
  // by alpha on the way would lose those values, so equality shows that they are stored as given.
  image.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 250, 251, 252, 253, 9, 9, 9, 9};
  ASSERT_TRUE(savePng(path("four.png"), image));
  useFolderAsRoot();
  Image back;
  ASSERT_TRUE(loadPng("four.png", back));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, image.rgba);
  EXPECT_TRUE(logs_.empty());
}

TEST_F(ImageTest, BlankFullScreenPictureIsNotMistakenForATruncatedOne) {
  // 768 x 1024 x 4 is 3145728 bytes of zeros, which deflate shrinks to a few kilobytes. A check
  // that compares file length with picture size must still let this ratio through.
  Image blank{768, 1024, std::vector<uint8_t>(768 * 1024 * 4, 0)};
  ASSERT_TRUE(savePng(path("blank.png"), blank));
  std::string bytes = read("blank.png");
  Image back;
  EXPECT_TRUE(decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back));
  EXPECT_EQ(back.rgba, blank.rgba);
}

TEST_F(ImageTest, OtherLayoutsExpandToRgba) {
  // Leaves width 2 and height 1 at their defaults, so the rows of each case are one row of two
  // pixels.
  auto layout = [](int colorType, int depth, std::vector<uint8_t> rows) {
    PngLayout s;
    s.colorType = colorType;
    s.depth = depth;
    s.rows = std::move(rows);
    return s;
  };
  PngLayout rgbKey = layout(PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 11, 20, 30});
  // The optional has to hold a value before its members are set; the empty braces also zero the
  // channels that are not used.
  rgbKey.keyColor = png_color_16{};
  rgbKey.keyColor->red = 10, rgbKey.keyColor->green = 20, rgbKey.keyColor->blue = 30;
  PngLayout greyKey = layout(PNG_COLOR_TYPE_GRAY, 8, {7, 8});
  greyKey.keyColor = png_color_16{};
  greyKey.keyColor->gray = 7;
  PngLayout palette = layout(PNG_COLOR_TYPE_PALETTE, 8, {0, 1});
  palette.palette = {{9, 8, 7}, {1, 2, 3}};
  // One alpha for two palette entries: index 0 gets 100, and index 1, having none, must come out
  // opaque at 255.
  palette.paletteAlpha = {100};
  struct Case {
    const char* what;
    PngLayout layout;
    std::vector<uint8_t> expected;  // two pixels
  };
  // Grey is copied to all three colour channels, and a pixel equal to the key colour gets alpha 0.
  // In the 1-bit case 0x40 is binary 01000000, so the first pixel is 0 and the second scales to
  // 255. In the 16-bit case 0x8080 becomes 128 and 0xFFFF becomes 255.
  const Case cases[] = {
      {"rgb", layout(PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}), {1, 2, 3, 255, 4, 5, 6, 255}},
      {"rgb with key colour", rgbKey, {10, 20, 30, 0, 11, 20, 30, 255}},
      {"grey", layout(PNG_COLOR_TYPE_GRAY, 8, {0, 200}), {0, 0, 0, 255, 200, 200, 200, 255}},
      {"grey with key", greyKey, {7, 7, 7, 0, 8, 8, 8, 255}},
      {"grey 1 bit", layout(PNG_COLOR_TYPE_GRAY, 1, {0x40}), {0, 0, 0, 255, 255, 255, 255, 255}},
      {"grey alpha", layout(PNG_COLOR_TYPE_GRAY_ALPHA, 8, {50, 60, 70, 80}), {50, 50, 50, 60, 70, 70, 70, 80}},
      {"palette with alpha", palette, {9, 8, 7, 100, 1, 2, 3, 255}},
      {"rgba 16 bit",
       layout(PNG_COLOR_TYPE_RGBA, 16, {0xFF, 0xFF, 0, 0, 0x80, 0x80, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}),
       {255, 0, 128, 255, 0, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    writePng(path("x.png"), c.layout);
    std::string bytes = read("x.png");
    Image image;
    ASSERT_TRUE(decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image)) << c.what;
    EXPECT_EQ(image.width, 2) << c.what;
    EXPECT_EQ(image.rgba, c.expected) << c.what;
  }
  EXPECT_TRUE(logs_.empty());
}

TEST_F(ImageTest, TruncatedOrCorruptFilesFailWithOneLogLine) {
  Image image;
  image.width = 64;
  image.height = 64;
  image.rgba.resize(64 * 64 * 4);
  // Values that vary from byte to byte give the file more to cut and corrupt than a flat fill
  // would. At i = 97 the sum is 679 + 1 = 680, stored as 168.
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 7 + i / 97);
  ASSERT_TRUE(savePng(path("good.png"), image));
  const std::string good = read("good.png");

  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 0x5A;  // inside the picture data: the chunk's checksum no longer holds
  // A valid header claiming a size, in front of a few kilobytes of data: refused before allocating.
  auto claiming = [&good](uint32_t width, uint32_t height) {
    // Works on a copy, so the good bytes stay intact for the other cases. Width sits at offset 16
    // and height at 20, after the 8-byte signature and the chunk's length and type, both
    // big-endian: 4000 becomes 00 00 0F A0.
    std::string bytes = good;
    for (int i = 0; i < 4; ++i) {
      bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
      bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    // The checksum covers the chunk type and its 13 data bytes, 17 from offset 12, and is stored
    // at 29. Without a new one the header would be rejected as corrupt before its size was looked
    // at.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17);
    for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return bytes;
  };
  // 44 bytes: the header, then a text chunk whose length claims 2 GiB.
  std::string textBomb = good.substr(0, 33) + std::string("\x7f\xff\xff\xf0tEXtabc", 11);
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // Each input must fail for its own reason. The end chunk is 12 bytes, so dropping those leaves
  // all the picture data in place. 4000 x 4000 is 16 million pixels and is refused for its short
  // data, while 8000 x 4000, 32 million, is refused for the pixel count alone.
  const Case cases[] = {
      {"empty", "", "not a PNG"},
      {"not a PNG", "GIF89a and so on", "not a PNG"},
      {"signature only", good.substr(0, 8), "truncated"},
      {"header cut", good.substr(0, 20), "truncated"},
      {"half the data", good.substr(0, good.size() / 2), "truncated"},
      {"no end chunk", good.substr(0, good.size() - 12), "truncated"},
      {"corrupt data", flipped, "IDAT"},
      {"size far beyond its data", claiming(4000, 4000), "too short for its picture size"},
      {"over the pixel budget", claiming(8000, 4000), "too many pixels"},
      {"text chunk claiming 2 GiB", textBomb, "a chunk claims 2147483633 bytes, over the 8 MiB limit"},
  };
  for (const Case& c : cases) {
    logs_.clear();
    Image out;
    EXPECT_FALSE(decodePng(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), out)) << c.what;
    // One line in total and one containing the reason means that they are the same line.
    EXPECT_EQ(logs_.size(), 1u) << c.what;
    EXPECT_EQ(logsContaining(c.reason), 1u) << c.what;
  }
}

TEST_F(ImageTest, PictureAfterPictureReusesOneBufferAndAFailedOneLeavesItEmpty) {
  // Both pictures are 2 x 2, so each needs 16 bytes and the second fits the storage the first one
  // left.
  const Image first{2, 2, std::vector<uint8_t>(16, 10)}, second{2, 2, std::vector<uint8_t>(16, 20)};
  ASSERT_TRUE(savePng(path("first.png"), first));
  ASSERT_TRUE(savePng(path("second.png"), second));
  useFolderAsRoot();
  Image page;
  ASSERT_TRUE(loadPng("first.png", page));
  const uint8_t* buffer = page.rgba.data();
  ASSERT_TRUE(loadPng("second.png", page));
  EXPECT_EQ(page.rgba.data(), buffer);  // no second buffer while the second picture was read
  EXPECT_EQ(page.rgba, second.rgba);
  std::ifstream in(path("second.png"), std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The first input breaks off inside a real picture, while page still holds the second one; the
  // other is refused at its signature.
  for (const std::string& bad : {bytes.substr(0, bytes.size() / 2), std::string("not a picture")}) {
    EXPECT_FALSE(decodePng(reinterpret_cast<const uint8_t*>(bad.data()), bad.size(), page));
    EXPECT_TRUE(page.empty());
    EXPECT_TRUE(page.rgba.empty());
  }
}

TEST_F(ImageTest, MissingOrEmptyInputsLogInsteadOfFailingHard) {
  useFolderAsRoot();
  Image out;
  EXPECT_FALSE(loadPng("nothing here.png", out));
  EXPECT_EQ(logsContaining("nothing here.png"), 1u);
  EXPECT_FALSE(savePng(path("empty.png"), Image{}));
  EXPECT_FALSE(savePng((folder_ / "no such folder" / "x.png").string(), Image{1, 1, {0, 0, 0, 0}}));
  // One line came from the missing file, which leaves one for each of the two refused saves.
  EXPECT_EQ(logs_.size(), 3u);
}

}  // namespace
}  // namespace eng
