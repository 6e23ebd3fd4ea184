// Touch handling of a chore scene: the listener wired with the scene's gates, a cancelled touch handled as an
// ended one, a second finger ignored where the scene asks for it; and route rows {stage, chore, handler} that
// send a touch phase at a stage to the chore's block with its chore number, so no member exists only to forward
// a number. Each scene keeps its own stage model: the gate and the stage are the scene's.
// Relies on the engine's event dispatcher and touch listener. A scene writes one constexpr table of rows per
// phase, sorted by stage (static_assert(kit::sortedByStage(kBegan))), and calls
// `kit::wireTouches(this, {...})` from its set-up with handlers that call kit::route(*this, kBegan, Stage).
#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <type_traits>

#include "engine/events/event.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "engine/scene/node.h"

namespace kit {

enum class Touch_Phase { Began, Moved, Ended };

template <class Scene>
struct Route {
  int stage = 0;
  int chore = 0;
  void (Scene::*handler)(int chore) = nullptr;
};

template <class Scene, std::size_t N>
constexpr bool sortedByStage(const Route<Scene> (&rows)[N]) {
  for (std::size_t i = 1; i < N; ++i)
    if (rows[i - 1].stage >= rows[i].stage) return false;
  return true;
}

// The row of `stage`, or null.
template <class Scene>
using Routes = std::span<const Route<Scene>>;

template <class Scene>
const Route<Scene>* routeOf(std::type_identity_t<Routes<Scene>> rows, int stage) {
  auto it = std::lower_bound(rows.begin(), rows.end(), stage,
                             [](const Route<Scene>& r, int s) { return r.stage < s; });
  return it != rows.end() && it->stage == stage ? &*it : nullptr;
}

// Runs the handler of `stage`'s row with its chore number; false when no row serves the stage.
template <class Scene>
bool route(Scene& scene, std::type_identity_t<Routes<Scene>> rows, int stage) {
  const Route<Scene>* row = routeOf<Scene>(rows, stage);
  if (!row || !row->handler) return false;
  (scene.*(row->handler))(row->chore);
  return true;
}

struct Touch_Wiring {
  // Called for every touch event before any gate, to keep the scene's touch points.
  std::function<void(Touch_Phase, eng::Touch*)> record = nullptr;
  // Whether the phase may act now (the scene's busy flag or stage test); null: always.
  std::function<bool(Touch_Phase)> gate = nullptr;
  // The scene's dispatch of a phase that passed the gate.
  std::function<void(Touch_Phase)> act = nullptr;
  bool swallow = true;
  // Every touch is claimed, so its moves and end reach the scene whatever its began did.
  bool claim_every_touch = true;
  // A system-cancelled touch runs the ended path, so a tool never stays held with its sounds running.
  bool cancel_as_ended = true;
  // While one finger is down, another finger's touches do nothing (and are not claimed).
  bool one_finger = false;
};

// The single-touch listener for `owner`, registered at its scene-graph priority.
eng::EventListenerTouchOneByOne* wireTouches(eng::Node* owner, Touch_Wiring wiring);

}  // namespace kit
