/*
 * Reduces each drawing call to a circle or a convex polygon and hands it to add. As a list, the
 * shapes are kept and painted again at every draw. Rasterised, a shape is painted once into two
 * bitmaps, one of colour and one of coverage, which share one size and origin; growRaster makes
 * room before the painting, and draw then lays down whichever bitmap suits the canvas's mode. What
 * lies outside the visible area when a shape arrives is not kept in the bitmaps.
 */
#include "engine/scene/draw_node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/director/view.h"

namespace eng {
namespace {

Color4B toBytes(const Color4F& c) {
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Needs at least one point; drawSolidPolygon turns away fewer than three.
Rect boundsOf(const std::vector<Vec2>& points) {
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (const Vec2& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

constexpr int kRasterStep = 128;  // the bitmap grows in blocks of this many units

// Rounds downwards for negatives too: -10 with a step of 128 gives -128, where a plain cast would
// give 0.
int floorTo(float v, int step) { return static_cast<int>(std::floor(v / step)) * step; }
int ceilTo(float v, int step) { return static_cast<int>(std::ceil(v / step)) * step; }

}  // namespace

DrawNode* DrawNode::create(float lineWidth) { return createAutoreleased<DrawNode>(lineWidth); }

bool DrawNode::init(float lineWidth) {
  lineWidth_ = lineWidth;
  return true;
}

void DrawNode::drawDot(Vec2 centre, float radius, const Color4F& colour) {
  // Written as a negation so that a NaN radius is dropped as well.
  if (!(radius > 0)) return;
  Shape s;
  s.circle = true;
  s.centre = centre;
  s.radius = radius;
  s.colour = toBytes(colour);
  add(std::move(s));
}

void DrawNode::drawPoint(Vec2 position, float side, const Color4F& colour) {
  float h = side / 2;
  drawSolidRect({position.x - h, position.y - h}, {position.x + h, position.y + h}, colour);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, const Color4F& colour) {
  Vec2 d = to - from;
  float length = d.length();
  if (!(length > 0)) return;
  // The line's normal, scaled to half the width. From (0, 0) to (10, 0) at width 2, n is (0, 1)
  // and the corners run from y 1 to y -1. The length check above keeps this from dividing by zero.
  Vec2 n = Vec2(-d.y, d.x) * (lineWidth_ / 2 / length);
  Vec2 corners[4] = {from + n, to + n, to - n, from - n};
  drawSolidPolygon(corners, 4, colour);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& colour) {
  float saved = lineWidth_;
  // drawLine takes its width from the member, so it is lent the segment's width and restored
  // after. When both ends coincide the line draws nothing and the dots alone show.
  lineWidth_ = radius * 2;
  drawLine(from, to, colour);
  lineWidth_ = saved;
  drawDot(from, radius, colour);
  drawDot(to, radius, colour);
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& colour) {
  Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
  drawSolidPolygon(corners, 4, colour);
}

void DrawNode::drawSolidPolygon(const Vec2* points, int count, const Color4F& colour) {
  if (!points || count < 3) return;
  Shape s;
  s.points.assign(points, points + std::min(count, 16));
  // One corner that is not finite drops the whole shape, before its bounds could reach the
  // conversions to int in growRaster.
  for (const Vec2& p : s.points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  s.colour = toBytes(colour);
  add(std::move(s));
}

// The mode stays as it was; a bitmap width of 0 means "no bitmap yet", so the next rasterised
// shape starts one at its own place.
void DrawNode::clear() {
  shapes_.clear();
  colour_.resize(0, 0);
  coverage_.resize(0, 0);
}

void DrawNode::setRasterised(bool on) {
  if (rasterised_ == on) return;
  rasterised_ = on;
  if (!on) {
    if (colour_.width() > 0) logf("draw", "draw node leaves rasterised mode: its painted shapes are dropped");
    colour_.resize(0, 0);
    coverage_.resize(0, 0);
    return;
  }
  // The list is moved out first because add, with rasterised_ already set, paints instead of
  // storing. The clipping uses the node's transform at this moment, so a stencil should have its
  // clipping node before the switch.
  std::vector<Shape> pending = std::move(shapes_);
  shapes_.clear();
  for (Shape& s : pending) add(std::move(s));
}

Rect DrawNode::rasterBounds() const {
  return {static_cast<float>(rasterX_), static_cast<float>(rasterY_), static_cast<float>(colour_.width()),
          static_cast<float>(colour_.height())};
}

void DrawNode::add(Shape shape) {
  if (!rasterised_) {
    shapes_.push_back(std::move(shape));
    return;
  }
  Rect bounds = shape.circle ? Rect(shape.centre.x - shape.radius, shape.centre.y - shape.radius, 2 * shape.radius,
                                    2 * shape.radius)
                             : boundsOf(shape.points);
  if (!growRaster(bounds)) return;
  // Only valid after growRaster, which may move the origin and change the height this is built
  // from.
  AffineTransform toRaster = localToRaster();
  paint(shape, colour_, toRaster, 255);
  paint(shape, coverage_, toRaster, 255);
}

// Flips y, as bitmap rows run downwards: with the origin at (-128, 0) and a height of 256, the
// point (0, 200) lands on column 128, row 56.
AffineTransform DrawNode::localToRaster() const {
  return {1, 0, 0, -1, -static_cast<float>(rasterX_), static_cast<float>(rasterY_ + colour_.height())};
}

Rect DrawNode::visibleBounds() const {
  Size design = designSize();
  Rect screen(0, 0, design.width, design.height);
  // The screen seen from this node's space (a stencil's, through its clipping node).
  AffineTransform toNode = worldToNodeTransform();
  Rect seen = toNode.apply(screen);
  // A transform without a usable inverse can give bounds that are not finite; the plain screen
  // stands in for them.
  if (!std::isfinite(seen.minX()) || !std::isfinite(seen.maxX()) || !std::isfinite(seen.minY()) ||
      !std::isfinite(seen.maxY()))
    seen = screen;
  // A block of slack all round, for a node moved a little after it drew.
  float x0 = seen.minX() - kRasterStep, x1 = seen.maxX() + kRasterStep;
  float y0 = seen.minY() - kRasterStep, y1 = seen.maxY() + kRasterStep;
  // Never beyond a few screens, however small the node is scaled.
  x0 = std::max(x0, -4 * design.width), x1 = std::min(x1, 5 * design.width);
  y0 = std::max(y0, -4 * design.height), y1 = std::min(y1, 5 * design.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool DrawNode::growRaster(Rect bounds) {
  // The bitmap holds only what can be seen: a shape far larger than the screen paints the screen's part of it,
  // rather than a bitmap of its own size; one wholly out of sight is dropped.
  Rect visible = visibleBounds();
  float x0 = std::max(bounds.minX(), visible.minX()), x1 = std::min(bounds.maxX(), visible.maxX());
  float y0 = std::max(bounds.minY(), visible.minY()), y1 = std::min(bounds.maxY(), visible.maxY());
  if (!(x0 <= x1 && y0 <= y1)) {
    logOnce("draw-node-far", "draw", "shape at (%.0f, %.0f) lies out of sight: not painted", bounds.midX(),
            bounds.midY());
    return false;
  }
  // The extra unit keeps a margin past the far edge and the size above zero: 10 to 128 gives 0 to
  // 256, not 0 to 128.
  int nx0 = floorTo(x0, kRasterStep), nx1 = ceilTo(x1 + 1, kRasterStep);
  int ny0 = floorTo(y0, kRasterStep), ny1 = ceilTo(y1 + 1, kRasterStep);
  int ow = colour_.width(), oh = colour_.height();
  if (ow > 0) {
    if (nx0 >= rasterX_ && ny0 >= rasterY_ && nx1 <= rasterX_ + ow && ny1 <= rasterY_ + oh) return true;
    nx0 = std::min(nx0, rasterX_);
    ny0 = std::min(ny0, rasterY_);
    nx1 = std::max(nx1, rasterX_ + ow);
    ny1 = std::max(ny1, rasterY_ + oh);
  }
  int nw = nx1 - nx0, nh = ny1 - ny0;
  for (Canvas* c : {&colour_, &coverage_}) {
    Canvas grown(nw, nh);
    // Old rows land shifted: the new bitmap's top is at ny1, the old one's at rasterY_ + oh.
    int dx = rasterX_ - nx0, dy = ny1 - (rasterY_ + oh);
    // When a 128 by 128 bitmap at (0, 0) grows to span (-128, 0) to (128, 256), dx and dy are both
    // 128.
    for (int y = 0; y < oh; ++y)
      std::copy(c->data() + static_cast<size_t>(y) * ow, c->data() + static_cast<size_t>(y + 1) * ow,
                grown.data() + static_cast<size_t>(y + dy) * nw + dx);
    *c = std::move(grown);
  }
  // Moved only after the loop, since both bitmaps' shifts are worked out from the old origin.
  rasterX_ = nx0;
  rasterY_ = ny0;
  return true;
}

void DrawNode::paint(const Shape& shape, Canvas& target, const AffineTransform& toTarget, uint8_t opacity) const {
  Color4B c = shape.colour;
  // Rounds to nearest: alpha 200 at opacity 128 gives 100.
  c.a = static_cast<uint8_t>((c.a * opacity + 127) / 255);
  bool coverage = &target == &coverage_;
  if (coverage) target.setCoverageMode(true);
  if (shape.circle)
    target.fillCircle(shape.centre, shape.radius, toTarget, c);
  else
    target.fillPolygon(shape.points.data(), static_cast<int>(shape.points.size()), toTarget, c);
  if (coverage) target.setCoverageMode(false);
}

void DrawNode::draw(Canvas& canvas, const DrawState& state) const {
  if (rasterised_) {
    if (colour_.width() == 0) return;
    // A canvas in coverage mode needs what the shapes cover, whatever their colour's alpha.
    const Canvas& source = canvas.coverageMode() ? coverage_ : colour_;
    AffineTransform texelToNode = AffineTransform::translation(static_cast<float>(rasterX_),
                                                               static_cast<float>(rasterY_)) *
                                  texelToLocal(static_cast<float>(source.width()), static_cast<float>(source.height()));
    Paint p;
    // The shapes were painted at full opacity, so the node's opacity comes in here.
    p.opacity = state.opacity;
    p.coverageByAlpha = true;
    canvas.drawImage(source.view(), {0, 0, source.width(), source.height()}, state.transform * texelToNode, p);
    return;
  }
  for (const Shape& s : shapes_) paint(s, canvas, state.transform, state.opacity);
}

}  // namespace eng
