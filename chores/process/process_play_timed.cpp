// The play of the timing-bar chores and the belts. Chore 108: a bandage roll dragged over three belts in turn,
// each qualifying move growing the current belt. Chores 173 (toast) and 178 (balloon): a finger held anywhere
// runs an arrow along a timing bar every frame; frames inside the good band toast the bread, or pump the balloon
// once per hold. Relies on the kit's timing bar, process_play.cpp (pick-up, release, throttle, completion core)
// and the timed layers.
#include <span>
#include <string>

#include "chores/kit/rows.h"
#include "chores/kit/timing_bar.h"
#include "chores/kit/tool_travel.h"
#include "chores/process/chores_process.h"
#include "chores/process/process_drag.h"
#include "chores/process/process_play_kit.h"
#include "chores/kit/layout.h"
#include "chores/process/process_stages.h"
#include "engine/actions/actions.h"
#include "engine/actions/animate.h"
#include "engine/audio/audio_engine.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace process_stage;
using namespace process_play;

namespace {

using C = Chores_Process;


// --- chore 108
constexpr Vec2 kRollHomeP108{635, 105};
constexpr Vec2 kRollOffsetP108{0, 100};    // the roll above the finger
constexpr Vec2 kProbeOffsetP108{79, 98};   // Second_Tool_Probe, at the roll's bandage end
constexpr float kRollLineP108 = 495;       // the roll grows a belt only left of this x
constexpr float kBeltFullP108 = 95;        // a belt that reaches this jumps to 100 %
constexpr int kBeltCountP108 = 3;
constexpr Vec2 kBurstP108{356, 525};
constexpr float kBandageThrottle = 0.47f;

void idleHintP108() { hand().OneWayMove({690, 100}, {390, 505}, 0, 0.0f, 1.0f, -1); }

// The roll rides above the finger; it lands nowhere: each move grows the belt under its bandage end. The belts
// are this chore's progress, so the panel does not come at the pick-up.
constexpr One_Carry kRollCarryP108{
    .drag = {.items = [](const C& c) { return std::span<Sprite* const>(&c.Tool_P108, 1); },
             .free = kit::Free_When::Always,
             .offset = kRollOffsetP108,
             .to_finger = false,
             .home = [](const C&, int) { return kRollHomeP108; },
             .reached = [](const C&, int, const Sprite&) { return false; },
             .picked = [](C&, int) { hand().HideHand(); }},
    .waiting = kWaitingP108,
    .held = kHeldP108,
    .rearm = [](C&) { idleHintP108(); }};

// --- chores 173 and 178
// Both bars: 2 units a frame from (170, 800) to 600, the good band strictly between 412 and 493, back at 150 a
// second.
constexpr kit::Timing_Bar kBar{
    .start = {170, 800}, .step = 2, .stop = 600, .band_from = 412, .band_to = 493, .return_speed = 150};
constexpr float kSmokeFrom = 498;  // the toaster smokes for kSmokeFrom < x <= the stop
constexpr int kBreadsUp = 255, kBreadsDown = 254;  // bread 1's opacity records whether they are in the toaster
constexpr int kToastStep = 3, kToastLast = 249;    // the toasts stop at 252
constexpr int kPressesServed = 4;  // chore 178 pumps only while at most this many presses are in progress

// --- chore 173: the breads go down at the first press, toast in the band, and the toaster smokes past it.
void breadsDownP173(C& c) {
  if (c.Breads_P173[1]->opacity() != kBreadsUp) return;
  c.Breads_P173[1]->setOpacity(kBreadsDown);
  c.Breads_P173[1]->runAction(
      Spawn::create(EaseBackIn::create(MoveTo::create(0.5f, {411, 419})), sound("ToolsBack.mp3")));
  c.Breads_P173[2]->runAction(EaseBackIn::create(MoveTo::create(0.5f, {357, 396})));
}
void toastP173(C& c) {
  if (c.Toasts_P173[1]->opacity() <= kToastLast)
    for (int k = 1; k <= 2; ++k) c.Toasts_P173[k]->setOpacity(c.Toasts_P173[k]->opacity() + kToastStep);
  c.Add_Progress(1);
}
void smokeP173(C& c, float x) { c.Toaster_Particle_P173->setVisible(x > kSmokeFrom && x <= kBar.stop); }
void breadsUpP173(C& c) {
  playOnce("oven_ok.mp3");
  c.Breads_P173[1]->runAction(
      Sequence::create(Spawn::create(EaseBackOut::create(MoveTo::create(0.5f, {411, 521})),
                                     sound("maker_oven_open.mp3")),
                       DelayTime::create(0.5f), CallFunc::create([&c] { c.Complete_Chore(); })));
  c.Breads_P173[2]->runAction(EaseBackOut::create(MoveTo::create(0.5f, {357, 518})));
}
void smokeOffP173(C& c) { c.Toaster_Particle_P173->setVisible(false); }

// --- chore 178: each press in progress counts; one pump a hold, while few enough presses are in progress.
void pressP178(C& c) {
  ++c.Done_Count;  // presses in progress
  c.Pump_Done_P178 = 0;
}
void pumpP178(C& c) {
  if (c.Done_Count > kPressesServed || c.Pump_Done_P178 != 0) return;
  c.Pump_Done_P178 = 1;
  ++c.Pump_Count_P178;
  playOnce("DT_Air_Blow.mp3");
  c.Balloon_P178->setPicture(kit::numbered("Balloon_%d_P178_QJ.png", c.Pump_Count_P178 + 1));
  // A pump still moving from the previous hold starts its stroke again rather than showing two at once.
  c.Tool_P178->stopAllActions();
  c.Tool_P178->runAction(Animate::create({"Air_pump_2_P178_QJ.png", "Air_pump_1_P178_QJ.png"}, 1.0f));
  c.Add_Progress(25);
}
void balloonFullP178(C& c) {
  // The bar stops just short of full while the label reads full.
  c.Progress_Bar->setPercentage(99.9f);
  c.Percent_Label->setString("100%");
  c.Balloon_P178->runAction(
      Sequence::create(DelayTime::create(1.0f), CallFunc::create([&c] { c.Complete_Chore(); })));
}
void releaseP178(C& c) { --c.Done_Count; }

struct Timing_Chore {
  int chore;  // its stages are its block's
  Sprite* C::*arrow;
  Sprite* C::*bar;
  Vec2 C::*touch;
  const char* timer;  // the key its every-frame function is scheduled under
  void (C::*frame)(float);
  void (C::*arrow_return)();
  // What the chore does at a press, on a frame in the band, on every frame, when the bar is full (it ends with
  // the completion core) and at the release; null: nothing.
  void (*pressed)(C&) = nullptr;
  void (*in_band)(C&) = nullptr;
  void (*ticked)(C&, float x) = nullptr;
  void (*full)(C&) = nullptr;
  void (*released)(C&) = nullptr;
};

const Timing_Chore kTimingChores[] = {
    {.chore = 173, .arrow = &C::Timing_Arrow_P173,
     .bar = &C::Timing_Bar_P173, .touch = &C::Touch_Pos_P173, .timer = "ArrowTap", .frame = &C::ArrowTap,
     .arrow_return = &C::ArrowRunAction, .pressed = breadsDownP173, .in_band = toastP173, .ticked = smokeP173,
     .full = breadsUpP173, .released = smokeOffP173},
    {.chore = 178, .arrow = &C::Timing_Arrow_P178,
     .bar = &C::Timing_Bar_P178, .touch = &C::Touch_Pos_P178, .timer = "ArrowTapForBalloon",
     .frame = &C::ArrowTapForBalloon, .arrow_return = &C::ArrowRunActionForBalloon, .pressed = pressP178,
     .in_band = pumpP178, .full = balloonFullP178, .released = releaseP178},
};

const Timing_Chore* timingChore(int chore) { return kit::rowOf(kTimingChores, chore); }


}  // namespace

