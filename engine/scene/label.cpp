/*
 * Turns a string into one premultiplied RGBA bitmap and draws that as a single image. Changes to
 * the text, font or outline go through relayout(), which recomputes the content size and marks the
 * bitmap stale; changes of colour, weight or alignment only mark it stale. draw() rasterises a
 * stale bitmap first, so several changes between two frames cost one pass. rasterise() fixes the
 * bitmap's size before it asks visiblePiece() for each line, since that method reads the bitmap
 * width and needs a loaded font.
 */
#include "engine/scene/label.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/canvas.h"

namespace eng {
namespace {

constexpr int kMaxOutline = 16;
// Caps each side, so the largest bitmap takes 8192 * 8192 * 4 bytes, 256 MiB.
constexpr int kMaxBitmapSide = 8192;

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
  return createAutoreleased<Label>(text, fontFile, fontSize);
}

bool Label::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize) {
  init();
  // Set before the font, because setFont() ends in the relayout that measures this text.
  text_ = text;
  setFont(fontFile, fontSize);
  return true;
}

void Label::setString(const std::string& text) {
  // Setting the same text every frame costs a comparison, not a new bitmap.
  if (text == text_) return;
  text_ = text;
  relayout();
}

void Label::setFont(const std::string& fontFile, float fontSize) {
  fontFile_ = fontFile;
  // NaN and infinity become 12; they are tested first because clamp would let NaN through. A size
  // of 0 becomes 1, and 1000 becomes 512.
  fontSize_ = std::isfinite(fontSize) ? std::clamp(fontSize, 1.0f, 512.0f) : 12.0f;
  font_ = Font::load(fontFile_, fontSize_);
  if (!font_) logOnce("label-font:" + fontFile_, "label", "no font for %s: labels in it stay empty", fontFile_.c_str());
  relayout();
}

// The colour is baked into the bitmap's pixels, so a new one means rasterising again.
void Label::setColor(Color3B colour) {
  Node::setColor(colour);
  dirty_ = true;
}

void Label::setBold(bool bold) {
  bold_ = bold;
  dirty_ = true;
}

void Label::enableOutline(Color4B colour, int width) {
  outlineColour_ = colour;
  // Clamped before the relayout, which adds the width on both sides of the box: 40 counts as 16,
  // and a negative width as 0, no outline.
  outlineWidth_ = std::clamp(width, 0, kMaxOutline);
  relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
  hAlign_ = alignment;
  dirty_ = true;
}

