// The scratch family's row and its one move step: a scene's scratch row holds a kit::Scratch_Row<S> (its probe,
// dot, share and limit values, and where the scene keeps its cover, stencil, particle and markers, as members of
// the scene S), and its move handler places its own tool, then calls kit::scratchMove with the row and a frame of
// the touch, the probe, the count and its hooks. A scene whose nodes are not members of its own resolves them
// itself and passes them as Scratch_Nodes.
// Relies on scratch.h (the stroke and the marker count). What one chore does beyond the step is a hook in the
// frame or a field beside the scene's row, never a test of the chore inside the step.
#pragma once

#include <functional>
#include <span>

#include "chores/kit/scale_markers.h"
#include "chores/kit/scratch.h"
#include "engine/base/geometry.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace kit {

using Scratch_Markers = std::span<eng::Sprite* const>;

template <class S>
struct Scratch_Row {
  eng::Sprite* S::*cover = nullptr;  // the probe over its box draws the stroke; none: anywhere
  eng::DrawNode* S::*stencil = nullptr;
  eng::ParticleSystem* S::*particle = nullptr;     // shown while the probe is over the cover
  Scratch_Markers (*markers)(const S&) = nullptr;  // every checkpoint marker the chore tests
  eng::Vec2 probe_offset{}, dot_offset{};          // from the touch point
  float dot_size = 0;
  double share = 0;  // per marker counted
  Dot_Shape dot = Dot_Shape::Round;
  int limit = 0;                // the count that completes the chore; 0: every marker
  bool hide_off_cover = true;   // the particle hides on a move that misses every cover
  bool count_off_cover = true;  // else a move that misses every cover counts nothing
  bool at_tip = false;          // one dot a move at the probe's place (if the finger moved), not a line
  bool in_stencil_space = false;  // the move's ends are in the stencil's own space already: nothing is carried
  eng::Color4F colour{1, 1, 1, 1};
  float taken_scale = 0;  // the markers count by their scale (scale_markers.h), taken at this one; 0: by mark
  float fresh_scale = 1;  // with taken_scale: the scale a marker counts at (0: spots that grow in when reached)
};

// One move of a scratch chore, as the scene sees it.
struct Scratch_Frame {
  eng::Vec2 touch;              // where the probe is placed from
  eng::Vec2 previous, current;  // the move's ends, in the scene's space, for the stroke
  eng::Sprite* probe;
  int& done;  // the markers counted so far
  bool place_only = false;  // the probe follows, nothing is drawn or counted (a stroke the chore ignores)
  std::function<void()> contact = nullptr;  // every cover the probe is over, before its stroke (the work sound)
  std::function<void(double share)> progress = nullptr;
  std::function<void(eng::Sprite* marker)> marker = nullptr;  // each marker counted, after its share
  std::function<bool()> finished = nullptr;  // in place of the limit: the chore's own test, on every move
  std::function<void()> complete = nullptr;
};

// The nodes of one move, resolved in the scene.
struct Scratch_Nodes {
  const eng::Node& scene;
  std::span<eng::Sprite* const> covers;
  eng::DrawNode* stencil;
  eng::ParticleSystem* particle;
  Scratch_Markers markers;
};

struct Scratch_Values {
  eng::Vec2 probe_offset, dot_offset;
  float dot_size;
  double share;
  Dot_Shape dot;
  int limit;
  bool hide_off_cover;
  bool count_off_cover;
  bool at_tip;
  bool in_stencil_space;
  eng::Color4F colour;
  float taken_scale;
  float fresh_scale;
};

// Places the probe; over each cover (anywhere, with none) it runs the contact hook and draws the stroke (showing
// the particle), and a move over none hides the particle; then it counts the markers under the probe, adding the share for each, and
// completes once the count reaches the limit (or the finished hook says so). Returns whether the move completed
// the chore.
bool scratchMove(const Scratch_Nodes& nodes, const Scratch_Values& values, const Scratch_Frame& frame);

// A stroke that works at each of its points, for a brush whose probe must pass over a marker to count it: for each
// point of the move (its ends in world space, from the current point back, one per unit of travel) a dot goes into
// the stencil at the point (carried into the stencil's space, shifted by the dot offset), the probe goes there (in
// the scene's space, shifted by the probe offset) and the markers under it count with their share. Once the count
// reaches the limit (or the finished hook says so after a count) the rest of the stroke still paints but counts
// nothing, and the chore completes after the stroke. Covers and the particle are not read. Returns whether the
// move completed the chore.
bool scratchAlong(const Scratch_Nodes& nodes, const Scratch_Values& values, const Scratch_Frame& frame);

template <class S>
Scratch_Values valuesOf(const Scratch_Row<S>& row) {
  return {row.probe_offset, row.dot_offset, row.dot_size, row.share, row.dot, row.limit, row.hide_off_cover,
          row.count_off_cover, row.at_tip, row.in_stencil_space, row.colour, row.taken_scale, row.fresh_scale};
}

template <class S>
bool scratchMove(const Scratch_Nodes& nodes, const Scratch_Row<S>& row, const Scratch_Frame& frame) {
  return scratchMove(nodes, valuesOf(row), frame);
}

template <class S>
bool scratchMove(const S& scene, const Scratch_Row<S>& row, const Scratch_Frame& frame) {
  eng::Sprite* const cover[] = {row.cover ? scene.*row.cover : nullptr};
  return scratchMove({scene, row.cover ? std::span<eng::Sprite* const>(cover) : std::span<eng::Sprite* const>(),
                      row.stencil ? scene.*row.stencil : nullptr, row.particle ? scene.*row.particle : nullptr,
                      row.markers ? row.markers(scene) : Scratch_Markers()},
                     valuesOf(row), frame);
}

}  // namespace kit
