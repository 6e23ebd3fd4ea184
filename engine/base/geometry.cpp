#include "engine/base/geometry.h"

#include <algorithm>
#include <limits>

namespace eng {

bool AffineTransform::invertible() const {
  float det = determinant();
  return std::isfinite(det) && std::fabs(det) > 1e-12f;
}

AffineTransform AffineTransform::inverse() const {
  if (!invertible()) {
    // Nothing can be inside a node that has collapsed; map every point to a spot no box reaches
    // instead of dividing by zero.
    constexpr float far = std::numeric_limits<float>::max();
    return {0, 0, 0, 0, far, far};
  }
  float det = determinant();
  return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect AffineTransform::apply(const Rect& r) const {
  Vec2 p[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
               apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eng
