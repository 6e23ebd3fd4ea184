// The drag family: one row per dragged kind names the items a touch picks from (and the rule that frees one),
// what follows the finger once one is taken, where it flies back and when it has reached its place. The steps
// find and carry; the scene's hooks and its own code do the landing, so a chore's difference is a field or a
// hook of its row. Relies on carry.h and the completion guard. A scene keeps its held-number and home members
// and writes `const kit::Drag_Frame f{.touch = Touch_Pos, .held = Item_Index, .home = Tool_Home_Pos};` then
// `kit::dragPick(*this, kBooks, f)` at the pick-up, `if (int k = kit::dragMove(*this, kBooks, f))` (landing)
// from its move and `kit::dragRelease(*this, kBooks, f, Chore_Complete, rearm)` from its end (or its own flight
// home of `kit::inHand(*this, kBooks, Item_Index)`).
#pragma once

#include <functional>
#include <span>

#include "chores/kit/carry.h"
#include "chores/kit/opacity_states.h"
#include "engine/base/geometry.h"
#include "engine/scene/sprite.h"

namespace kit {

// Which items a touch may take: those still Fresh, those shown, or any (the row's own test then decides).
enum class Free_When { Fresh, Shown, Always };

// S is the scene class; T the items' node type (a sprite, or a progress sprite that fills in its slot).
template <class S, class T = eng::Sprite>
struct Drag_Row {
  // The items a touch picks from, numbered from 1. Required.
  std::span<T* const> (*items)(const S&) = nullptr;
  Free_When free = Free_When::Fresh;
  // A further test on item k; null: none.
  bool (*takes)(const S&, int k) = nullptr;
  Pick_From from = Pick_From::Lowest;
  // Every item under the finger is taken in turn (each one's pick-up runs) and the last one stays in hand.
  bool every = false;
  // What follows the finger once k is taken; null: item k itself.
  T* (*held)(const S&, int k) = nullptr;
  eng::Vec2 offset{};  // the held item from the finger
  bool upright = false;  // the held item follows the finger's height only (a cable pushed straight up)
  bool to_finger = true;  // the pick puts the held item at the finger; false: it stays until the first move
  // Where k flies back when let go short of its place; null: the scene's home is left as it stands.
  eng::Vec2 (*home)(const S&, int k) = nullptr;
  // Whether the held item k, just moved, has reached its place. Required.
  bool (*reached)(const S&, int k, const T& held) = nullptr;
  // The chore's own pick-up of k (pictures swapped, its z order), before it goes to the finger; null: none.
  void (*picked)(S&, int k) = nullptr;
  float back_seconds = 0.2f;
  bool hide_at_home = false;
  bool item_again = false;  // the picked item shows again once the held one is home (a separate held item)
};

// What a step reads and writes of the scene: the finger, the number of the item in hand (from 1) and its home.
struct Drag_Frame {
  eng::Vec2 touch{};
  int& held;
  eng::Vec2& home;
  // The scene's own part of every take (its stage, the touch sound, the hint hand); null: none.
  std::function<void(int k)> taken = nullptr;
};

// Whether the held item's box meets `place` (both in the scene's space).
inline bool meets(const eng::Node& held, eng::Rect place) { return held.boundingBox().intersectsRect(place); }

template <class S, class T>
T* heldItem(const S& scene, const Drag_Row<S, T>& row, int k) {
  return row.held ? row.held(scene, k) : row.items(scene)[static_cast<std::size_t>(k) - 1];
}

// The held item of the number in hand; null when the number (it comes from a counter) names none of the items.
template <class S, class T>
T* inHand(const S& scene, const Drag_Row<S, T>& row, int held) {
  return inRange(held, row.items(scene).size()) ? heldItem(scene, row, held) : nullptr;
}

// The held item to the finger as the row has it follow.
template <class S, class T>
void follow(const Drag_Row<S, T>& row, T* held, eng::Vec2 touch) {
  if (row.upright)
    held->setPositionY(touch.y + row.offset.y);
  else
    held->setPosition(touch + row.offset);
}

template <class S, class T>
bool mayTake(const S& scene, const Drag_Row<S, T>& row, const T& item, int k) {
  const bool free = row.free == Free_When::Fresh   ? hasMark(&item, Mark::Fresh)
                    : row.free == Free_When::Shown ? item.isVisible()
                                                   : true;
  return free && (!row.takes || row.takes(scene, k));
}

// Takes the item under the finger (or, with `every`, each one in turn): it becomes the one in hand, its home is
// written, the frame's and the row's pick-up run and it goes to the finger. Returns its number; 0: none taken.
template <class S, class T>
int dragPick(S& scene, const Drag_Row<S, T>& row, const Drag_Frame& frame) {
  const std::span<T* const> items = row.items(scene);
  const std::size_t n = items.size();
  int last = 0;
  for (std::size_t j = 0; j < n; ++j) {
    const std::size_t i = row.from == Pick_From::Lowest ? j : n - 1 - j;
    const int k = static_cast<int>(i) + 1;
    if (!items[i] || !mayTake(scene, row, *items[i], k) || !items[i]->boundingBox().containsPoint(frame.touch))
      continue;
    frame.held = k;
    if (frame.taken) frame.taken(k);
    if (row.picked) row.picked(scene, k);
    if (T* held = heldItem(scene, row, k); held && row.to_finger) follow(row, held, frame.touch);
    if (row.home) frame.home = row.home(scene, k);
    last = k;
    if (!row.every) break;
  }
  return last;
}

// The item in hand follows the finger; its number when it has reached its place, 0 otherwise (or when the
// number in hand names none of the row's items: it comes from a counter).
template <class S, class T>
int dragMove(const S& scene, const Drag_Row<S, T>& row, const Drag_Frame& frame) {
  const int k = frame.held;
  T* held = inHand(scene, row, k);
  if (!held) return 0;
  follow(row, held, frame.touch);
  return row.reached(scene, k, *held) ? k : 0;
}

// `item` flies to `home` in `seconds` (hidden there if `hide`, and `again` shown, if any); then, unless `complete`
// is set by then, `rearm` runs.
void flyBack(eng::Node* item, eng::Vec2 home, float seconds, bool hide, eng::Node* again, const bool& complete,
             std::function<void()> rearm);

// The item in hand flies back to the scene's home as its row says. False when the number in hand names no item.
template <class S, class T>
bool dragRelease(const S& scene, const Drag_Row<S, T>& row, const Drag_Frame& frame, const bool& complete,
                 std::function<void()> rearm) {
  const int k = frame.held;
  T* held = inHand(scene, row, k);
  if (!held) return false;
  eng::Node* again = row.item_again ? row.items(scene)[static_cast<std::size_t>(k) - 1] : nullptr;
  flyBack(held, frame.home, row.back_seconds, row.hide_at_home, again, complete, std::move(rearm));
  return true;
}

}  // namespace kit
