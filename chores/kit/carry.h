// Carrying to targets: the held tool (or item) follows the finger with its probe beside it, and the first free
// target the probe reaches is taken. Two forms: carry to free targets (a tool serves each target of a span in
// turn: nuts, cups, cracks, screws) and drag into a slot (an item from a span lands when it reaches its one
// slot: toys, keys, rats). The scene's hooks start the work or the landing; the mechanism only finds the hit.
// Relies on the engine's nodes, node_rects.h and opacity_states.h. A scene picks with kit::freeItemAt at the
// pick-up and calls kit::carryStep / kit::dragStep from its move handler.
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "chores/kit/node_rects.h"
#include "chores/kit/opacity_states.h"
#include "engine/base/geometry.h"
#include "engine/scene/sprite.h"

namespace kit {

struct Carry {
  eng::Vec2 tool_offset{}; // the carried node from the finger
  eng::Vec2 probe_offset{};// the probe from the finger
  Hit_Area area = Hit_Area::Picture;  // how a target is hit
  // What a taken target is marked, where its chore marks it; none: it keeps its look (a target stays open to the
  // tool, so a move takes each target once and the scene's own state keeps it from the next moves).
  std::optional<Mark> taken{};
  bool (*open)(const eng::Sprite& target) = nullptr;  // a further test on a Fresh target; null: none
};

// Moves `tool` and `probe` with the finger at `touch` (the scene's space); the first Fresh (and open) target the
// probe overlaps is marked as the row says and its number (from 1) returned; 0: none. Every target under the probe
// in one move: carryEvery, which takes each once whether or not the row marks them.
int carryStep(const eng::Node& scene, eng::Node* tool, eng::Node* probe, eng::Vec2 touch,
              std::span<eng::Sprite* const> targets, const Carry& carry);

// An `open` test: a hidden target is passed over.
inline bool shown(const eng::Sprite& target) { return target.isVisible(); }

// The same move, but every Fresh target the probe overlaps is taken, in span order, and `taken(k)` runs for each
// as it is taken (it may move the tool; the probe stays where the move put it). Returns how many were taken.
int carryEvery(const eng::Node& scene, eng::Node* tool, eng::Node* probe, eng::Vec2 touch,
               std::span<eng::Sprite* const> targets, const Carry& carry, const std::function<void(int k)>& taken);

// No move: every Fresh (and open) target meeting `box` (the scene's space) is taken, in span order, and `taken(k)`
// runs for each. For a tool that is itself the probe and is driven some other way (a joystick's vacuum).
int takeEvery(const eng::Node& scene, const eng::Rect& box, std::span<eng::Sprite* const> targets, const Carry& carry,
              const std::function<void(int k)>& taken);

// Which item wins where several hold the point: the lowest number, or the highest (the one drawn on top).
enum class Pick_From { Lowest, Highest };

// The number (from 1) of the item that `takes` and whose box holds `point`; 0: none (null entries never count).
template <class T, class Takes>
int itemAt(std::span<T* const> items, eng::Vec2 point, Takes&& takes, Pick_From from = Pick_From::Lowest) {
  const std::size_t n = items.size();
  for (std::size_t j = 0; j < n; ++j) {
    const std::size_t i = from == Pick_From::Lowest ? j : n - 1 - j;
    if (items[i] && takes(*items[i]) && items[i]->boundingBox().containsPoint(point)) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The number (from 1) of the first item that `takes` and whose box meets `area` (a tool's probe box); 0: none
// (null entries never count).
template <class T, class Takes>
int itemMeeting(std::span<T* const> items, eng::Rect area, Takes&& takes) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] && takes(*items[i]) && area.intersectsRect(items[i]->boundingBox())) return static_cast<int>(i) + 1;
  return 0;
}

// The number (from 1) of the first Fresh item whose box holds `point`; the lower number wins where items
// overlap. 0: none.
template <class T>
int freeItemAt(std::span<T* const> items, eng::Vec2 point, Pick_From from = Pick_From::Lowest) {
  return itemAt(items, point, [](const T& item) { return hasMark(&item, Mark::Fresh); }, from);
}

// The same for items that are free while shown (a taken one hides): the first visible one whose box holds
// `point`, the lower number first. 0: none.
template <class T>
int shownItemAt(std::span<T* const> items, eng::Vec2 point) {
  return itemAt(items, point, [](const T& item) { return item.isVisible(); });
}

// Moves `item` to the finger at `touch` + `offset`; true when its hit area (in `scene`'s space) reaches `slot`.
bool dragStep(const eng::Node& scene, eng::Node* item, eng::Vec2 touch, eng::Vec2 offset, eng::Rect slot,
              Hit_Area area = Hit_Area::Picture);

// Whether k numbers one of n slots counted from 1 (a counter used as an index is checked before use).
constexpr bool inRange(int k, std::size_t n) { return k >= 1 && static_cast<std::size_t>(k) <= n; }

}  // namespace kit
