// The play of the lamp-bulb and juice-mixer chores, two short chains of taps and drags. Chore 174: the dusty bulb
// is tapped twice (it flickers, then is carried off and comes back new), the new bulb is dragged onto the socket
// and tapped twice more until it lights. Chore 175: the mixer is dropped into the bowl, then held and stirred while
// the invisible probe's opacity counts the mixing down. Relies on process_play.cpp and the timed chores' layers.
#include <span>

#include <cstdint>

#include "chores/kit/tool_travel.h"
#include "chores/process/chores_process.h"
#include "chores/process/process_drag.h"
#include "chores/process/process_play_kit.h"
#include "chores/process/process_stages.h"
#include "engine/actions/actions.h"
#include "engine/actions/animate.h"
#include "engine/audio/audio_engine.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace process_stage;
using namespace process_play;

namespace {


// --- chore 174

constexpr const char* kNewBulbP174 = "New_bulb_1_New_P174_QJ.png";
constexpr Vec2 kBulbCornerP174{624, 246};   // where the new bulb waits to be carried
constexpr Vec2 kBulbOutP174{268, 541};      // the old bulb drops out of the socket to here
constexpr Vec2 kBulbBesideP174{268, 542};   // the new bulb hides and shows here
constexpr Vec2 kSocketP174{362, 656};       // the bulb's place in the lamp
constexpr Vec2 kTapHintOffsetP174{30, -60};
constexpr Vec2 kCarryOffsetP174{0, 100};

// What follows a tap's flicker.
enum class After_Flicker { Tap_Hint, Change_Bulb, Light_Up };

struct Bulb_Tap {
  int waiting, running;
  const char* frames[2];  // the flicker
  After_Flicker after;
  int next;  // the waiting stage after a tap hint
};

constexpr Bulb_Tap kBulbTaps[] = {
    {kStep1WaitingP174, kStep1RunningP174, {"Bulb-dust_1_New_P174_QJ.png", "Bulb_dust_2_New_P174_QJ.png"},
     After_Flicker::Tap_Hint, kStep2WaitingP174},
    {kStep2WaitingP174, kStep2RunningP174, {"Bulb-dust_1_New_P174_QJ.png", "Bulb_dust_2_New_P174_QJ.png"},
     After_Flicker::Change_Bulb, kNone},
    {kStep4WaitingP174, kStep4RunningP174, {"New_bulb_2_New_P174_QJ.png", kNewBulbP174}, After_Flicker::Tap_Hint,
     kStep5WaitingP174},
    {kStep5WaitingP174, kStep5RunningP174, {"New_bulb_2_New_P174_QJ.png", kNewBulbP174}, After_Flicker::Light_Up,
     kNone},
};

const Bulb_Tap* bulbTap(int waiting) {
  for (const Bulb_Tap& row : kBulbTaps)
    if (row.waiting == waiting) return &row;
  return nullptr;
}

Action* flicker(const Bulb_Tap& row) { return Animate::create({row.frames[0], row.frames[1]}, 0.5f); }

void carryHintP174() { hand().OneWayMove({700, 200}, {369, 600}, 0, 0.0f, 1.0f, -1); }

// --- chore 175

constexpr Vec2 kMixerHomeP175{648, 175};
constexpr Vec2 kMixerInBowlP175{350, 450};
constexpr Vec2 kBurstP175{384, 322};
constexpr const char* kMixerRestingP175 = "Mixer_1_use_P175_QJ.png";
constexpr uint8_t kCounterStartP175 = 255, kCounterEndP175 = 15;
constexpr float kStirShareP175 = 0.41f;
constexpr float kStirThrottleP175 = 1.15f;

// The mixer stays inside the bowl; each limit is tested one unit outside the value it sets.
Vec2 insideBowl(Vec2 p) {
  if (p.x > 510) p.x = 509;
  if (p.x < 255) p.x = 256;
  if (p.y > 528) p.y = 527;
  if (p.y < 415) p.y = 416;
  return p;
}

Action* swirl(const char* first, const char* second) {
  return RepeatForever::create(Animate::create({first, second}, 0.8f));
}

using P = Chores_Process;

// The new bulb rides above the finger from its corner and lands once it meets the probe by the lamp.
constexpr One_Carry kBulbCarryP174{
    .drag = {.items = [](const P& p) { return std::span<Sprite* const>(&p.New_Bulb_P174, 1); },
             .free = kit::Free_When::Always,
             .offset = kCarryOffsetP174,
             .to_finger = false,
             .home = [](const P&, int) { return kBulbCornerP174; },
             .reached = [](const P& p, int, const Sprite& bulb) {
               return bulb.boundingBox().intersectsRect(p.Tool_Probe->boundingBox());
             },
             .picked = [](P&, int) { hand().HideHand(); }},
    .waiting = kStep3WaitingP174,
    .held = kStep3RunningP174,
    .rearm = [](P&) { carryHintP174(); }};

// The thumbnail is taken and the mixer's in-hand picture, in front of the bowl, follows the finger to the bowl.
constexpr One_Carry kMixerCarryP175{
    .drag = {.items = [](const P& p) { return std::span<Sprite* const>(&p.Tool_Thumb_P175, 1); },
             .free = kit::Free_When::Always,
             .held = [](const P& p, int) { return p.Tool_Use_P175; },
             .to_finger = false,
             .home = [](const P&, int) { return kMixerHomeP175; },
             .reached = [](const P& p, int, const Sprite& mixer) {
               return pictureRect(p, &mixer).intersectsRect(p.Tool_Probe->boundingBox());
             },
             .picked = [](P& p, int) {
               hand().HideHand();
               p.Tool_Thumb_P175->setVisible(false);
               p.Tool_Use_P175->setPosition(p.Tool_Thumb_P175->position());
               p.Tool_Use_P175->setVisible(true);
               p.Tool_Use_P175->setLocalZOrder(p.Bowl_Front_P175->localZOrder() + 1);  // in front of the bowl
             }},
    .waiting = kWaitingP175,
    .held = kHeldP175,
    .rearm = [](P& p) {
      p.Tool_Thumb_P175->setVisible(true);
      hand().OneWayMove({720, 150}, {398, 330}, 0, 0.0f, 1.0f, -1);
      p.Tool_Use_P175->setLocalZOrder(0);
    },
    .hide_at_home = true};

}  // namespace

