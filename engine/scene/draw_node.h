// Draw node: filled dots, squares ("points"), lines, rects and convex polygons in node space. A rasterised draw
// node paints each shape once into a bitmap of one texel a design unit, grown as shapes arrive, instead of
// keeping an ever-growing list (stencils that collect thousands of dots over a drag). Relies on the canvas.
#pragma once

#include <vector>

#include "engine/render/canvas.h"
#include "engine/scene/node.h"

namespace eng {

class DrawNode : public Node {
 public:
  static constexpr float kDefaultLineWidth = 2;

  static DrawNode* create(float lineWidth = kDefaultLineWidth);
  bool init() override { return true; }
  bool init(float lineWidth);
  const char* kind() const override { return "draw"; }

  void drawDot(Vec2 centre, float radius, const Color4F& colour);
  // A filled square of that side (design units) centred on the position.
  void drawPoint(Vec2 position, float side, const Color4F& colour);
  void drawLine(Vec2 from, Vec2 to, const Color4F& colour);  // lineWidth wide
  void drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& colour);  // round ends
  void drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& colour);
  void drawSolidPolygon(const Vec2* points, int count, const Color4F& colour);  // convex, up to 16 corners
  void clear();

  void setLineWidth(float width) { lineWidth_ = width; }
  float lineWidth() const { return lineWidth_; }

  // Switching on folds the shapes drawn so far into the bitmap.
  void setRasterised(bool on);
  bool isRasterised() const { return rasterised_; }
  size_t shapeCount() const { return shapes_.size(); }  // shapes kept as a list (none once rasterised)
  // The bitmap's extent in node space (empty until a shape lands).
  Rect rasterBounds() const;

  void draw(Canvas& canvas, const DrawState& state) const override;

 private:
  struct Shape {
    bool circle = false;
    Vec2 centre;
    float radius = 0;
    std::vector<Vec2> points;  // polygon corners when not a circle
    Color4B colour;
  };

  void add(Shape shape);
  void paint(const Shape& shape, Canvas& target, const AffineTransform& toTarget, uint8_t opacity) const;
  bool growRaster(Rect bounds);
  Rect visibleBounds() const;  // the part of node space the bitmap may cover
  AffineTransform localToRaster() const;

  std::vector<Shape> shapes_;
  float lineWidth_ = kDefaultLineWidth;
  bool rasterised_ = false;
  // The bitmap: colour, and what the shapes cover whatever their colour (stencils count coverage only).
  Canvas colour_;
  Canvas coverage_;
  int rasterX_ = 0;  // node-space position of the bitmap's lower-left corner
  int rasterY_ = 0;
};

}  // namespace eng
