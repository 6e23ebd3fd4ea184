/*
 * Keeps a texture's pixels in memory, where they can be read and painted, and sends them to the
 * graphics side on request. Both initWithData forms check the input through acceptedRow and end in
 * keepPixels, which uploads first and stores the buffer only if that worked. After that
 * setTexData, setPixelAt and setRun change the memory copy alone; nothing shows until apply or
 * applyRows uploads it. Every pixel format detail sits in one table, which gives the bytes per
 * pixel and the conversion to and from Color4B.
 */
#include "colouring/mutable_texture.h"

#include <cstring>
#include <iterator>
#include <new>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/base/log.h"

using namespace eng;

namespace {

// Built byte by byte, low byte first, so the result does not depend on the machine's own order:
// 0x34, 0x12 gives 0x1234.
uint16_t word(const uint8_t* b) { return static_cast<uint16_t>(b[0] | b[1] << 8); }
void putWord(uint8_t* b, unsigned v) {
  b[0] = static_cast<uint8_t>(v);
  b[1] = static_cast<uint8_t>(v >> 8);
}
uint8_t u8(unsigned v) { return static_cast<uint8_t>(v); }

struct Format_Row {
  PixelFormat format;
  int bytes;
  Color4B (*read)(const uint8_t*);
  void (*write)(uint8_t*, Color4B);
};

// 16-bit formats are little-endian words with red in the high bits, as the engine's upload reads them.
constexpr Format_Row kFormats[] = {
    {.format = PixelFormat::RGBA8888,
     .bytes = 4,
     .read = [](const uint8_t* b) { return Color4B{b[0], b[1], b[2], b[3]}; },
     .write = [](uint8_t* b, Color4B c) { b[0] = c.r, b[1] = c.g, b[2] = c.b, b[3] = c.a; }},
    {.format = PixelFormat::RGB565,
     .bytes = 2,
     .read = [](const uint8_t* b) {
       // The bits that 565 lacks come back as zero, so white (0xFFFF) reads as 248, 252, 248.
       // Compare a painted pixel with its read-back value, not with the colour that was written.
       const unsigned v = word(b);
       return Color4B{u8((v >> 8) & 0xF8), u8((v >> 3) & 0xFC), u8((v << 3) & 0xF8), 255};
     },
     .write = [](uint8_t* b, Color4B c) { putWord(b, (c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3)); }},
    {.format = PixelFormat::A8,
     .bytes = 1,
     .read = [](const uint8_t* b) { return Color4B{255, 255, 255, b[0]}; },
     .write = [](uint8_t* b, Color4B c) { b[0] = c.a; }},
    {.format = PixelFormat::RGBA4444,
     .bytes = 2,
     .read = [](const uint8_t* b) {
       const unsigned v = word(b);
       // Multiplying by 17 spreads 0..15 over the full 0..255: 0xF80F reads as 255, 136, 0, 255.
       return Color4B{u8((v >> 12 & 15) * 17), u8((v >> 8 & 15) * 17), u8((v >> 4 & 15) * 17), u8((v & 15) * 17)};
     },
     .write = [](uint8_t* b, Color4B c) { putWord(b, (c.r >> 4) << 12 | (c.g >> 4) << 8 | (c.b >> 4) << 4 | c.a >> 4); }},
    {.format = PixelFormat::RGB5A1,
     .bytes = 2,
     .read = [](const uint8_t* b) {
       const unsigned v = word(b);
       return Color4B{u8((v >> 8) & 0xF8), u8((v >> 3) & 0xF8), u8((v << 2) & 0xF8), u8(v & 1 ? 255 : 0)};
     },
     .write = [](uint8_t* b, Color4B c) {
       // One bit of alpha is kept, so any non-zero alpha turns opaque: 1 is read back as 255.
       putWord(b, (c.r >> 3) << 11 | (c.g >> 3) << 6 | (c.b >> 3) << 1 | (c.a != 0 ? 1 : 0));
     }},
};

const Format_Row* rowOf(PixelFormat format) {
  for (const Format_Row& row : kFormats)
    if (row.format == format) return &row;
  return nullptr;
}

}  // namespace

