/*
 * Checks that a rectangle's edges count as inside, also at zero size, and that a transform without
 * an inverse sends points where no box reaches.
 */
#include "engine/base/geometry.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(RectTest, ContainsAndIntersectsIncludeEdgesAlsoForEmptyRects) {
  struct Case {
    Rect rect;
    Vec2 point;
    bool inside;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {10, 10}, true},  {{0, 0, 10, 10}, {0, 0}, true}, {{0, 0, 10, 10}, {10.01f, 5}, false},
      {{5, 5, 0, 0}, {5, 5}, true},      {{5, 5, 0, 0}, {5, 5.1f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.rect.containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
  EXPECT_TRUE(Rect(0, 0, 10, 10).intersectsRect(Rect(10, 10, 5, 5)));
  EXPECT_TRUE(Rect(3, 3, 0, 0).intersectsRect(Rect(0, 0, 3, 3)));
  EXPECT_FALSE(Rect(0, 0, 10, 10).intersectsRect(Rect(10.5f, 0, 5, 5)));
}

TEST(AffineTransformTest, SingularInverseSendsPointsOutsideEveryBox) {
  AffineTransform collapsed{0, 0, 0, 0, 100, 100};
  EXPECT_FALSE(collapsed.invertible());
  // Every point collapses onto (100, 100), so there is no way back, and the inverse must answer
  // with a point no hit test accepts.
  Vec2 p = collapsed.inverse().apply({100, 100});
  EXPECT_FALSE(Rect(-1e6f, -1e6f, 2e6f, 2e6f).containsPoint(p));
  AffineTransform t{2, 0, 0, 3, 5, 7};
  // (1, 1) goes to (2 + 5, 3 + 7) = (7, 10) and back.
  Vec2 back = t.inverse().apply(t.apply({1, 1}));
  EXPECT_FLOAT_EQ(back.x, 1);
  EXPECT_FLOAT_EQ(back.y, 1);
}

}  // namespace
}  // namespace eng
