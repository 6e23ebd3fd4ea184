// Label: a line or lines of text in a TrueType font at a pixel size, in its colour, optionally bold and with an
// outline ring, aligned within its own box. No fixed dimensions: the content size comes from the font
// (widest line by Font::measure, lines by Font::lineHeight, plus the outline on each side). Relies on
// resources/font.h; the text is rasterised once per change, when next drawn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/font.h"
#include "engine/scene/node.h"

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
 public:
  static Label* create(const std::string& text, const std::string& fontFile, float fontSize);
  bool init() override;
  bool init(const std::string& text, const std::string& fontFile, float fontSize);
  const char* kind() const override { return "label"; }
  std::string resourceName() const override { return fontFile_; }
  std::string text() const override { return text_; }

  void setString(const std::string& text);
  const std::string& string() const { return text_; }
  void setFont(const std::string& fontFile, float fontSize);
  const std::string& fontFile() const { return fontFile_; }
  float fontSize() const { return fontSize_; }

  // The node colour is the text colour.
  void setColor(Color3B colour) override;
  void setBold(bool bold);
  bool isBold() const { return bold_; }
  void enableOutline(Color4B colour, int width);
  void disableOutline() { enableOutline(outlineColour_, 0); }
  Color4B outlineColor() const { return outlineColour_; }
  int outlineWidth() const { return outlineWidth_; }

  // Lines align within the widest one; with no fixed dimensions the vertical alignment has nothing to move.
  void setHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment horizontalAlignment() const { return hAlign_; }
  void setVerticalAlignment(TextVAlignment alignment) { vAlign_ = alignment; }
  TextVAlignment verticalAlignment() const { return vAlign_; }

  void draw(Canvas& canvas, const DrawState& state) const override;

 private:
  // The part of a line that can land in the bitmap, and where its run goes when it is cut from a longer line.
  struct Piece {
    std::string text;
    int left = 0;
    bool cut = false;
  };

  void relayout();
  void rasterise() const;
  Piece visiblePiece(const std::string& line) const;
  std::vector<std::string> lines() const;

  std::string text_;
  std::string fontFile_;
  float fontSize_ = 12;
  std::shared_ptr<Font> font_;
  bool bold_ = false;
  Color4B outlineColour_{0, 0, 0, 255};
  int outlineWidth_ = 0;
  TextHAlignment hAlign_ = TextHAlignment::Left;
  TextVAlignment vAlign_ = TextVAlignment::Top;

  // Premultiplied RGBA of the whole label, rows top first.
  mutable std::vector<uint8_t> bitmap_;
  mutable int bitmapWidth_ = 0;
  mutable int bitmapHeight_ = 0;
  mutable bool dirty_ = true;
};

}  // namespace eng
