// The scratch mechanism: a tool dragged over a cover draws a line of dots into a clip node's stencil (revealing or
// wiping the picture under it), and every checkpoint marker under the probe counts once towards the chore. The
// marker count is the length of the span the scene passes, taken from its table.
// Relies on the engine's draw node and node transforms. A scene calls kit::drawStroke from its move handler
// while the probe is over the cover, then kit::countMarkers with a hook that adds the share and completes.
#pragma once

#include <functional>
#include <span>

#include "engine/base/geometry.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/sprite.h"

namespace kit {

// Runs `at` for each point of a move from its current point back towards its previous one, one per unit of
// travel (none for a move of no length); the points are in whatever space the two ends are.
void alongStroke(eng::Vec2 previous, eng::Vec2 current, const std::function<void(eng::Vec2)>& at);

// How a stroke stamps its dots: filled circles of diameter `dot_size`, or the draw node's points, filled squares
// of side `dot_size`.
enum class Dot_Shape { Round, Square };

// One dot of `dot_size` at `at`, in `stencil`'s own space.
void stampDot(eng::DrawNode* stencil, eng::Vec2 at, float dot_size, Dot_Shape shape, eng::Color4F colour);

// Dots of `dot_size` from the move's previous point to its current one (both in `scene`'s space, shifted by
// `offset`), one per unit of travel, carried into `stencil`'s own space (through its clip, as it is drawn), so
// they show under those points however the layers above stand.
void drawStroke(eng::DrawNode* stencil, const eng::Node& scene, eng::Vec2 previous, eng::Vec2 current,
                eng::Vec2 offset, float dot_size, Dot_Shape shape = Dot_Shape::Round,
                eng::Color4F colour = {1, 1, 1, 1});

// Counts every marker still Fresh that `probe` (a rect in `scene`'s space) overlaps: it becomes Taken and
// counted(k) runs (k from 1); counted returns true to stop the count (the chore completed). Returns how many
// counted in this call.
int countMarkers(std::span<eng::Sprite* const> markers, const eng::Node& scene, eng::Rect probe,
                 const std::function<bool(int k)>& counted);

}  // namespace kit
