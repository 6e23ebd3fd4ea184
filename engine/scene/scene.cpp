#include "engine/scene/scene.h"

#include "engine/director/view.h"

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
  setColor({colour.r, colour.g, colour.b});
  setOpacity(colour.a);
  return true;
}

}  // namespace eng

namespace eng {
// Drawn by the renderer; placeholder until it lands.
void LayerColor::draw(Canvas&, const DrawState&) const {}
}  // namespace eng
