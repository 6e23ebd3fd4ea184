// The mutable texture: the five pixel formats read and written as one table, bounds, ownership and the upload.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "colouring/mutable_texture.h"
#include "engine/base/ref.h"

using eng::Color4B;
using eng::PixelFormat;
using eng::Vec2;

namespace {

// One row of the format table. `written` is what goes in, `read` is what survives packing, and
// `from_raw` fixes the bit layout without relying on the write path.
struct Format_Case {
  PixelFormat format;
  int bytes;
  Color4B written;   // what is stored
  Color4B read;      // what reads back
  Color4B from_raw;  // what the raw value 0x1234 (or 0x34) reads as
};

// The 5- and 6-bit channels keep their top bits and read back shifted up with zeros below: in
// RGB565, 201 >> 3 = 25 reads as 200 and 102 >> 2 = 25 reads as 100. RGBA4444 repeats the nibble
// instead, so 201 >> 4 = 12 (0xC) reads as 0xCC = 204, and alpha 7 drops to 0. Raw 0x1234 in
// RGB5A1 splits into 2, 8, 26 and 0, giving 0x10, 0x40, 0xD0 and a clear alpha.
const Format_Case kFormats[] = {
    {.format = PixelFormat::RGBA8888, .bytes = 4, .written = {201, 102, 53, 7}, .read = {201, 102, 53, 7},
     .from_raw = {0x34, 0x12, 0x34, 0x12}},
    {.format = PixelFormat::RGB565, .bytes = 2, .written = {201, 102, 53, 7}, .read = {200, 100, 48, 255},
     .from_raw = {0x10, 0x44, 0xA0, 255}},
    {.format = PixelFormat::A8, .bytes = 1, .written = {201, 102, 53, 7}, .read = {255, 255, 255, 7},
     .from_raw = {255, 255, 255, 0x34}},
    {.format = PixelFormat::RGBA4444, .bytes = 2, .written = {201, 102, 53, 7}, .read = {204, 102, 51, 0},
     .from_raw = {0x11, 0x22, 0x33, 0x44}},
    {.format = PixelFormat::RGB5A1, .bytes = 2, .written = {201, 102, 53, 7}, .read = {200, 96, 48, 255},
     .from_raw = {0x10, 0x40, 0xD0, 0}},
};

// GoogleTest finds this by argument lookup and prints the format's number in failures instead of
// the struct's raw bytes.
void PrintTo(const Format_Case& c, std::ostream* out) { *out << "format " << static_cast<int>(c.format); }

class FormatTest : public testing::TestWithParam<Format_Case> {};

TEST_P(FormatTest, ReadsWritesAndRoundTripsAPixel) {
  const Format_Case& c = GetParam();
  // 2 x 2 pixels; the raw value sits in pixel (1, 1).
  std::vector<uint8_t> raw(4 * c.bytes, 0);
  // Pixel (1, 1) of a picture two wide has index 1 * 2 + 1 = 3.
  uint8_t* last = &raw[3 * c.bytes];
  if (c.bytes == 4) {
    last[0] = last[2] = 0x34;
    last[1] = last[3] = 0x12;
  } else {
    // Low byte first, so a two-byte pixel reads as 0x1234 on a little-endian machine; A8 has only
    // the 0x34.
    last[0] = 0x34;
    if (c.bytes == 2) last[1] = 0x12;
  }
  eng::RefPtr<MutableTexture> t = MutableTexture::create();
  ASSERT_TRUE(t->initWithData(raw.data(), raw.size(), c.format, 2, 2, {2, 2}));
  EXPECT_EQ(t->Bytes_Per_Pixel, c.bytes);
  // Fractions drop to the pixel they fall in: (1.5, 1.9) is pixel (1, 1).
  EXPECT_EQ(t->pixelAt({1.5f, 1.9f}), c.from_raw);
  EXPECT_TRUE(t->setPixelAt({0, 1}, c.written));
  EXPECT_EQ(t->pixelAt({0.2f, 1.0f}), c.read);
  // What reads back is stored unchanged when written again.
  EXPECT_TRUE(t->setPixelAt({0, 0}, c.read));
  EXPECT_EQ(t->pixelAt({0, 0}), c.read);
  // Outside: nothing read, nothing written.
  for (Vec2 p : {Vec2{-0.1f, 0}, Vec2{2, 0}, Vec2{0, 2}, Vec2{0, -1}}) {
    // The point at -0.1 must be rejected before any truncation towards zero, which would turn it
    // into column 0. Coordinate 2 is the first one outside, as the bounds are half open.
    EXPECT_EQ(t->pixelAt(p), (Color4B{0, 0, 0, 0}));
    EXPECT_FALSE(t->setPixelAt(p, c.written));
  }
}

std::string formatName(const testing::TestParamInfo<Format_Case>& info) {
  constexpr const char* kNames[] = {"RGBA8888", "RGB565", "A8", "RGBA4444", "RGB5A1"};
  // Indexed by the enumerator's value, not by the row in kFormats, so the names must follow the
  // order of PixelFormat, and a format with a value above 4 needs a name here.
  return kNames[static_cast<int>(info.param.format)];
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTest, testing::ValuesIn(kFormats), formatName);

TEST(MutableTextureTest, WithoutPixelsNothingIsReadOrWritten) {
  eng::RefPtr<MutableTexture> t = MutableTexture::create();
  EXPECT_EQ(t->getTexData(), nullptr);
  EXPECT_EQ(t->pixelAt({0, 0}), (Color4B{0, 0, 0, 0}));
  EXPECT_FALSE(t->setPixelAt({0, 0}, {1, 2, 3, 4}));
  // Nothing to check afterwards: the call only has to return without a buffer to upload.
  t->apply();
  // Too few bytes for the size, or no data: refused, nothing kept.
  std::vector<uint8_t> few(15);
  // 2 x 2 pixels of four bytes need 16, one more than given.
  EXPECT_FALSE(t->initWithData(few.data(), few.size(), PixelFormat::RGBA8888, 2, 2, {2, 2}));
  EXPECT_FALSE(t->initWithData(nullptr, 16, PixelFormat::RGBA8888, 2, 2, {2, 2}));
  EXPECT_EQ(t->getTexData(), nullptr);
}

TEST(MutableTextureTest, KeepsItsOwnCopyAndReplacesItWhole) {
  std::vector<uint8_t> mine(16, 9);
  eng::RefPtr<MutableTexture> t = MutableTexture::create();
  ASSERT_TRUE(t->initWithData(mine.data(), mine.size(), PixelFormat::RGBA8888, 2, 2, {2, 2}));
  EXPECT_NE(t->getTexData(), mine.data());
  // Same size, so the vector overwrites its bytes in place; a texture that still pointed at them
  // would read 0 instead of 9.
  mine.assign(16, 0);  // the caller's buffer goes its own way
  EXPECT_EQ(t->pixelAt({0, 0}), (Color4B{9, 9, 9, 9}));
  EXPECT_TRUE(t->setTexData(std::vector<uint8_t>(16, 5)));
  EXPECT_EQ(t->pixelAt({1, 1}), (Color4B{5, 5, 5, 5}));
  // 12 bytes hold three of the four pixels; the refusal must leave the earlier fives in place.
  EXPECT_FALSE(t->setTexData(std::vector<uint8_t>(12, 1)));
  EXPECT_EQ(t->pixelAt({1, 1}), (Color4B{5, 5, 5, 5}));
}

TEST(MutableTextureTest, AHandedOverBufferIsKeptItselfAndARefusedOneIsLeftAsItWas) {
  std::vector<uint8_t> handed(16, 3);
  // Taken before the move, because moving a vector hands over its heap block at the same address.
  // That makes the pointer comparison below proof that no copy was made.
  const uint8_t* buffer = handed.data();
  eng::RefPtr<MutableTexture> t = MutableTexture::create();
  ASSERT_TRUE(t->initWithData(std::move(handed), PixelFormat::RGBA8888, 2, 2, {2, 2}));
  EXPECT_EQ(t->getTexData(), buffer);  // no second copy on this side
  EXPECT_EQ(t->pixelAt({1, 1}), (Color4B{3, 3, 3, 3}));
  EXPECT_EQ(t->pixels().pixel(1, 1)[0], 3);  // uploaded once
  std::vector<uint8_t> few(15, 4);
  eng::RefPtr<MutableTexture> refused = MutableTexture::create();
  // std::move is only a cast, so the vector is emptied only if the callee takes it. The size check
  // therefore has to come before the taking, or the comparison after this would find `few`
  // changed.
  EXPECT_FALSE(refused->initWithData(std::move(few), PixelFormat::RGBA8888, 2, 2, {2, 2}));
  EXPECT_EQ(few, std::vector<uint8_t>(15, 4));
  EXPECT_EQ(refused->getTexData(), nullptr);
}

TEST(MutableTextureTest, TheRendererSeesWritesOnlyOnceApplied) {
  std::vector<uint8_t> clear(16, 0);
  eng::RefPtr<MutableTexture> t = MutableTexture::create();
  ASSERT_TRUE(t->initWithData(clear.data(), clear.size(), PixelFormat::RGBA8888, 2, 2, {2, 2}));
  t->setPixelAt({1, 0}, {10, 20, 30, 255});
  // The write has reached the texture's own buffer but not the copy that pixels() returns, which
  // still holds the cleared alpha.
  EXPECT_EQ(t->pixels().pixel(1, 0)[3], 0);
  t->apply();
  EXPECT_EQ(t->pixels().pixel(1, 0)[0], 10);
  EXPECT_EQ(t->pixels().pixel(1, 0)[3], 255);
}

TEST(MutableTextureTest, ABandOfRowsShowsThoseRowsOnly) {
  std::vector<uint8_t> clear(2 * 3 * 2, 0);  // RGB565, 2 x 3
  eng::RefPtr<MutableTexture> t = MutableTexture::create();
  ASSERT_TRUE(t->initWithData(clear.data(), clear.size(), PixelFormat::RGB565, 2, 3, {2, 3}));
  // All three rows get a pending write first, so a band that uploads too much shows up as red in a
  // neighbouring row.
  for (float y : {0.0f, 1.0f, 2.0f}) t->setPixelAt({1, y}, {255, 0, 0, 255});
  // Both ends are inclusive: (1, 1) is one row, and a first row above the last, as in (2, 1), is
  // none.
  t->applyRows(1, 1);
  EXPECT_EQ(t->pixels().pixel(1, 0)[0], 0);
  EXPECT_EQ(t->pixels().pixel(1, 1)[0], 255);
  EXPECT_EQ(t->pixels().pixel(1, 2)[0], 0);
  t->applyRows(2, 1);  // an empty band
  EXPECT_EQ(t->pixels().pixel(1, 2)[0], 0);
  t->applyRows(-5, 99);  // clipped to the rows there are
  EXPECT_EQ(t->pixels().pixel(1, 0)[0], 255);
  EXPECT_EQ(t->pixels().pixel(1, 2)[0], 255);
}

}  // namespace
