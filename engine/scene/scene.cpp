/*
 * Sets up the basic nodes of a screen, sized to the design size as it stands when init() runs.
 * Their position places the lower-left corner, even for the scene, whose anchor is the centre.
 */
#include "engine/scene/scene.h"

#include "engine/director/view.h"
#include "engine/render/canvas.h"

namespace eng {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(designSize());
  return true;
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0, 0});
  setContentSize(designSize());
  return true;
}

LayerColor* LayerColor::create(Color4B colour) { return createAutoreleased<LayerColor>(colour); }

bool LayerColor::init(Color4B colour) {
  Layer::init();
  // The fill has no field of its own: it lives in the node's colour and opacity, so changing those
  // changes the fill.
  setColor({colour.r, colour.g, colour.b});
  setOpacity(colour.a);
  return true;
}

void LayerColor::draw(Canvas& canvas, const DrawState& state) const {
  Size s = contentSize();
  const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}};
  // The alpha from fill() is replaced, not multiplied, or the layer's own opacity would count
  // twice.
  Color4B c = fill();
  c.a = state.opacity;  // the layer's own opacity, cascaded
  canvas.fillPolygon(corners, 4, state.transform, c);
}

}  // namespace eng
