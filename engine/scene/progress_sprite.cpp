/*
 * Draws a source sprite's picture cut down to a percentage. The setters store state, mostly
 * clamped, and the visible shape is worked out from it afresh on each draw, so they may be called
 * in any order. draw() stops early at 0 and hands over the whole picture at 100. In between it
 * gives the source sprite convex polygons in node space: one rectangle for a bar, or up to four
 * wedges for a radial sweep.
 */
#include "engine/scene/progress_sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace eng {
namespace {

// Positive when b lies counter-clockwise of a with y up; draw() uses the sign to tell the two
// sides of a ray apart.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Keeps the part of a convex polygon where side(p) >= 0.
template <class Side>
std::vector<Vec2> clipHalfPlane(const std::vector<Vec2>& polygon, Side side) {
  std::vector<Vec2> out;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
    float sp = side(p), sq = side(q);
    if (sp >= 0) out.push_back(p);
    // The edge crosses the line, so a corner is added where side() would be zero. The two signs
    // differ here, so the divisor cannot be 0. With sp = 3 and sq = -1 the corner lies 3/4 of the
    // way from p to q.
    if ((sp >= 0) != (sq >= 0)) out.push_back(p + (q - p) * (sp / (sp - sq)));
  }
  return out;
}

// Direction of a clockwise angle (radians) measured from 12 o'clock.
Vec2 clockDirection(float angle) { return {std::sin(angle), std::cos(angle)}; }

}  // namespace

ProgressSprite* ProgressSprite::create(Sprite* source) { return createAutoreleased<ProgressSprite>(source); }

bool ProgressSprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool ProgressSprite::init(Sprite* source) {
  init();
  setSprite(source);
  return true;
}

void ProgressSprite::setSprite(Sprite* source) {
  // A null source is accepted: the size becomes zero and draw() shows nothing.
  sprite_ = source;
  setContentSize(source ? source->contentSize() : Size());
}

void ProgressSprite::setMidpoint(Vec2 midpoint) {
  midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressSprite::setPercentage(float percent) {
  // Negated because NaN fails every comparison; a plain percent <= 0 would let it through.
  if (!(percent > 0)) percent = 0;
  percentage_ = std::min(percent, 100.0f);
}

Rect ProgressSprite::barRect() const {
  Size size = contentSize();
  if (type_ != ProgressType::Bar || percentage_ <= 0) return {};
  float alpha = percentage_ / 100;
  // On an axis with rate 1 the visible span grows from the midpoint to the whole; with rate 0 it stays whole.
  Vec2 offset{(1 - rate_.x) + rate_.x * alpha, (1 - rate_.y) + rate_.y * alpha};
  // Each edge keeps its share of the distance to the midpoint. Midpoint (0.5, 0.5), rate (1, 0)
  // and 50% give offset (0.5, 1), so x runs from 0.25 to 0.75 and y from 0 to 1.
  Vec2 lo{midpoint_.x - offset.x * midpoint_.x, midpoint_.y - offset.y * midpoint_.y};
  Vec2 hi{midpoint_.x + offset.x * (1 - midpoint_.x), midpoint_.y + offset.y * (1 - midpoint_.y)};
  return {lo.x * size.width, lo.y * size.height, (hi.x - lo.x) * size.width, (hi.y - lo.y) * size.height};
}

void ProgressSprite::draw(Canvas& canvas, const DrawState& state) const {
  if (!sprite_ || percentage_ <= 0) return;
  Color3B own = color(), src = sprite_->color();
  Color3B tint{static_cast<uint8_t>(own.r * src.r / 255), static_cast<uint8_t>(own.g * src.g / 255),
               static_cast<uint8_t>(own.b * src.b / 255)};
  // Adding 127 rounds to nearest: 100 and 130 give 51, where the truncating division used for the
  // tint would give 50.
  uint8_t opacity = static_cast<uint8_t>((state.opacity * sprite_->opacity() + 127) / 255);
  if (percentage_ >= 100) {
    sprite_->drawPicture(canvas, state.transform, tint, opacity);
    return;
  }
  if (type_ == ProgressType::Bar) {
    Rect r = barRect();
    Vec2 corners[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
    sprite_->drawPicture(canvas, state.transform, tint, opacity, corners, 4);
    return;
  }
  // Radial: the sweep in pieces of at most a quarter turn, each the picture's rect cut by two rays.
  Size size = contentSize();
  Vec2 centre{midpoint_.x * size.width, midpoint_.y * size.height};
  const std::vector<Vec2> rect = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
  constexpr float kTurn = 2 * std::numbers::pi_v<float>;
  float sweep = percentage_ / 100 * kTurn;
  // Two half-planes can only cut out a wedge narrower than half a turn, hence the quarter steps.
  // 60% is 216 degrees, drawn as 0-90, 90-180 and 180-216.
  for (float a0 = 0; a0 < sweep; a0 += kTurn / 4) {
    float a1 = std::min(a0 + kTurn / 4, sweep);
    Vec2 d0 = clockDirection(a0), d1 = clockDirection(a1);
    // Keeps what is clockwise of the starting ray; the next cut keeps what is counter-clockwise of
    // the ending ray.
    std::vector<Vec2> piece = clipHalfPlane(rect, [&](Vec2 p) { return -cross(d0, p - centre); });
    piece = clipHalfPlane(piece, [&](Vec2 p) { return cross(d1, p - centre); });
    if (piece.size() >= 3)
      sprite_->drawPicture(canvas, state.transform, tint, opacity, piece.data(), static_cast<int>(piece.size()));
  }
}

}  // namespace eng
