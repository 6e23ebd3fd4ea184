// Scene (the root of what runs), layer (fills the design size, placed by its lower-left corner) and colour layer.
#pragma once

#include <string>
#include <utility>

#include "engine/scene/node.h"

namespace eng {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  const char* kind() const override { return "scene"; }
  // The class of the layer the scene was built for; the director records it when the scene starts running.
  void setClassName(std::string name) { className_ = std::move(name); }
  const std::string& className() const { return className_; }

 private:
  std::string className_;
};

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
  const char* kind() const override { return "layer"; }
};

class LayerColor : public Layer {
 public:
  static LayerColor* create(Color4B colour);
  bool init(Color4B colour);
  using Layer::init;
  void draw(Canvas& canvas, const DrawState& state) const override;
  Color4B fill() const { return {color().r, color().g, color().b, opacity()}; }
};

}  // namespace eng
