// The scratch mechanism of the chore scenes.
#include "chores/kit/scratch.h"

#include <cmath>

#include "chores/kit/node_rects.h"
#include "chores/kit/opacity_states.h"

namespace kit {

// Turns a finger move into points one unit apart, stamps a dot at each into a stencil, and
// separately takes the markers a probe overlaps. drawStroke carries each point from scene space
// through world space into the stencil's space before stamping it. countMarkers shares no state
// with the drawing; its progress lives in the markers' marks.
void alongStroke(eng::Vec2 previous, eng::Vec2 current, const std::function<void(eng::Vec2)>& at) {
  const eng::Vec2 back = previous - current;
  const float d = std::sqrt(back.x * back.x + back.y * back.y);
  // A length of 2.5 gives three points, at 0, 0.4 and 0.8 of the way back, so the previous end
  // itself is not reached. A length of 0 runs no step, which also avoids dividing by it.
  for (int i = 0; static_cast<float>(i) < d; ++i) at(current + back * (static_cast<float>(i) / d));
}

void stampDot(eng::DrawNode* stencil, eng::Vec2 at, float dot_size, Dot_Shape shape, eng::Color4F colour) {
  if (shape == Dot_Shape::Square)
    stencil->drawPoint(at, dot_size, colour);
  else
    stencil->drawDot(at, dot_size / 2, colour);
}

void drawStroke(eng::DrawNode* stencil, const eng::Node& scene, eng::Vec2 previous, eng::Vec2 current,
                eng::Vec2 offset, float dot_size, Dot_Shape shape, eng::Color4F colour) {
  if (!stencil) return;
  alongStroke(previous, current, [&](eng::Vec2 p) {
    stampDot(stencil, stencil->convertToNodeSpace(scene.convertToWorldSpace(p + offset)), dot_size, shape, colour);
  });
}

int countMarkers(std::span<eng::Sprite* const> markers, const eng::Node& scene, eng::Rect probe,
                 const std::function<bool(int k)>& counted) {
  int n = 0;
  for (std::size_t i = 0; i < markers.size(); ++i) {
    eng::Sprite* marker = markers[i];
    if (!hasMark(marker, Mark::Fresh) || !probe.intersectsRect(sceneBox(scene, marker))) continue;
    setMark(marker, Mark::Taken);
    ++n;
    // The hook gets i + 1, so a caller that indexes the span with k subtracts one.
    if (counted && counted(static_cast<int>(i) + 1)) break;
  }
  return n;
}

}  // namespace kit
