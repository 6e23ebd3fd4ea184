// The Tuglet rub family's frame.
#include "chores/tuglet/tuglet_rub.h"

#include "chores/kit/progress_panel.h"
#include "chores/kit/sound_throttle.h"

namespace tuglet {

// The callbacks hold t and rub by reference and a hitter picked once here, so both must outlive
// the frame. A row without a probe tests the tool's own box. The caller may still wrap or replace
// callbacks before kit::rubMove.
kit::Rub_Frame rubFrame(chores_Tuglet& t, const Rub& rub) {
  const eng::Sprite* hitter = rub.row.probe ? t.*rub.row.probe : t.*rub.row.tool;
  return {
      .touch = t.Touch_Pos,
      .hit = [hitter](const eng::Sprite* target, int) {
        return hitter->boundingBox().intersectsRect(target->boundingBox());
      },
      .progress = [&t](double share) {
        if (share > 0) kit::addProgress(t.Progress_Bar, t.Percent_Label, share);
      },
      .stepped =
          [&t, &rub](eng::Sprite*, int) { kit::throttledSound(t.Tool_Probe, t.Rub_Sound_Id, rub.sound, rub.hold); },
  };
}

}  // namespace tuglet