// --- chore 108, the belts

void Chores_Process::Pick_Up_108(int) { carryPick(*this, kRollCarryP108); }

void Chores_Process::Process_10Eight_Move(int) {
  if (Chore_Complete) return;
  carryMove(*this, kRollCarryP108);
  Second_Tool_Probe->setPosition(Touch_Pos + kProbeOffsetP108);
  ProgressSprite* belt = Done_Count >= 1 && Done_Count <= kBeltCountP108 ? Belts_P108[Done_Count] : nullptr;
  if (belt && Second_Tool_Probe->boundingBox().intersectsRect(Tool_Probe->boundingBox()) &&
      belt->percentage() < kBeltFullP108) {
    if (Tool_P108->position().x < kRollLineP108) {
      belt->setPercentage(belt->percentage() + 1);
      Throttled_Rub_Sound("bandage.mp3", kBandageThrottle);
    }
    if (belt->percentage() >= kBeltFullP108) {
      Stage = kDoneP108;
      belt->setPercentage(100);
      ++Done_Count;
      kit::runToolMotion(Tool_P108, Sequence::create(
          Spawn::create(EaseBackInOut::create(MoveTo::create(0.5f, Tool_Home_Pos)),
                        sound("ToolCome.mp3")),
          Unless_Complete([this] {
            if (Done_Count > kBeltCountP108) return;
            idleHintP108();
            Busy_Flag = 0;
            Stage = kWaitingP108;
          })));
    }
  }
  if (Done_Count > kBeltCountP108) Complete_P108();
}