// --- chore 174, a lamp's bulb changed

void Chores_Process::Bulb_Tap_174(int waiting) {
  const Bulb_Tap* row = bulbTap(waiting);
  if (!row || Stage != row->waiting) return;
  if (!Old_Bulb_P174->boundingBox().containsPoint(Touch_Pos_P174)) return;
  Pick_Up(row->running);
  hand().HideHand();
  playOnce("bulb.mp3");

  Sprite* bulb = Old_Bulb_P174;
  switch (row->after) {
    case After_Flicker::Tap_Hint:
      bulb->runAction(Sequence::create(flicker(*row), CallFunc::create([this, bulb, next = row->next] {
                                         hand().TapEffect(bulb->position() + kTapHintOffsetP174, 0.0f, 1.0f, -1, 0);
                                         Busy_Flag = 0;
                                         Stage = next;
                                       })));
      return;
    case After_Flicker::Change_Bulb:
      // The dusty bulb drops out of the socket; the carried bulb takes it off screen to the right and comes back
      // new, to wait in the corner.
      bulb->runAction(Sequence::create(
          flicker(*row), MoveTo::create(0.5f, kBulbOutP174), Hide::create(), CallFunc::create([this] {
            Sprite* carried = New_Bulb_P174;
            carried->runAction(Sequence::create(
                Show::create(),
                Spawn::create(EaseBackInOut::create(MoveTo::create(0.5f, kBulbCornerP174)), sound("ToolsBack.mp3")),
                DelayTime::create(0.5f),
                Spawn::create(EaseBackIn::create(MoveBy::create(0.5f, {1000, 0})), sound("ToolCome.mp3")),
                CallFunc::create([carried] { carried->setPicture(kNewBulbP174); }),
                Spawn::create(EaseBackOut::create(MoveBy::create(0.5f, {-1000, 0})), sound("ToolCome.mp3")),
                CallFunc::create([this] {
                  carryHintP174();
                  Busy_Flag = 0;
                  Stage = kStep3WaitingP174;
                })));
          })));
      return;
    case After_Flicker::Light_Up:
      Chore_Complete = true;
      bulb->runAction(Sequence::create(
          flicker(*row),
          CallFunc::create([bulb] { hand().Particle(bulb->position(), 1.0f, 0.0f, "All_tool_final_pa.plist"); }),
          DelayTime::create(1.0f), CallFunc::create([this] { Complete_Chore(); })));
      return;
  }
}

void Chores_Process::First_Tap_174(int) { Bulb_Tap_174(kStep1WaitingP174); }
void Chores_Process::Second_Tap_174(int) { Bulb_Tap_174(kStep2WaitingP174); }
void Chores_Process::Third_Tap_174(int) { Bulb_Tap_174(kStep4WaitingP174); }
void Chores_Process::Last_Tap_174(int) { Bulb_Tap_174(kStep5WaitingP174); }

void Chores_Process::Pick_Up_174(int) { carryPick(*this, kBulbCarryP174); }

