// The rub family as a row per chore over kit::rubStep: which tool follows the finger (and which probe beside it),
// which targets it rubs, its fade rule and its share, and what only that chore does as hooks of the row. The
// scene's family hands one frame per move with what every chore of the scene does the same way (its hit test,
// its sound, its bar, its count of finished targets); the row and the frame together are the whole move.
// Relies on rub_fade.h. A scene keeps `kit::Rub_Row<Scene> rub` in each of its chore rows and calls
// `kit::rubMove(*this, row->rub, {.touch = Touch_Pos, .hit = ..., .progress = ...}, Done_Count)` from its move.
#pragma once

#include <functional>
#include <span>

#include "chores/kit/rub_fade.h"
#include "engine/base/geometry.h"
#include "engine/scene/sprite.h"

namespace kit {

inline constexpr Rub_Fade kFadeOut{};
inline constexpr Rub_Fade kFadeIn{.delta = 1, .live = 244, .done = 245};
// A target that keeps its look: every hit steps and none finishes, for a chore that grows by its count of steps.
inline constexpr Rub_Fade kCountOnly{.delta = 0, .live = 0, .done = -1};

template <class S>
struct Rub_Row {
  eng::Sprite* S::*tool = nullptr;  // follows the finger at tool_offset; null: the frame's tool
  eng::Vec2 tool_offset{};
  eng::Sprite* S::*probe = nullptr;  // follows the finger at probe_offset; null: no probe moves
  eng::Vec2 probe_offset{};
  std::span<eng::Sprite* const> (*targets)(const S&) = nullptr;  // null: the frame's targets
  Rub_Fade fade = kFadeOut;
  double share = 0;  // what each step adds to the bar
  // What only this chore does; null: nothing.
  void (*placed)(S&) = nullptr;                                  // before the tool follows the finger
  eng::Vec2 (*probe_at)(const S&) = nullptr;                     // the probe's offset, where it changes
  void (*tested)(S&, const eng::Sprite* target, bool hit) = nullptr;  // every target tested, hit or not
  bool (*open)(const S&, const eng::Sprite* target) = nullptr;   // a lock on a live target under the tool
  void (*touched)(S&, int k) = nullptr;                          // a hit on k, before its step
  void (*stepped)(S&, int k) = nullptr;                          // after k's step and the bar
  void (*finished)(S&, int k) = nullptr;                         // k has just finished, after the frame's count
};

// What every chore of the scene's family does the same way in a move.
struct Rub_Frame {
  eng::Vec2 touch{};
  // The tool where the scene's own chore row names it rather than the rub row.
  eng::Sprite* tool = nullptr;
  // The targets where the scene builds them at run time rather than the rub row naming them.
  std::span<eng::Sprite* const> targets{};
  // Whether the tool (or its probe) is over target k. Required.
  std::function<bool(const eng::Sprite* target, int k)> hit = nullptr;
  // Whether the family still works (a chore completed within the move stops the rest); null: always.
  std::function<bool()> working = nullptr;
  // The family's side of a hit (its rub sound, its particle), after the row's own.
  std::function<void(int k)> touched = nullptr;
  // Adds a step's share to the bar.
  std::function<void(double share)> progress = nullptr;
  // After a step, its bar and the row's own step (a floor, the bar's completion test).
  std::function<void(eng::Sprite* target, int k)> stepped = nullptr;
  // A target finished, before the row's own (the count, the arrow).
  std::function<void(int k)> finished = nullptr;
};

// One move: the row's tool and probe to the finger, then one rub step over the row's targets with the row's and
// the frame's hooks. `counter` counts the qualifying moves for a rule that steps every second one.
template <class S>
Rub_Result rubMove(S& scene, const Rub_Row<S>& row, const Rub_Frame& frame, int& counter) {
  if (row.placed) row.placed(scene);
  eng::Sprite* tool = row.tool ? scene.*row.tool : frame.tool;
  if (tool) tool->setPosition(frame.touch + row.tool_offset);
  if (row.probe)
    (scene.*row.probe)->setPosition(frame.touch + (row.probe_at ? row.probe_at(scene) : row.probe_offset));
  const Rub_Hooks hooks{
      .hit =
          [&](eng::Sprite* target, int k) {
            const bool hit = frame.hit(target, k);
            if (row.tested) row.tested(scene, target, hit);
            return hit;
          },
      .open =
          [&](eng::Sprite* target, int) {
            return (!frame.working || frame.working()) && (!row.open || row.open(scene, target));
          },
      .touched =
          [&](eng::Sprite*, int k) {
            if (row.touched) row.touched(scene, k);
            if (frame.touched) frame.touched(k);
          },
      .stepped =
          [&](eng::Sprite* target, int k) {
            if (frame.progress) frame.progress(row.share);
            if (row.stepped) row.stepped(scene, k);
            if (frame.stepped) frame.stepped(target, k);
          },
      .finished =
          [&](eng::Sprite*, int k) {
            if (frame.finished) frame.finished(k);
            if (row.finished) row.finished(scene, k);
          },
  };
  return rubStep(row.targets ? row.targets(scene) : frame.targets, row.fade, hooks, counter);
}

}  // namespace kit
