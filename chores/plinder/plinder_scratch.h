// The rows of the Plinder scratch chores: what each chore builds (its pictures in order, where its clip hangs),
// how its step works (tool, probe, dots, sound, markers, shares) and what its completion does. Read by the scratch
// step in plinder_scratch.cpp; the rows themselves are in plinder_scratch_rows.cpp.
// Relies on Chores_Plinder and the kit's progress panel.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "chores/kit/progress_panel.h"
#include "chores/kit/scratch_row.h"
#include "chores/plinder/chores_plinder.h"

namespace plinder {

using C = Chores_Plinder;

// Where a chore picture hangs: in the chore layer, in the chore's clip (shown or erased by the dots), or straight
// in the scene layer.
enum class Place : uint8_t { Layer, Clip, Scene };
// What the completion does with a picture.
enum class End : uint8_t { Stays, Away, Hidden, Shown };

struct Piece {
  const char* file = nullptr;
  eng::Vec2 at{};
  eng::Vec2 scale{1, 1};
  Place place = Place::Layer;
  bool hidden = false;
  bool target = false;  // its box gates the dots, the sound and the particle
  End end = End::Stays;
};

struct Scratch_Chore {
  int chore = 0;
  const char* background = nullptr;
  eng::Vec2 background_at{384, 512};
  std::span<const Piece> pieces{};  // built in order; the clip is made where its first picture comes
  bool inverted = false;       // the clip erases its picture where dots are; else it shows it only there
  bool clip_in_scene = false;  // the clip hangs in the scene layer, right after the chore layer
  const char* tool = nullptr;
  eng::Vec2 tool_at{};  // 1000 beside its working place
  eng::Vec2 tool_scale{1, 1};
  bool arrives = true;  // tagged arriving until its slide ends; else it can be taken while it slides
  const char* use = nullptr;  // the picture in hand while the thumb hides, if any
  eng::Vec2 use_at{};
  eng::Vec2 use_offset{};  // from the finger
  const char* particle = nullptr;
  eng::Vec2 particle_at{};
  eng::Vec2 particle_scale{1, 1};
  bool particle_behind = true;  // local z -1 under the tool's picture
  // The step's values: probe offset, dots, share, the limit (0 with spots) and the particle off the targets; the
  // nodes are the chore's own (Chore_Nodes), passed by the step.
  kit::Scratch_Row<C> scratch{};
  float probe_scale = 0;  // set at pick-up; 0: the probe keeps its scale
  bool C::*up_stroke = nullptr;  // set: an upward move only moves the tool and the probe
  const char* sound = nullptr;
  float hold = 1.0f;
  std::span<const char* const> animation{};  // the tool's frames while it works over a target, 0.3 s each
  int C::*animating = nullptr;               // set once the animation runs in this hold
  bool animation_ends = false;               // the completion stops the tool's animation
  std::span<const eng::Vec2> markers{};  // in number order; kParked leaves one unlaid
  int first_number = 1;                  // the number the chore's own telling gives its first marker
  bool lay_at_setup = false;             // else laid again at every pick-up
  int counted = 0;                       // the first this many markers are tested
  kit::Label_Moment label = kit::Label_Moment::After_Adding;
  bool (*spots)(C&) = nullptr;  // runs after the markers of every step; true once the chore is done
  void (*before_clip)(C&) = nullptr;  // what the chore adds to its layer right before the clip
  void (*built)(C&) = nullptr;        // keeps the chore's own members out of the built pieces
  // The completion.
  eng::Vec2 sparkle{391, 404};
  int done_tag = plinder_tag::kReturning;
  bool write_label = true;
  bool stop_throttle = true;
  bool stop_sound = true;
  bool hide_particle = true;
};

std::span<const Scratch_Chore> scratchRows();
const Scratch_Chore* scratchRow(int chore);

// The storage slot of the marker the row numbers `number`, or nothing when the number names no marker the chore
// tests.
constexpr std::optional<std::size_t> markerSlot(const Scratch_Chore& row, int number) {
  const int index = number - row.first_number;
  if (index < 0 || index >= row.counted || index >= C::kMarkerCount) return std::nullopt;
  return static_cast<std::size_t>(index) + 1;
}

}  // namespace plinder
