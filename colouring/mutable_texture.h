// A texture whose pixels live on the CPU side, are read and written one by one in any of the engine's five pixel
// formats, and are uploaded whole or a band of rows at a time when asked (apply, applyRows). The texture keeps its
// own copy of the pixels, so the caller's buffer stays the caller's, unless the caller hands the buffer over.
// Relies on the engine's texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/resources/texture.h"

class MutableTexture : public eng::Texture {
 public:
  static MutableTexture* create();  // autoreleased, without pixels

  // Takes a copy of `length` bytes of pixels of the format and uploads them once. False, keeping nothing, when the
  // data is missing, shorter than the size needs, or the size is not one a texture may have.
  bool initWithData(const void* data, size_t length, eng::PixelFormat format, int pixelsWide, int pixelsHigh,
                    eng::Size contentSize);
  // The same, keeping the buffer itself as the pixels rather than a copy (a picture made for the texture alone,
  // which then is never held twice on the CPU side). `data` is left as it was when refused.
  bool initWithData(std::vector<uint8_t>&& data, eng::PixelFormat format, int pixelsWide, int pixelsHigh,
                    eng::Size contentSize);

  // Rows of width() pixels, Bytes_Per_Pixel bytes each; null before initWithData.
  uint8_t* getTexData() { return Pixel_Data.empty() ? nullptr : Pixel_Data.data(); }
  // Replaces the pixels (the old buffer goes). Refused, with a log line, when the size does not match.
  bool setTexData(std::vector<uint8_t> data);

  // A point is inside when 0 <= x < content width and 0 <= y < content height; row int(y), column int(x).
  // Reads (0, 0, 0, 0) and writes nothing (false) outside, or without pixels.
  eng::Color4B pixelAt(eng::Vec2 point) const;
  bool setPixelAt(eng::Vec2 point, eng::Color4B colour);
  // The same for a run of cells of one row, x0..x1 inclusive, already known to lie inside (the fill's hot path).
  void setRun(int x0, int x1, int y, eng::Color4B colour);

  // Uploads the whole of the pixels; what the renderer draws from now on.
  void apply();
  // Uploads rows y0..y1 (inclusive) only, for a change known to lie within them; nothing for an empty band.
  void applyRows(int y0, int y1);

  int Bytes_Per_Pixel = 0;

 private:
  // Uploads `pixels` (already checked against the size) and keeps them.
  bool keepPixels(std::vector<uint8_t>&& pixels, int bytesPerPixel, eng::PixelFormat format, int pixelsWide,
                  int pixelsHigh, eng::Size contentSize);

  std::vector<uint8_t> Pixel_Data;
  eng::PixelFormat Format = eng::PixelFormat::RGBA8888;
  eng::Size Content_Size;
  int Pixels_Wide = 0, Pixels_High = 0;
};

// Stores `count` copies of the four bytes of an RGBA colour from `to` on (runs of a fill; the stores are most of
// its time).
void fillRgba(void* to, eng::Color4B colour, size_t count);

// One pixel in a format's bytes and back: the five formats as one table (a read widens as the format says, a write
// keeps each channel's high bits).
eng::Color4B readPixel(eng::PixelFormat format, const uint8_t* bytes);
void writePixel(eng::PixelFormat format, uint8_t* bytes, eng::Color4B colour);
