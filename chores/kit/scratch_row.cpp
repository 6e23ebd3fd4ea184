// The scratch family's move step.
#include "chores/kit/scratch_row.h"

#include "chores/kit/node_rects.h"

namespace kit {

// Carries out one move of a scratch chore: place the probe, paint the stencil, take the markers
// under the probe, then test for completion. scratchMove tests the probe at one place per move,
// while scratchAlong tests it at each point of the stroke. Both raise the caller's `frame.done`,
// which is how the count lasts from one move to the next.
bool scratchMove(const Scratch_Nodes& nodes, const Scratch_Values& values, const Scratch_Frame& frame) {
  frame.probe->setPosition(frame.touch + values.probe_offset);
  if (frame.place_only) return false;
  // Read after the probe has moved, so covers and markers are tested against its place in this
  // move.
  const eng::Rect probe = frame.probe->boundingBox();

  const auto stroke = [&] {
    if (frame.contact) frame.contact();
    if (nodes.particle) nodes.particle->setVisible(true);
    // Tested first, so `at_tip` has no effect when both flags are set.
    if (values.in_stencil_space) {
      if (nodes.stencil)
        alongStroke(frame.previous, frame.current, [&](eng::Vec2 p) {
          stampDot(nodes.stencil, p + values.dot_offset, values.dot_size, values.dot, values.colour);
        });
    } else if (!values.at_tip) {
      drawStroke(nodes.stencil, nodes.scene, frame.previous, frame.current, values.dot_offset, values.dot_size,
                 values.dot, values.colour);
    } else if (nodes.stencil && frame.previous.distance(frame.current) > 0) {
      // The tip is where the probe was just placed, so `dot_offset` and the `dot` shape play no
      // part in this branch.
      const eng::Vec2 tip = frame.touch + values.probe_offset;
      nodes.stencil->drawPoint(nodes.stencil->convertToNodeSpace(nodes.scene.convertToWorldSpace(tip)),
                               values.dot_size, values.colour);
    }
  };
  // Only an empty list means anywhere. A list holding just a null cover is not empty, so its moves
  // count as off the cover.
  bool over = nodes.covers.empty();
  if (over) stroke();
  for (eng::Sprite* cover : nodes.covers) {
    if (!cover || !probe.intersectsRect(sceneBox(nodes.scene, cover))) continue;
    over = true;
    // Runs once per cover overlapped: a probe over two covers calls `contact` twice and draws the
    // line twice.
    stroke();
  }
  if (!over && nodes.particle && values.hide_off_cover) nodes.particle->setVisible(false);
  // Comes after the particle is hidden; on this path neither `finished` nor `complete` is called.
  if (!over && !values.count_off_cover) return false;

  const int limit = values.limit > 0 ? values.limit : static_cast<int>(nodes.markers.size());
  const auto count = [&](std::size_t i) {
    ++frame.done;
    if (frame.progress) frame.progress(values.share);
    if (frame.marker) frame.marker(nodes.markers[i]);
    // False keeps the pass going, so one move can carry the count past the limit: with limit 5 and
    // 4 done, three markers make 7. That is why the test below is >= and not ==.
    return false;
  };
  // Marks count from 1, scales from 0.
  const int counted = values.taken_scale > 0
                          ? countScaledMarkers(nodes.markers, nodes.scene, probe, values.taken_scale,
                                               [&](int k) { return count(static_cast<std::size_t>(k)); },
                                               values.fresh_scale)
                          : countMarkers(nodes.markers, nodes.scene, probe,
                                         [&](int k) { return count(static_cast<std::size_t>(k) - 1); });
  // The chore's own test runs on every move; the limit is reached only by a count.
  const bool completes = frame.finished ? frame.finished() : counted > 0 && frame.done >= limit;
  if (completes && frame.complete) frame.complete();
  return completes;
}

bool scratchAlong(const Scratch_Nodes& nodes, const Scratch_Values& values, const Scratch_Frame& frame) {
  const int limit = values.limit > 0 ? values.limit : static_cast<int>(nodes.markers.size());
  bool completes = false;
  alongStroke(frame.previous, frame.current, [&](eng::Vec2 p) {
    // `dot_offset` is added before the conversion and so is in world units; `probe_offset` is
    // added after its own conversion, in scene units.
    if (nodes.stencil)
      stampDot(nodes.stencil, nodes.stencil->convertToNodeSpace(p + values.dot_offset), values.dot_size, values.dot,
               values.colour);
    // The points run backwards from the current end, so after the stroke the probe stands at the
    // point nearest the previous end.
    frame.probe->setPosition(nodes.scene.convertToNodeSpace(p) + values.probe_offset);
    if (completes) return;
    const int counted = countMarkers(nodes.markers, nodes.scene, frame.probe->boundingBox(), [&](int k) {
      ++frame.done;
      if (frame.progress) frame.progress(values.share);
      if (frame.marker) frame.marker(nodes.markers[static_cast<std::size_t>(k) - 1]);
      return false;
    });
    // Unlike in scratchMove, `finished` is asked only at a point that counted a marker.
    completes = counted > 0 && (frame.finished ? frame.finished() : frame.done >= limit);
  });
  if (completes && frame.complete) frame.complete();
  return completes;
}

}  // namespace kit
