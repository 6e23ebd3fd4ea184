// Images in memory (RGBA, 4 bytes a pixel, rows top first) and PNG reading and writing through libpng.
// Bad files never throw: a reader returns false with one log line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, rows top first

  bool empty() const { return width <= 0 || height <= 0; }
  uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Largest picture accepted, per side and in all (64 MiB of pixels, a 4096 x 4096 picture), checked from the
// header before anything is decoded.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 16LL << 20;

// Decodes a PNG of 3 or 4 bytes a pixel (and anything libpng can expand to that: grey, palette, 16 bit, tRNS).
// Pictures without alpha read as opaque. The pixels go into out's own buffer when it has room, so that one image
// serves picture after picture; on failure out is left empty (its buffer kept for the next).
bool decodePng(const uint8_t* data, size_t size, Image& out);
// The same without logging: on failure *error says why (for callers that report once per name).
bool decodePng(const uint8_t* data, size_t size, Image& out, std::string* error);
// Reads a PNG from the asset folder (name as the game gives it).
bool loadPng(const std::string& assetName, Image& out);
// Writes an 8-bit RGBA PNG file at a plain file-system path (screenshots, fixtures).
bool savePng(const std::string& path, const Image& image);

}  // namespace eng