void Chores_Process::Complete_P108() {
  Stage = kDoneP108;
  Chore_Complete = true;
  Tool_Probe->setScale(1);
  Stop_Throttle();
  hand().Particle(kBurstP108, 1.0f, 0.0f, "All_tool_final_pa.plist");
  // The roll is on its way home from the last belt; it leaves once it is there.
  kit::toolExit(Tool_P108, {.then = [this] { Complete_Chore(); }});
}

void Chores_Process::Release_108(int) {
  Stop_Throttle();
  // The current belt keeps what it has.
  carryRelease(*this, kRollCarryP108);
}

// --- chores 173 and 178, the timing bar

void Chores_Process::Timing_Press(int chore) {
  const Timing_Chore* row = timingChore(chore);
  // A touch anywhere on the screen counts.
  if (!row || !Background->boundingBox().containsPoint(this->*row->touch)) return;
  Pick_Up(stagesOf(chore).held);
  hand().HideHand();
  ProgressPanel_Come(0);
  if (row->pressed) row->pressed(*this);
  // A return in progress ends where the arrow is; the arrow runs on from there.
  kit::holdArrow(this->*row->arrow);
  schedule([this, frame = row->frame](float dt) { (this->*frame)(dt); }, row->timer);
}

void Chores_Process::Timing_Frame(int chore) {
  const Timing_Chore* row = timingChore(chore);
  if (!row || Chore_Complete) return;
  const kit::Timing_Tick tick = kit::timingTick(this->*row->arrow, kBar);
  if (tick.stopped) unschedule(row->timer);

  if (tick.in_band) {
    if (row->in_band) row->in_band(*this);
    if (Progress_Bar->percentage() >= 100) Timing_Complete(chore);
  }
  if (row->ticked) row->ticked(*this, tick.x);
}

void Chores_Process::Timing_Complete(int chore) {
  const Timing_Chore* row = timingChore(chore);
  if (!row) return;
  unschedule(row->timer);
  Stage = stagesOf(chore).done;
  Chore_Complete = true;
  if (row->full) row->full(*this);
  (this->*row->arrow)->setVisible(false);
  (this->*row->bar)->setVisible(false);
  ProgressPanel_Go(0.5f);
}

void Chores_Process::Timing_Release(int chore) {
  const Timing_Chore* row = timingChore(chore);
  if (!row) return;
  Busy_Flag = 0;
  Stage = stagesOf(chore).waiting;
  if (row->released) row->released(*this);
  unschedule(row->timer);
  (this->*row->arrow_return)();
}

void Chores_Process::ArrowTap(float) { Timing_Frame(173); }
void Chores_Process::ArrowRunAction() { Arrow_Return_Time_P173 = kit::returnArrow(Timing_Arrow_P173, kBar); }

void Chores_Process::ArrowTapForBalloon(float) { Timing_Frame(178); }
void Chores_Process::ArrowRunActionForBalloon() { Arrow_Return_Time_P178 = kit::returnArrow(Timing_Arrow_P178, kBar); }
