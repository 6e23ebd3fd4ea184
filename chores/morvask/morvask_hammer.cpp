// The fence nails chore 62 of the Morvask scene: the held hammer's head finds a nail still sticking out, takes
// over, swings five times with its sound, the nail shows driven in, a sparkle marks it and the hammer can be taken
// again; the tenth nail sends the hammer away and the completion follows.
#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/morvask/morvask_rows.h"
#include "chores/morvask/morvask_stages.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace morvask_stage;

namespace {

using M = Chores_Morvask;

constexpr Chore_Row kHammerChores[] = {
    {.chore = 62, .waiting = kWaitingM62, .drag = kHeldM62, .tool = &M::Tool_M62, .home = {660, 72},
     .rest = {.rotation = 0}, .background = "fence_nut_fixing_bg_Morvask.png", .arrival_hint = {{653, 96}, {391, 551}, 1.1f},
     .release_hint = {{653, 96}, {391, 551}, 0.3f}, .build = &M::Build_Chore_62, .arrive = &M::Arrive_62,
     .step = &M::chores_62_process},
};

// Each nail, and the point about 110 to its right where the hammer swings while it works on it.
struct Nail_Row {
  Vec2 at, swing_to;
};
constexpr Nail_Row kNails[] = {
    {{102, 605}, {212, 600}}, {{246, 605}, {357, 600}}, {{386, 605}, {496, 600}}, {{528, 605}, {638, 600}},
    {{677, 605}, {770, 600}}, {{89, 352}, {202, 346}},  {{243, 352}, {353, 346}}, {{383, 352}, {496, 346}},
    {{527, 352}, {639, 346}}, {{675, 352}, {770, 346}},
};
constexpr int kNailCount = static_cast<int>(std::size(kNails));
static_assert(kNailCount + 1 == sizeof(Chores_Morvask::Nails_M62) / sizeof(Sprite*));

constexpr Vec2 kHead{-40, 100};  // the hammer's head, from the finger

}  // namespace

std::span<const Chore_Row> hammerChores() { return kHammerChores; }

void Chores_Morvask::Build_Chore_62(const Chore_Row&) {
  for (int n = 1; n <= kNailCount; ++n) Nails_M62[n] = hiddenSprite(this, "nail_nut_1_Morvask.png", kNails[n - 1].at);
  Tool_M62 = hiddenSprite(this, "Hammer_Morvask.png", {1660, 72}, 0, {0.5f, 0.3f});
}

void Chores_Morvask::Arrive_62(const Chore_Row&) {
  for (int n = 1; n <= kNailCount; ++n) Nails_M62[n]->setVisible(true);
}

void Chores_Morvask::chores_62_process(const Chore_Row& chore) {
  // The first nail still sticking out under the head is taken (marked so at once).
  const int n = kit::carryStep(*this, Tool_M62, Second_Tool_Probe, Touch_Pos, kit::oneBased(Nails_M62),
                               {.probe_offset = kHead, .area = kit::Hit_Area::Scene_Box, .taken = kit::Mark::Taken});
  if (n == 0) return;
  Sprite* nail = Nails_M62[n];
  const int done = Land(Tool_M62, nail->position(), 10);

  const Vec2 swing_to = kNails[n - 1].swing_to;
  Tool_M62->runAction(Spawn::create(MoveTo::create(0.5f, swing_to), RotateTo::create(0.5f, -50)));
  Action* knock = Sequence::create(RotateTo::create(0.2f, 0), RotateTo::create(0.2f, -50));
  // A release's flight that takes over before the last turn brings it home upright (the row's rest pose).
  kit::runToolMotion(Tool_M62, Sequence::create(Repeat::create(knock, 5), RotateTo::create(0.2f, 0),
                                                MoveTo::create(0.3f, Tool_Home_Pos)));
  runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { Loops.start(Loop_Sound_Id, "hammer.mp3"); }),
                             DelayTime::create(1.8f), CallFunc::create([nail] { nail->setPicture("nail_nut_2_Morvask.png"); }),
                             DelayTime::create(0.1f), CallFunc::create([this] { kit::Loop_Sounds::stop(Loop_Sound_Id); })));

  if (done < kNailCount) {
    const Vec2 at = nail->position();
    return Rearm_After(chore, 2.1f, [this, at] { ToolEnd(at); });
  }
  Chore_Complete = true;
  Tool_M62->runAction(Sequence::create(DelayTime::create(2.8f), CallFunc::create([this] { Complete_Bar(); }),
                                       slideWithSound(kit::kSlide),
                                       CallFunc::create([this] { ViewCompleteParticle(0); })));
}