// A format outside the table gives transparent black without touching the bytes.
Color4B readPixel(PixelFormat format, const uint8_t* bytes) {
  const Format_Row* row = rowOf(format);
  return row ? row->read(bytes) : Color4B{0, 0, 0, 0};
}

// A format outside the table writes nothing.
void writePixel(PixelFormat format, uint8_t* bytes, Color4B colour) {
  if (const Format_Row* row = rowOf(format)) row->write(bytes, colour);
}

// `count` is in pixels, and `to` needs room for four bytes each but no special alignment. Copying
// the colour as raw bytes keeps r, g, b, a in memory order on any machine.
void fillRgba(void* to, Color4B colour, size_t count) {
  auto* at = static_cast<uint8_t*>(to);
  uint32_t word;
  std::memcpy(&word, &colour, sizeof word);
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(word));
  // Ten pixels take two stores of four here and leave two for the loop below, which does all the
  // work where SSE2 is absent.
  for (; count >= 4; count -= 4, at += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(at), four);
#endif
  for (; count > 0; --count, at += 4) std::memcpy(at, &word, sizeof word);
}

// The texture is autoreleased, so a caller that keeps it must retain it. It holds no pixels until
// an initWithData succeeds.
MutableTexture* MutableTexture::create() {
  auto* texture = new (std::nothrow) MutableTexture();
  if (texture) texture->autorelease();
  return texture;
}

namespace {

// The format's row when `length` bytes suit a texture of that size; null (logged) otherwise.
const Format_Row* acceptedRow(bool hasData, size_t length, PixelFormat format, int pixelsWide, int pixelsHigh) {
  const Format_Row* row = rowOf(format);
  if (!hasData || !row || pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > kMaxImageSide ||
      pixelsHigh > kMaxImageSide) {
    logf("colouring", "mutable texture: refused %d x %d pixels", pixelsWide, pixelsHigh);
    return nullptr;
  }
  // The cast comes first so that the whole product is worked out in size_t. A 100 x 50 picture in
  // RGB565 needs 10000 bytes; a longer buffer is accepted, a shorter one refused.
  const size_t needed = static_cast<size_t>(pixelsWide) * pixelsHigh * row->bytes;
  if (length < needed) {
    logf("colouring", "mutable texture: %zu bytes for %d x %d pixels that need %zu", length, pixelsWide, pixelsHigh,
         needed);
    return nullptr;
  }
  return row;
}

}  // namespace

bool MutableTexture::initWithData(const void* data, size_t length, PixelFormat format, int pixelsWide,
                                  int pixelsHigh, Size contentSize) {
  const Format_Row* row = acceptedRow(data != nullptr, length, format, pixelsWide, pixelsHigh);
  if (!row) return false;
  // Our own copy: the buffer handed in belongs to whoever made it (an image frees its own).
  const auto* bytes = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> copy(bytes, bytes + static_cast<size_t>(pixelsWide) * pixelsHigh * row->bytes);
  return keepPixels(std::move(copy), row->bytes, format, pixelsWide, pixelsHigh, contentSize);
}

// Takes the buffer over without a copy. On any failure the caller's vector is still intact, since
// keepPixels moves from it only after the upload has been checked.
bool MutableTexture::initWithData(std::vector<uint8_t>&& data, PixelFormat format, int pixelsWide, int pixelsHigh,
                                  Size contentSize) {
  const Format_Row* row = acceptedRow(!data.empty(), data.size(), format, pixelsWide, pixelsHigh);
  if (!row) return false;
  return keepPixels(std::move(data), row->bytes, format, pixelsWide, pixelsHigh, contentSize);
}

