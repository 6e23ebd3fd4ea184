// The rub-fade mechanism of the chore scenes.
#include "chores/kit/rub_fade.h"

namespace kit {

// Takes each target through the hit, liveness and lock tests before stepping its opacity and
// telling the hooks. The caller's counter carries over between moves and is shared by all targets.
Rub_Result rubStep(std::span<eng::Sprite* const> targets, const Rub_Fade& rule, const Rub_Hooks& hooks,
                   int& counter) {
  Rub_Result result;
  const bool fade_in = rule.delta > 0;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    eng::Sprite* target = targets[i];
    const int k = static_cast<int>(i) + 1;
    if (!target || !hooks.hit || !hooks.hit(target, k)) continue;
    const int before = target->opacity();
    const bool live = fade_in ? before <= rule.live : before >= rule.live;
    if (!live || (hooks.open && !hooks.open(target, k))) continue;
    result.hit_any = true;
    if (hooks.touched) hooks.touched(target, k);
    // Counting comes before the test, so from 0 the first qualifying hit only runs touched and the
    // second one steps.
    if (rule.every_second && ++counter % 2 != 0) continue;

    // From the opacity the hooks left: what a hook did to the target stands.
    const int now = target->opacity() + rule.delta;
    target->setOpacity(static_cast<uint8_t>(now < 0 ? 0 : now > 255 ? 255 : now));
    if (hooks.stepped) hooks.stepped(target, k);
    // Judged on the unclamped sum: opacity 16 with delta -20 gives -4, which is finished for a
    // done of 15.
    if (fade_in ? now < rule.done : now > rule.done) continue;
    if (rule.snap) target->setOpacity(fade_in ? 255 : 0);
    ++result.finished;
    if (hooks.finished) hooks.finished(target, k);
  }
  return result;
}

}  // namespace kit
