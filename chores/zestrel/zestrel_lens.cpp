// Changing a camera lens (process 6): three downward swipes over the old lens (each flips its picture and ticks
// the clock), the old lens slides away and the new one comes in, then three upward swipes over the new lens. A
// swipe is the drag of one invisible handle (a target probe) onto the other. One row per phase.
// Relies on the kit's drag step, sounds and tool travel, and the frame's pick-up and flight home, arrows, busy one-shot
// and completion.
#include "chores/kit/carry.h"
#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/zestrel/zestrel.h"
#include "chores/zestrel/zestrel_stages.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace zestrel_stage;

namespace {

using Z = Zestrel;

constexpr Vec2 kUpperHandle{431.999146f, 521.014099f};
constexpr Vec2 kLowerHandle{436.799133f, 408.338104f};
constexpr Vec2 kOff{2000, 2000};
constexpr Vec2 kSwipeBurst{388.799164f, 468.732452f};
constexpr int kSwipes = 3;
constexpr int kPhaseOver = 7;  // a counter past its phase never matches the swipe count again

struct Lens_Phase {
  int waiting, held, swiped;
  int handle, other;  // Target_Probes entries: the one dragged and the one it must reach
  int arrow;          // Hint_Arrows entry
  Vec2 handle_home;
  Sprite* Z::*lens;
  int Z::*turns;
  const char* odd_picture;   // after swipes 1 and 3
  const char* even_picture;  // after swipe 2
};

constexpr Lens_Phase kDown{.waiting = kDownWaitingP51, .held = kDownHeldP51, .swiped = kDownSwipedP51,
                           .handle = 1, .other = 2, .arrow = 1, .handle_home = kUpperHandle,
                           .lens = &Z::Old_Lens_P51, .turns = &Z::Old_Lens_Turns_P51,
                           .odd_picture = "mini_lans_anim_2campzes.png",
                           .even_picture = "mini_lans_anim_1campzes.png"};
constexpr Lens_Phase kUp{.waiting = kUpWaitingP51, .held = kUpHeldP51, .swiped = kUpSwipedP51,
                         .handle = 2, .other = 1, .arrow = 2, .handle_home = kLowerHandle,
                         .lens = &Z::New_Lens_P51, .turns = &Z::New_Lens_Turns_P51,
                         .odd_picture = "big_new_lens_anim_2campzes.png",
                         .even_picture = "big_new_lens_anim_1campzes.png"};

const Lens_Phase& phaseAt(int stage) { return stage >= kUp.waiting ? kUp : kDown; }

// The hint of the phase: the frame's pattern 6 for the downward swipes, the second arrow for the upward ones.
void phaseHint(Z& z, const Lens_Phase& phase, int k) {
  if (&phase == &kDown)
    z.OneWayHand(k);
  else
    z.Arrow_Loop(phase.arrow);
}

void slideAway(Node* lens, Vec2 by) {
  lens->runAction(Spawn::create(
      {kit::soundStep("MacroTool_Come.mp3"), kit::eased(MoveBy::create(1.0f, by), kit::Ease::Back_In_Out)}));
}

}  // namespace

void Zestrel::Build_Lens(int k) {
  if (k != 6) return;
  Background->setPicture("camera_lans_change_bgcampzes.png");
  Old_Lens_P51 = kit::sprite("mini_lans_anim_1campzes.png", {358.799225f, 448.901459f});
  addChild(Old_Lens_P51, 0);
  New_Lens_P51 = kit::sprite("big_new_lens_anim_1campzes.png", {-715.200745f, 451.605713f});
  addChild(New_Lens_P51, 0);
}

void Zestrel::Lens_Pick_Up(int k) {
  const Lens_Phase& phase = phaseAt(stageOf(k));
  if (Hold_Tool(k, Target_Probes[phase.handle], phase.held)) Arrow_Stop(phase.arrow);
}

void Zestrel::Lens_Move(int k) {
  const Lens_Phase& phase = phaseAt(stageOf(k));
  Sprite* handle = Target_Probes[phase.handle];
  Probe_At_Touch();
  if (!kit::dragStep(*this, handle, Touch_Pos, {}, Target_Probes[phase.other]->boundingBox(), kit::Hit_Area::Scene_Box))
    return;

  setStage(k, phase.swiped);
  handle->setPosition(kOff);
  int& turns = this->*phase.turns;
  ++turns;
  (this->*phase.lens)->setPicture(turns % 2 ? phase.odd_picture : phase.even_picture);
  schedule([this](float dt) { Lense_Sound(dt); }, "Lense_Sound", 0.25f, 1, 0.01f);
  runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] {
                                hand().Particle(kSwipeBurst, 0.5f, 0.0f, "Gen_Par.plist");
                              }),
                              CallFunc::create([this, k, handle, &phase] {
                                handle->setPosition(phase.handle_home);
                                setStage(k, phase.waiting);
                                phaseHint(*this, phase, k);
                              })}));
  Request_Touch_Manage(0.7f);
  if (turns != kSwipes) return;

  turns = kPhaseOver;
  hand().HideHand();
  if (&phase == &kDown) {
    setStage(k, kChangingP51);
    kit::runTimedSteps(this, {{0.75f,
                               [this] {
                                 Arrow_Stop(kDown.arrow);
                                 Old_Lens_P51->runAction(Sequence::create(
                                     MoveBy::create(0.5f, {-60, 0}),
                                     Spawn::create({kit::soundStep("MacroTool_Come.mp3"),
                                                    kit::eased(MoveBy::create(1.0f, {-1000, 0}),
                                                               kit::Ease::Back_In_Out)})));
                               }},
                              {2.25f, [this] { slideAway(New_Lens_P51, {1000, 0}); }},
                              {3.25f, [this, k] {
                                 setStage(k, kUp.waiting);
                                 Target_Probes[kUp.handle]->setPosition(kLowerHandle);
                                 Target_Probes[kUp.handle]->setScale(2);
                                 Arrow_Loop(kUp.arrow);
                               }}});
  } else {
    Chore_Complete = true;
    setStage(k, kEndingP51);
    kit::runTimedSteps(this, {{0.75f,
                               [this, k] {
                                 Arrow_Stop(kUp.arrow);
                                 setStage(k, kDoneP51);
                                 Target_Probes[kUp.handle]->setPosition(kLowerHandle);
                                 Target_Probes[kUp.handle]->setScale(2);
                               }},
                              {1.25f, [this] { Sparkle(); }}});
    Praise_And_Popup(2.0f, false);
  }
  Request_Touch_Manage(3.85f);
}

void Zestrel::Lens_Release(int k) {
  const Lens_Phase& phase = phaseAt(stageOf(k));
  Send_Tool_Home(k, Target_Probes[phase.handle], phase.waiting, [this, k, &phase] { phaseHint(*this, phase, k); });
}

void Zestrel::Lense_Sound(float) { kit::playOnce("timer_clock_Short.mp3"); }