bool MutableTexture::keepPixels(std::vector<uint8_t>&& pixels, int bytesPerPixel, PixelFormat format, int pixelsWide,
                                int pixelsHigh, Size contentSize) {
  upload(pixels.data(), format, pixelsWide, pixelsHigh);
  // The texture's own size tells whether the upload took. Leaving here keeps the former pixels and
  // their description together, as none of the fields below has changed yet.
  if (width() != pixelsWide || height() != pixelsHigh) return false;
  Pixel_Data = std::move(pixels);
  Pixel_Data.resize(static_cast<size_t>(pixelsWide) * pixelsHigh * bytesPerPixel);  // a longer buffer's tail goes
  Bytes_Per_Pixel = bytesPerPixel;
  Format = format;
  Pixels_Wide = pixelsWide;
  Pixels_High = pixelsHigh;
  Content_Size = contentSize;
  return true;
}

// The size must match exactly because format and dimensions stay as they were, and every index is
// computed from them.
bool MutableTexture::setTexData(std::vector<uint8_t> data) {
  if (data.size() != Pixel_Data.size()) {
    logf("colouring", "mutable texture: %zu bytes of pixels where %zu belong; kept the old ones", data.size(),
         Pixel_Data.size());
    return false;
  }
  Pixel_Data = std::move(data);
  return true;
}

// The test is written as a negated "inside", so a NaN coordinate is refused too. Fractions are cut
// off: (2.7, 1.2) in a texture 10 pixels wide is index 12. Row 0 is the buffer's first row.
Color4B MutableTexture::pixelAt(Vec2 p) const {
  if (Pixel_Data.empty() || !(p.x >= 0 && p.y >= 0 && p.x < Content_Size.width && p.y < Content_Size.height))
    return {0, 0, 0, 0};
  const size_t index = static_cast<size_t>(p.y) * Pixels_Wide + static_cast<size_t>(p.x);
  if (index >= static_cast<size_t>(Pixels_Wide) * Pixels_High) return {0, 0, 0, 0};
  return readPixel(Format, &Pixel_Data[index * Bytes_Per_Pixel]);
}

// False means that nothing was written.
bool MutableTexture::setPixelAt(Vec2 p, Color4B colour) {
  if (Pixel_Data.empty() || !(p.x >= 0 && p.y >= 0 && p.x < Content_Size.width && p.y < Content_Size.height))
    return false;
  const size_t index = static_cast<size_t>(p.y) * Pixels_Wide + static_cast<size_t>(p.x);
  // A content size larger than the pixels must not write past them.
  if (index >= static_cast<size_t>(Pixels_Wide) * Pixels_High) return false;
  writePixel(Format, &Pixel_Data[index * Bytes_Per_Pixel], colour);
  return true;
}

// Both ends are painted: x0 = 3 and x1 = 7 make five pixels. Nothing is checked here, for speed of
// use in long runs the caller must guarantee 0 <= x0 <= x1 < Pixels_Wide and a row inside the
// picture.
void MutableTexture::setRun(int x0, int x1, int y, Color4B colour) {
  uint8_t* at = &Pixel_Data[(static_cast<size_t>(y) * Pixels_Wide + x0) * Bytes_Per_Pixel];
  if (Format == PixelFormat::RGBA8888) {
    fillRgba(at, colour, static_cast<size_t>(x1 - x0 + 1));
    return;
  }
  for (int x = x0; x <= x1; ++x, at += Bytes_Per_Pixel) writePixel(Format, at, colour);
}

void MutableTexture::apply() {
  if (Pixel_Data.empty()) return;
  upload(Pixel_Data.data(), Format, Pixels_Wide, Pixels_High);
}

// Uploads rows y0 to y1, both included, after clamping them to the picture: -3..4 sends the five
// rows 0..4.
void MutableTexture::applyRows(int y0, int y1) {
  if (Pixel_Data.empty()) return;
  y0 = y0 < 0 ? 0 : y0;
  y1 = y1 >= Pixels_High ? Pixels_High - 1 : y1;
  // A range wholly outside ends up reversed by the clamping, as 60..70 in a picture 50 high
  // becomes 60..49, and sends nothing.
  if (y0 > y1) return;
  const size_t rowBytes = static_cast<size_t>(Pixels_Wide) * Bytes_Per_Pixel;
  uploadRows(&Pixel_Data[static_cast<size_t>(y0) * rowBytes], Format, y0, y1 - y0 + 1);
}
