// Carrying to targets in the chore scenes.
#include "chores/kit/carry.h"

namespace kit {
namespace {

// The tests run in this order: `open` is asked only about a Fresh target, and the area is worked
// out only when both earlier tests pass.
bool reaches(const eng::Node& scene, eng::Sprite* target, const Carry& carry, const eng::Rect& probe_box) {
  return hasMark(target, Mark::Fresh) && (!carry.open || carry.open(*target)) &&
         areaOf(scene, target, carry.area).intersectsRect(probe_box);
}

}  // namespace

int carryStep(const eng::Node& scene, eng::Node* tool, eng::Node* probe, eng::Vec2 touch,
              std::span<eng::Sprite* const> targets, const Carry& carry) {
  if (tool) tool->setPosition(touch + carry.tool_offset);
  // Without a probe the tool still follows the finger, but no target can be taken.
  if (!probe) return 0;
  probe->setPosition(touch + carry.probe_offset);
  const eng::Rect box = probe->boundingBox();
  for (std::size_t i = 0; i < targets.size(); ++i) {
    eng::Sprite* target = targets[i];
    if (!reaches(scene, target, carry, box)) continue;
    if (carry.taken) setMark(target, *carry.taken);
    // Numbers start at 1 to leave 0 for no hit: index 2 returns 3.
    return static_cast<int>(i) + 1;
  }
  return 0;
}

int carryEvery(const eng::Node& scene, eng::Node* tool, eng::Node* probe, eng::Vec2 touch,
               std::span<eng::Sprite* const> targets, const Carry& carry, const std::function<void(int k)>& taken) {
  if (tool) tool->setPosition(touch + carry.tool_offset);
  if (!probe) return 0;
  probe->setPosition(touch + carry.probe_offset);
  return takeEvery(scene, probe->boundingBox(), targets, carry, taken);
}

int takeEvery(const eng::Node& scene, const eng::Rect& box, std::span<eng::Sprite* const> targets, const Carry& carry,
              const std::function<void(int k)>& taken) {
  int count = 0;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (!reaches(scene, targets[i], carry, box)) continue;
    // Marked before the hook runs, so `taken` finds the target already in its new state.
    if (carry.taken) setMark(targets[i], *carry.taken);
    ++count;
    if (taken) taken(static_cast<int>(i) + 1);
  }
  // A count, not a target's number: hits on targets 2 and 5 call taken(2) and taken(5) and return
  // 2.
  return count;
}

bool dragStep(const eng::Node& scene, eng::Node* item, eng::Vec2 touch, eng::Vec2 offset, eng::Rect slot,
              Hit_Area area) {
  if (!item) return false;
  item->setPosition(touch + offset);
  // Measured after the item has moved, so one touch move can both bring and land it.
  return areaOf(scene, item, area).intersectsRect(slot);
}

}  // namespace kit
