// The scratch family's move step.
#include "chores/kit/scratch_row.h"

#include "chores/kit/node_rects.h"

namespace kit {

bool scratchMove(const Scratch_Nodes& nodes, const Scratch_Values& values, const Scratch_Frame& frame) {
  frame.probe->setPosition(frame.touch + values.probe_offset);
  if (frame.place_only) return false;
  const eng::Rect probe = frame.probe->boundingBox();

  bool over = false;
  for (eng::Sprite* cover : nodes.covers) {
    if (!cover || !probe.intersectsRect(sceneBox(nodes.scene, cover))) continue;
    over = true;
    if (frame.contact) frame.contact();
    if (nodes.particle) nodes.particle->setVisible(true);
    drawStroke(nodes.stencil, nodes.scene, frame.previous, frame.current, values.dot_offset, values.dot_size,
               values.dot);
  }
  if (!over && nodes.particle && values.hide_off_cover) nodes.particle->setVisible(false);

  const int limit = values.limit > 0 ? values.limit : static_cast<int>(nodes.markers.size());
  const int counted = countMarkers(nodes.markers, nodes.scene, probe, [&](int) {
    ++frame.done;
    if (frame.progress) frame.progress(values.share);
    return false;
  });
  // The chore's own test runs on every move; the limit is reached only by a count.
  const bool completes = frame.finished ? frame.finished() : counted > 0 && frame.done >= limit;
  if (completes && frame.complete) frame.complete();
  return completes;
}

}  // namespace kit