// Never returns an empty list: "" gives one empty line, and "a\n" gives "a" and an empty one. An
// empty label with a font therefore still has the height of a line.
std::vector<std::string> Label::lines() const {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t end = text_.find('\n', start);
    out.push_back(text_.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

void Label::relayout() {
  dirty_ = true;
  if (!font_) {
    setContentSize({});
    return;
  }
  float width = 0;
  std::vector<std::string> all = lines();
  for (const std::string& line : all) width = std::max(width, font_->measure(line));
  float border = 2.0f * outlineWidth_;
  setContentSize({width + border, font_->lineHeight() * static_cast<float>(all.size()) + border});
}

Label::Piece Label::visiblePiece(const std::string& line) const {
  // Glyphs may reach past their advance; this much slack on each side keeps every one that touches the bitmap.
  const float slack = font_->lineHeight();
  const float full = font_->measure(line) + (bold_ ? static_cast<float>(font_->boldExtra()) : 0.0f);
  // An uncut line leaves its position to rasterise(), which aligns it by the width actually
  // rendered.
  if (full <= static_cast<float>(bitmapWidth_) + 2 * slack) return {line, 0, false};

  // Too wide for the bitmap: only the characters whose advance reaches it are rasterised, placed as the whole line
  // would be.
  const float avail = static_cast<float>(bitmapWidth_ - 2 * outlineWidth_);
  float lineLeft = static_cast<float>(outlineWidth_);
  if (hAlign_ == TextHAlignment::Center) lineLeft += std::floor((avail - full) / 2);
  if (hAlign_ == TextHAlignment::Right) lineLeft += avail - full;
  const float from = -lineLeft - slack, to = static_cast<float>(bitmapWidth_) - lineLeft + slack;

  std::vector<size_t> starts;  // where each code point begins, and the end
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so a cut at one of these starts never
  // splits a character.
  for (size_t k = 0; k < line.size(); ++k)
    if ((static_cast<unsigned char>(line[k]) & 0xC0) != 0x80) starts.push_back(k);
  starts.push_back(line.size());
  auto penAt = [&](size_t k) { return font_->measure(line.substr(0, starts[k])); };
  // The last start at or before `from`, and the first boundary at or past `to` (advances only grow).
  size_t lo = 0, hi = starts.size() - 1;
  while (lo < hi) {
    // Rounds up because this search keeps mid in lo: with lo 4 and hi 5, rounding down would give
    // 4 again and loop forever.
    size_t mid = (lo + hi + 1) / 2;
    if (penAt(mid) <= from) lo = mid;
    else hi = mid - 1;
  }
  size_t first = lo;
  lo = first;
  hi = starts.size() - 1;
  // Starts at the first kept character, so the piece cannot have negative length. If no boundary
  // reaches `to`, it ends at the end of the line.
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (penAt(mid) >= to) hi = mid;
    else lo = mid + 1;
  }
  const float pen = penAt(first);
  return {line.substr(starts[first], starts[lo] - starts[first]), static_cast<int>(std::lround(lineLeft + pen)), true};
}

void Label::rasterise() const {
  // Cleared before the early return below, so a label without a font or area is not tried again
  // every frame.
  dirty_ = false;
  Size size = contentSize();
  bitmapWidth_ = std::clamp(static_cast<int>(std::ceil(size.width)), 0, kMaxBitmapSide);
  bitmapHeight_ = std::clamp(static_cast<int>(std::ceil(size.height)), 0, kMaxBitmapSide);
  size_t n = static_cast<size_t>(bitmapWidth_) * bitmapHeight_;
  bitmap_.assign(n * 4, 0);
  if (!font_ || n == 0) return;

  // Coverage of the glyphs over the whole box.
  std::vector<uint8_t> ink(n, 0);
  std::vector<std::string> all = lines();
  float lineHeight = font_->lineHeight();
  for (size_t i = 0; i < all.size(); ++i) {
    // Lines below the capped bitmap are never seen (one line height of slack for glyphs taller than the line).
    if (outlineWidth_ + (static_cast<float>(i) - 1) * lineHeight >= static_cast<float>(bitmapHeight_)) break;
    Piece piece = visiblePiece(all[i]);
    GlyphRun run = font_->render(piece.text, bold_);
    // An empty run is skipped without shifting later lines, whose top comes from their index. The
    // size test keeps the alpha reads below in range.
    if (run.width <= 0 || run.height <= 0 || run.alpha.size() < static_cast<size_t>(run.width) * run.height) continue;
    int left = piece.left;
    if (!piece.cut) {
      // With a bitmap 100 wide, an outline of 2 and a run of 41, free is 55: centred text starts
      // at 2 + 27 = 29, right-aligned text at 57.
      float free = static_cast<float>(bitmapWidth_ - 2 * outlineWidth_ - run.width);
      left = outlineWidth_;
      if (hAlign_ == TextHAlignment::Center) left += static_cast<int>(std::floor(free / 2));
      if (hAlign_ == TextHAlignment::Right) left += static_cast<int>(free);
    }
    int top = outlineWidth_ + static_cast<int>(std::lround(i * lineHeight + (lineHeight - run.height) / 2));
    for (int y = 0; y < run.height; ++y) {
      int by = top + y;
      if (by < 0 || by >= bitmapHeight_) continue;
      for (int x = 0; x < run.width; ++x) {
        int bx = left + x;
        if (bx < 0 || bx >= bitmapWidth_) continue;
        uint8_t& dst = ink[static_cast<size_t>(by) * bitmapWidth_ + bx];
        // The larger coverage wins, so where the runs of neighbouring lines overlap, the empty
        // pixels of one do not erase the other's glyphs.
        dst = std::max(dst, run.alpha[static_cast<size_t>(y) * run.width + x]);
      }
    }
  }

  // The outline ring: the glyphs' coverage spread over a disc of the outline width.
  std::vector<uint8_t> ring;
  if (outlineWidth_ > 0 && outlineColour_.a > 0) {
    // Offsets within the outline's radius: a width of 1 gives the pixel itself and its four direct
    // neighbours.
    std::vector<std::pair<int, int>> disc;
    for (int dy = -outlineWidth_; dy <= outlineWidth_; ++dy)
      for (int dx = -outlineWidth_; dx <= outlineWidth_; ++dx)
        if (dx * dx + dy * dy <= outlineWidth_ * outlineWidth_) disc.emplace_back(dx, dy);
    ring.assign(n, 0);
    for (int y = 0; y < bitmapHeight_; ++y)
      for (int x = 0; x < bitmapWidth_; ++x) {
        uint8_t a = ink[static_cast<size_t>(y) * bitmapWidth_ + x];
        if (!a) continue;
        for (auto [dx, dy] : disc) {
          int rx = x + dx, ry = y + dy;
          if (rx < 0 || ry < 0 || rx >= bitmapWidth_ || ry >= bitmapHeight_) continue;
          uint8_t& r = ring[static_cast<size_t>(ry) * bitmapWidth_ + rx];
          r = std::max(r, a);
        }
      }
  }

  // Text colour over the outline, premultiplied.
  Color3B text = color();
  for (size_t i = 0; i < n; ++i) {
    // Half-covered text (128) over a full opaque ring leaves rest at 127, so alpha is 255. No
    // colour channel can exceed the alpha, as premultiplied pixels require.
    uint32_t t = ink[i];
    uint32_t o = ring.empty() ? 0 : ring[i] * outlineColour_.a / 255;
    uint32_t rest = (255 - t) * o / 255;  // outline alpha left showing under the text
    uint8_t* p = &bitmap_[i * 4];
    p[0] = static_cast<uint8_t>((text.r * t + outlineColour_.r * rest) / 255);
    p[1] = static_cast<uint8_t>((text.g * t + outlineColour_.g * rest) / 255);
    p[2] = static_cast<uint8_t>((text.b * t + outlineColour_.b * rest) / 255);
    p[3] = static_cast<uint8_t>(t + rest);
  }
}

void Label::draw(Canvas& canvas, const DrawState& state) const {
  if (dirty_) rasterise();
  if (bitmapWidth_ == 0 || bitmapHeight_ == 0) return;
  Paint paint;
  // Opacity is applied at drawing time, so a fade does not rasterise the text again.
  paint.opacity = state.opacity;
  // The bitmap height can differ from the content height: 44.3 rounds up to 45 and shifts the
  // image by -0.7, while 10000 is capped at 8192 and shifts it up by 1808.
  float w = static_cast<float>(bitmapWidth_), h = static_cast<float>(bitmapHeight_);
  // The bitmap's top row is the top of the content box.
  AffineTransform toNode = AffineTransform::translation(0, contentSize().height - h) * texelToLocal(w, h);
  canvas.drawImage(ImageView(bitmap_.data(), bitmapWidth_, bitmapHeight_, true), {0, 0, bitmapWidth_, bitmapHeight_},
                   state.transform * toNode, paint);
}

}  // namespace eng
