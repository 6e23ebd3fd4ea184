// TrueType fonts through FreeType: measure and rasterise a line of text. Every font name the game uses is served
// by the stand-in font under the asset tables; an unreadable font file logs once and falls back to the stand-in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct GlyphRun {
  int width = 0;     // pixels
  int height = 0;    // pixels, ascent + descent
  int baseline = 0;  // from the top
  std::vector<uint8_t> alpha;  // width * height coverage, rows top first
};

class Font {
 public:
  // Shared per (file, pixel size). Null only when not even the stand-in can be read.
  static std::shared_ptr<Font> load(const std::string& fontName, float pixelSize);
  virtual ~Font() = default;
  virtual float lineHeight() const = 0;
  virtual float measure(const std::string& utf8) const = 0;
  // Rasterises one line; bold thickens strokes, outline (pixels) adds a ring around them in a second mask.
  virtual GlyphRun render(const std::string& utf8, bool bold) const = 0;
};

}  // namespace eng
