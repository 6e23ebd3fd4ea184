// Hit areas of chore nodes in the scene layer's space, wherever their parents stand: the picture rect (the node's
// picture size around its place; scale and rotation do not enter, so a shrinking or turning node keeps its full
// hit area) and the bounding box carried over from the parent's space.
// Relies on the engine's node transforms. The mechanisms take one of these as their hit test.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace kit {

inline eng::Rect pictureRect(const eng::Node& scene, const eng::Node* node) {
  const eng::Vec2 at = node->parent() ? scene.convertToNodeSpace(node->parent()->convertToWorldSpace(node->position()))
                                      : node->position();
  const eng::Size size = node->contentSize();
  return {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height};
}

inline eng::Rect sceneBox(const eng::Node& scene, const eng::Node* node) {
  const eng::Rect box = node->boundingBox();
  const eng::Node* parent = node->parent();
  if (!parent || parent == &scene) return box;
  const eng::Vec2 lo = scene.convertToNodeSpace(parent->convertToWorldSpace({box.origin.x, box.origin.y}));
  const eng::Vec2 hi = scene.convertToNodeSpace(
      parent->convertToWorldSpace({box.origin.x + box.size.width, box.origin.y + box.size.height}));
  return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
}

// Which of the two a mechanism tests a target by.
enum class Hit_Area { Picture, Scene_Box };

inline eng::Rect areaOf(const eng::Node& scene, const eng::Node* node, Hit_Area area) {
  return area == Hit_Area::Picture ? pictureRect(scene, node) : sceneBox(scene, node);
}

}  // namespace kit
