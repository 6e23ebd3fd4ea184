// TrueType fonts through FreeType: measure and rasterise a line of UTF-8 text. Every font name the game uses is
// served by the stand-in font (Assets::standInFont) unless that file exists under the asset folder and reads; an
// unreadable font file logs once and falls back to the stand-in.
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
  // Only from render(..., outlineWidth > 0): both masks are grown by `padding` pixels on every side, and
  // `outline` (same size as alpha) is the glyphs widened by the outline width, to be drawn under them.
  int padding = 0;
  std::vector<uint8_t> outline;
};

class Font {
 public:
  // Shared per (file, pixel size). An empty name is the stand-in. Null only when not even the stand-in can be
  // read (logged once); callers then draw nothing.
  static std::shared_ptr<Font> load(const std::string& fontName, float pixelSize);
  virtual ~Font() = default;
  virtual float lineHeight() const = 0;
  // Advance width of the line in pixels (bold is no wider: its strokes grow by boldExtra() on the right).
  virtual float measure(const std::string& utf8) const = 0;
  // Rasterises one line; bold thickens strokes, outline (pixels) adds a ring around them in a second mask.
  virtual GlyphRun render(const std::string& utf8, bool bold) const = 0;
  GlyphRun render(const std::string& utf8, bool bold, float outlineWidth) const;
  // Pixels that bold strokes add on the right of a line.
  virtual int boldExtra() const { return 0; }
};

}  // namespace eng
