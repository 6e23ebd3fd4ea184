// Checkpoint markers counted by their scale.
#include "chores/kit/scale_markers.h"

#include "chores/kit/node_rects.h"

namespace kit {

// Each marker's scale is its own record of having been counted, so no other state is kept between
// calls. The comparison with `fresh` is exact: a marker set to `taken` is passed over from then on
// as long as the two values differ.
int countScaledMarkers(std::span<eng::Sprite* const> markers, const eng::Node& scene, eng::Rect probe, float taken,
                       const std::function<bool(int k)>& counted, float fresh) {
  int n = 0;
  for (std::size_t i = 0; i < markers.size(); ++i) {
    eng::Sprite* marker = markers[i];
    if (!marker || marker->scale() != fresh || !probe.intersectsRect(sceneBox(scene, marker))) continue;
    marker->setScale(taken);
    ++n;
    // The hook runs after the marker is taken and added to n, so the marker that stops the pass is
    // in the returned count.
    if (counted && counted(static_cast<int>(i))) break;
  }
  return n;
}

}  // namespace kit