void Chores_Process::Move_174(int) {
  if (!carryMove(*this, kBulbCarryP174)) return;
  Sprite* carried = New_Bulb_P174;
  Stage = kStep4WaitingP174;
  Intersects_Sound();
  // The carried bulb drops beside the lamp and hides; the bulb node of the lamp, now new, rises into the socket.
  carried->runAction(Sequence::create(JumpTo::create(0.5f, kBulbBesideP174, 100, 1), Hide::create(),
                                      CallFunc::create([this] {
                                        Old_Bulb_P174->setPicture(kNewBulbP174);
                                        Old_Bulb_P174->runAction(
                                            Sequence::create(Show::create(), MoveTo::create(0.5f, kSocketP174)));
                                      }),
                                      DelayTime::create(0.5f), CallFunc::create([this] {
                                        hand().TapEffect(kSocketP174 + kTapHintOffsetP174, 0.0f, 1.0f, -1, 0);
                                        Busy_Flag = 0;
                                      })));
}

void Chores_Process::Release_174(int) { carryRelease(*this, kBulbCarryP174); }

// --- chore 175, juice mixed

void Chores_Process::Pick_Up_175(int) { carryPick(*this, kMixerCarryP175); }

void Chores_Process::Move_175(int) {
  if (!carryMove(*this, kMixerCarryP175)) return;
  Sprite* mixer = Tool_Use_P175;
  Stage = kMixerWaitingP175;
  Intersects_Sound();
  mixer->runAction(Sequence::create(JumpTo::create(0.5f, kMixerInBowlP175, 100, 1), Unless_Complete([this, mixer] {
                                      mixer->setPicture(kMixerRestingP175);
                                      // The bowl's front now covers the mixer: it stands inside the bowl.
                                      Bowl_Front_P175->setLocalZOrder(mixer->localZOrder() + 1);
                                      hand().TowWayMove({250, 600}, {500, 600}, 0, 0.0f, 1.0f, -1);
                                      Busy_Flag = 0;
                                    })));
}

void Chores_Process::Release_175(int) { carryRelease(*this, kMixerCarryP175); }

void Chores_Process::Mixer_Pick_Up_175(int) {
  if (!Tool_Use_P175->boundingBox().containsPoint(Touch_Pos_P175)) return;
  Pick_Up(kMixerHeldP175);
  hand().HideHand();
  ProgressPanel_Come(0);
}

void Chores_Process::Process_17Five_Move(int) {
  if (Stage != kMixerHeldP175) return;
  Sprite* mixer = Tool_Use_P175;
  mixer->setPosition(insideBowl(Touch_Pos));
  if (!mixer->boundingBox().intersectsRect(Tool_Probe->boundingBox())) return;
  if (Tool_Probe->opacity() <= kCounterEndP175) return;

  Throttled_Rub_Sound("butterApply.mp3", kStirThrottleP175);
  if (Mixer_On_P175 == 0) {
    Mixer_On_P175 = 1;
    mixer->runAction(swirl(kMixerRestingP175, "Mixer_2_use_P175_QJ.png"));
    Juice_P175->runAction(swirl("Juice_1_P175_QJ.png", "Juice_2_P175_QJ.png"));
  }
  // Every second qualifying event counts.
  if (++Done_Count % 2 != 0) return;
  Tool_Probe->setOpacity(static_cast<uint8_t>(Tool_Probe->opacity() - 1));
  Add_Progress(kStirShareP175);
  if (Tool_Probe->opacity() <= kCounterEndP175) Complete_P175();
}

void Chores_Process::Mixer_Release_175(int) {
  Busy_Flag = 0;
  Stage = kMixerWaitingP175;
  Stop_Throttle();
  Mixer_On_P175 = 0;
  // The juice keeps the frame it shows; the counter and the bar keep their values.
  Juice_P175->stopAllActions();
  Tool_Use_P175->stopAllActions();
  Tool_Use_P175->setPicture(kMixerRestingP175);
}

void Chores_Process::Complete_P175() {
  Sprite* mixer = Tool_Use_P175;
  Chore_Complete = true;
  Stage = kDoneP175;
  Tool_Probe->setOpacity(kCounterStartP175);
  Done_Count = 0;
  Tool_Probe->setScale(1);
  Percent_Label->setString("100%");
  Mixer_On_P175 = 0;
  Juice_P175->stopAllActions();
  mixer->stopAllActions();
  mixer->setPicture("Mixer_1_use_FullP175_QJ.png");
  mixer->setLocalZOrder(Bowl_Front_P175->localZOrder() + 1);  // lifted out in front of the bowl
  Stop_Throttle();
  hand().Particle(kBurstP175, 1.0f, 0.0f, "All_tool_final_pa.plist");
  ProgressPanel_Go(0.5f);
  kit::thumbExit(mixer, Tool_Thumb_P175, Tool_Home_Pos, [this] { Complete_Chore(); });
}
