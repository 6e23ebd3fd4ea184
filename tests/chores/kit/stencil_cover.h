// What a scratch stencil covers on the screen, drawn the way the renderer draws it: through its clip, in the clip's
// space. Relies on the CPU renderer and the design size of 768 x 1024.
#pragma once

#include "engine/render/canvas.h"
#include "engine/render/renderer.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/draw_node.h"

namespace stencil_test {

// The clipping node that draws `stencil`, searched from `root`.
inline const eng::ClippingNode* clipOf(const eng::Node& root, const eng::Node* stencil) {
  if (const auto* clip = dynamic_cast<const eng::ClippingNode*>(&root); clip && clip->stencil() == stencil)
    return clip;
  for (const eng::Node* child : root.children())
    if (const eng::ClippingNode* clip = clipOf(*child, stencil)) return clip;
  return nullptr;
}

// Whether a clip's stencil covers a point of the screen.
inline bool covers(const eng::ClippingNode& clip, eng::Vec2 screen) {
  constexpr int kWidth = 768, kHeight = 1024;
  eng::Canvas canvas(kWidth, kHeight);
  canvas.clear({0, 0, 0, 0});
  const eng::AffineTransform design = eng::Renderer::designToCanvas(kWidth, kHeight);
  eng::Renderer().render(clip.stencil(), canvas, design * clip.nodeToWorldTransform(), design, 255);
  const eng::Vec2 p = design.apply(screen);
  return canvas.pixel(static_cast<int>(p.x), static_cast<int>(p.y)).a != 0;
}

}  // namespace stencil_test
