// Which checkpoint markers no finger on the screen can count: for each marker, the finger point that brings the
// tool's probe (its box as it stands, shifted by the probe's offset from the finger) nearest to it, kept on the
// screen; a marker that this point's probe box does not overlap is out of every finger's reach, since the boxes'
// sides are upright and each axis is nearest on its own.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "chores/kit/node_rects.h"
#include "engine/scene/sprite.h"

namespace kit_test {

inline constexpr eng::Rect kScreen{0, 0, 768, 1024};

// The probe box at a finger point, for a probe that now stands at `probe`'s place with its box `box`.
inline eng::Rect probeAt(const eng::Sprite& probe, eng::Vec2 offset, eng::Vec2 finger) {
  eng::Rect box = probe.boundingBox();
  box.origin = box.origin - probe.position() + finger + offset;
  return box;
}

// The indices (into `markers`) of the markers out of reach.
inline std::vector<std::size_t> markersOutOfReach(const eng::Node& scene, const eng::Sprite& probe,
                                                  eng::Vec2 offset, std::span<eng::Sprite* const> markers) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < markers.size(); ++i) {
    const eng::Rect box = kit::sceneBox(scene, markers[i]);
    const eng::Vec2 finger{std::clamp(box.midX() - offset.x, kScreen.minX(), kScreen.maxX()),
                           std::clamp(box.midY() - offset.y, kScreen.minY(), kScreen.maxY())};
    if (!probeAt(probe, offset, finger).intersectsRect(box)) out.push_back(i);
  }
  return out;
}

}  // namespace kit_test
