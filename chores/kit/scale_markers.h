// Checkpoint markers counted by their scale, for scenes whose markers stay invisible and keep their opacity: a
// marker counts while its scale is exactly 1 and counting lowers it to the scene's taken scale, so it never
// counts again. Every marker under the probe counts in the same move unless the hook stops the pass.
// Relies on the engine's node transforms. A scene places the first n markers and calls
// kit::countScaledMarkers(std::span(markers).first(n), *this, probe_box, 0.9f, counted) from its move handler.
#pragma once

#include <functional>
#include <span>

#include "engine/base/geometry.h"
#include "engine/scene/sprite.h"

namespace kit {

// Counts every marker at scale `fresh` whose box (in `scene`'s space) `probe` overlaps: its scale becomes `taken`
// and counted(k) runs (k from 0, the marker's index); counted returns true to stop the pass. Returns how many
// counted. Spots that grow in when reached count from scale 0 (their box is the point they stand on) to 1.
int countScaledMarkers(std::span<eng::Sprite* const> markers, const eng::Node& scene, eng::Rect probe, float taken,
                       const std::function<bool(int k)>& counted, float fresh = 1.0f);

}  // namespace kit
