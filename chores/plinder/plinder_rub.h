// The rows of the Plinder rub chores: what each chore builds and what its rub step reads.
// Relies on Chores_Plinder and the kit's progress rule.
#pragma once

#include <optional>
#include <span>

#include "chores/kit/progress_panel.h"
#include "chores/kit/rub_row.h"
#include "chores/plinder/chores_plinder.h"

namespace plinder {

struct Rub_Chore {
  int chore = 0;
  const char* background = nullptr;
  const char* target = nullptr;  // numbered from 1 with "%d" where there are several
  std::span<const eng::Vec2> targets{};
  eng::Vec2 target_scale{1, 1};
  void (*after_targets)(Chores_Plinder&) = nullptr;  // pictures added after the targets
  const char* tool = nullptr;
  eng::Vec2 tool_at{};  // 1000 beside its working place
  float tool_scale = 1;
  std::optional<eng::Vec2> tool_anchor{};
  bool arriving = true;  // tagged 5 until its slide ends
  const char* tool_use = nullptr;  // the picture that moves in hand while the thumb hides
  const char* particle = nullptr;
  eng::Vec2 particle_at{};
  eng::Vec2 particle_scale{1, 1};
  int particle_z = 0;
  float probe_scale = 0;  // set on every move; 0: the probe keeps its scale
  const char* sound = nullptr;
  bool loop = false;  // started paused at pick-up and resumed by each hit; else a one-shot throttled on the background
  float hold = 1.0f;
  kit::Label_Moment label = kit::Label_Moment::After_Adding;
  kit::Share_Sum sum = kit::Share_Sum::Double;
  void (*on_hit)(Chores_Plinder&) = nullptr;
  void (*after_tool)(Chores_Plinder&) = nullptr;  // pictures added after the tool
  // The rub: the tool (or its in-use picture) and Tool_Probe follow the finger over the built targets; no
  // probe: the moving tool's own box is the hit box. A finished target's hook is the row's. A share of 0 adds
  // nothing to the bar: the row's own hook adds what a step is worth.
  kit::Rub_Row<Chores_Plinder> rub{};
};

const Rub_Chore* rubRow(int chore);

// The hooks of the rubs whose pictures are built by their own files.
// Chore 33 (plinder_leaves.cpp): the first leaf of each pair is the target; a pair is gathered at its first hit.
std::span<eng::Sprite* const> leavesOf(const Chores_Plinder& c);
void gatherLeaves(Chores_Plinder& c, int k);
// Chore 158 (plinder_rub_two.cpp): every hit fades the two stains on even counts; a loose piece is blown away.
bool stillDown(const Chores_Plinder& c, const eng::Sprite* piece);
void fadeStains(Chores_Plinder& c, int k);
void blowPiece(Chores_Plinder& c, int k);
// Chore 157 (plinder_counted.cpp): a stone whole at full opacity takes 200 hits of the drill.
bool drillable(const Chores_Plinder& c, const eng::Sprite* stone);
void startDrill(Chores_Plinder& c, int k);
void drillStone(Chores_Plinder& c, int k);

}  // namespace plinder
