// The play of the drop, bubble and fire chores: dryers shrink water drops away (4, 120), a soapy hand uses up the
// liquid while 300 bubbles rise (171), and sprays lower a fire's end size until it is out (121, 183); chore 121
// first waits for a tap on the oven door, which brings the extinguisher in. One table of per-chore values read
// by one pick-up, step, completion and release. Relies on process_play.cpp (pick-up, release, throttle, tool
// exit), the drop, bubble and fire layers and the hint overlay.
#include <cstdio>
#include <functional>

#include "chores/process/chores_process.h"
#include "chores/process/process_play_kit.h"
#include "chores/process/process_stages.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace process_stage;
using namespace process_play;

namespace {

using C = Chores_Process;

enum class Mechanic { Dry, Soap, Spray };

struct Drop_Chore {
  int chore;
  Mechanic mechanic;
  int waiting, held, done;
  Sprite* C::*tool;
  ParticleSystem* C::*particle;
  Vec2 tool_offset;   // from the finger
  Vec2 probe_offset;  // the moving probe from the finger (dryers: Tool_Probe; chore 183: Second_Tool_Probe)
  bool moves_probe;
  const char* sound;
  float throttle;
  Vec2 home;
  Vec2 hint_from, hint_to;  // chore 121 aims below its probe instead
  Vec2 burst_at;
  bool back_in_out;
  float home_wait;
};

constexpr Drop_Chore kDropChores[] = {
    // The dryers rest a little off the point where they arrived.
    {4, Mechanic::Dry, kWaitingP4, kHeldP4, kDoneP4, &C::Tool_P4, &C::Tool_Particle_P4, {0, 0}, {-214, 205}, true,
     "CF_Hair_dryer.mp3", 3.31f, {630, 75}, {702, 135}, {442, 596}, {384, 550}, false, 0.5f},
    {120, Mechanic::Dry, kWaitingP120, kHeldP120, kDoneP120, &C::Tool_P120, &C::Tool_Particle_P120, {0, 0},
     {-197, -40}, true, "CF_Hair_dryer.mp3", 3.31f, {685, 70}, {702, 135}, {442, 596}, {384, 512}, false, 0.5f},
    {121, Mechanic::Spray, kExtinguisherWaitingP121, kExtinguisherHeldP121, kDoneP121, &C::Tool_P121,
     &C::Tool_Particle_P121, {0, 50}, {}, false, "Zestrel_spray.mp3", 5.62f, {610, 220}, {702, 135}, {}, {384, 512},
     true, 0.5f},
    // The soap's bubbles are shown off for a second longer before the hand leaves.
    {171, Mechanic::Soap, kWaitingP171, kHeldP171, kDoneP171, &C::Tool_P171, &C::Tool_Particle_P171, {0, 100}, {},
     false, "soap_rubbing.mp3", 0.42f, {630, 110}, {690, 100}, {433, 521}, {384, 512}, false, 1.0f},
    {183, Mechanic::Spray, kWaitingP183, kHeldP183, kDoneP183, &C::Tool_P183, &C::Tool_Particle_P183, {-100, 200},
     {-212, -134}, true, "BV_pipe_water.mp3", 2.64f, {590, 140}, {710, 80}, {420, 460}, {384, 512}, true, 0.5f},
};

constexpr double kDropStep = 0.1;
constexpr double kDropGone = 0.2;  // a drop at this scale or less is cleared
constexpr int kLiquidGone = 15;
constexpr float kFireOut = C::kFireOutSize;
constexpr int kBubbleFull = 245;
constexpr float kCanTilt = -60;

const Drop_Chore* dropChore(int chore) {
  for (const Drop_Chore& row : kDropChores)
    if (row.chore == chore) return &row;
  return nullptr;
}

struct Drops {
  Sprite* const* at = nullptr;  // one-based
  int n = 0;
};
Drops dropsOf(const C& c, int chore) {
  if (chore == 4) return {c.Drops_P4, 20};
  if (chore == 120) return {c.Drops_P120, 42};
  return {};
}

ParticleSystem* fireOf(const C& c, int chore) { return chore == 121 ? c.Fires_P121[2] : c.Fires_P183[2]; }

// The hint that points from the tool to its work: chore 121 aims just below the fire's probe.
void showHint(const C& c, const Drop_Chore& row) {
  const Vec2 to = row.chore == 121 ? c.Tool_Probe->position() - Vec2(0, 50) : row.hint_to;
  hand().OneWayMove(row.hint_from, to, 0, 0.0f, 1.0f, -1);
}

// Each step runs on one move event of the held tool and says whether the chore is done.

bool dryStep(C& c, const Drop_Chore& row) {
  const Drops drops = dropsOf(c, row.chore);
  const Rect probe = c.Tool_Probe->boundingBox();
  for (int k = 1; k <= drops.n; ++k) {
    Sprite* drop = drops.at[k];
    // A drop hidden in its drip cycle is dried all the same.
    if (!probe.intersectsRect(pictureRect(c, drop)) || static_cast<double>(drop->scale()) <= kDropGone) continue;
    (c.*row.particle)->setVisible(true);
    c.Throttled_Rub_Sound(row.sound, row.throttle);
    const auto shrunk = static_cast<float>(static_cast<double>(drop->scale()) - kDropStep);
    drop->setScale(shrunk);
    if (static_cast<double>(shrunk) > kDropGone) continue;
    drop->setScale(0);
    if (row.chore == 4)
      c.Add_Progress(5);
    else
      c.Add_Progress(2.38);  // 42 shares make 99.96: the label ends at 99%
    ++c.Done_Count;
  }
  return c.Done_Count >= drops.n;
}

bool soapStep(C& c, const Drop_Chore& row) {
  Sprite* tool = c.*row.tool;
  Sprite* liquid = c.Liquid_P171;
  if (!tool->boundingBox().intersectsRect(pictureRect(c, liquid)) || liquid->opacity() <= kLiquidGone) {
    (c.*row.particle)->setVisible(false);
    return false;
  }
  (c.*row.particle)->setVisible(true);
  c.Throttled_Rub_Sound(row.sound, row.throttle);
  if (++c.Done_Count % 2 == 0) {
    liquid->setOpacity(static_cast<uint8_t>(liquid->opacity() - 1));
    c.Add_Progress(0.41);
  }
  for (int k = 1; k <= C::kBubbleCountP171; ++k) {
    Sprite* bubble = c.Bubbles_P171[k];
    if (bubble->opacity() < kBubbleFull) bubble->setOpacity(static_cast<uint8_t>(bubble->opacity() + 1));
  }
  return liquid->opacity() <= kLiquidGone;
}

bool sprayStep(C& c, const Drop_Chore& row) {
  ParticleSystem* fire = fireOf(c, row.chore);
  const Rect spray = row.chore == 183 ? c.Second_Tool_Probe->boundingBox() : (c.*row.tool)->boundingBox();
  if (!spray.intersectsRect(c.Tool_Probe->boundingBox()) || fire->endSize() <= kFireOut) {
    (c.*row.particle)->setVisible(false);
    return false;
  }
  (c.*row.particle)->setVisible(true);
  c.Throttled_Rub_Sound(row.sound, row.throttle);
  // The extinguisher lowers the flames on every second event, the can a little on every one.
  if (row.chore == 183) fire->setEndSize(static_cast<float>(static_cast<double>(fire->endSize()) - 0.3));
  if (++c.Done_Count % 2 == 0) {
    if (row.chore == 121) fire->setEndSize(fire->endSize() - 0.5f);
    c.Add_Progress(1);
  }
  return fire->endSize() <= kFireOut;
}

}  // namespace

void Chores_Process::Drops_Pick_Up(int chore) {
  const Drop_Chore* row = dropChore(chore);
  if (!row) return;
  Sprite* tool = this->*row->tool;
  if (!tool || !tool->boundingBox().containsPoint(Touch_Pos)) return;
  Pick_Up(row->held);
  hand().HideHand();
  if (chore == 183) tool->setRotation(kCanTilt);
  ProgressPanel_Come(0);
  Tool_Home_Pos = row->home;
}

void Chores_Process::Drops_Move(int chore) {
  const Drop_Chore* row = dropChore(chore);
  if (!row || Chore_Complete) return;
  (this->*row->tool)->setPosition(Touch_Pos + row->tool_offset);
  if (row->moves_probe) (chore == 183 ? Second_Tool_Probe : Tool_Probe)->setPosition(Touch_Pos + row->probe_offset);
  bool done = false;
  switch (row->mechanic) {
    case Mechanic::Dry: done = dryStep(*this, *row); break;
    case Mechanic::Soap: done = soapStep(*this, *row); break;
    case Mechanic::Spray: done = sprayStep(*this, *row); break;
  }
  if (done) Drops_Complete(chore);
}

void Chores_Process::Drops_Complete(int chore) {
  const Drop_Chore* row = dropChore(chore);
  if (!row || Chore_Complete) return;
  Sprite* tool = this->*row->tool;
  Stage = row->done;
  Done_Count = 0;
  switch (row->mechanic) {
    case Mechanic::Dry: Tool_Probe->setScale(1); break;
    case Mechanic::Soap:
      Liquid_P171->setOpacity(0);
      for (int k = 1; k <= kBubbleCountP171; ++k) {
        Bubbles_P171[k]->setOpacity(255);
        Bubbles_P171[k]->runAction(FadeTo::create(1.0f, 0));
      }
      Percent_Label->setString("100%");
      break;
    case Mechanic::Spray: {
      ParticleSystem* const* fires = chore == 121 ? Fires_P121 : Fires_P183;
      fires[2]->setEndSize(0);
      fires[1]->setVisible(false);
      fires[2]->setVisible(false);
      Percent_Label->setString("100%");
      if (chore == 183) {
        Tool_Probe->setScale(1);
        Second_Tool_Probe->setScale(1);
      }
      break;
    }
  }
  (this->*row->particle)->setVisible(false);
  Stop_Throttle();
  // Before the burst, so its sound is not cut.
  if (chore == 183) kit::Loop_Sounds::stop(Loop_Sound_Id_P183);
  if (row->mechanic == Mechanic::Spray) AudioEngine::instance().stopAll();
  Standard_Tool_Exit(tool, row->done, row->burst_at, row->back_in_out, nullptr, row->home_wait);
  if (chore == 183) tool->setRotation(0);
}

void Chores_Process::Drops_Release(int chore) {
  const Drop_Chore* row = dropChore(chore);
  if (!row) return;
  Sprite* tool = this->*row->tool;
  Stage = row->waiting;
  (this->*row->particle)->setVisible(false);
  Stop_Throttle();
  // The spray's hiss goes with everything else, the music included; the fire's own loop plays on in chore 183.
  if (chore == 121) AudioEngine::instance().stopAll();
  if (chore == 183) tool->setRotation(0);
  Send_Home(tool, row->waiting, [this, row] { showHint(*this, *row); });
}

void Chores_Process::Door_Tap_P121(int) {
  if (!Tool_Probe->boundingBox().containsPoint(Touch_Pos)) return;
  Pick_Up(kDoorOpeningP121);
  hand().HideHand();
  playOnce("doorOpen.mp3");
  Background->setPicture("process_01212_bg_Quasp.png");
  Fires_P121[2]->setVisible(true);
  // The extinguisher comes in a second after the door has opened.
  Tool_P121->runAction(Sequence::create(
      DelayTime::create(1.0f),
      Spawn::create(EaseBackOut::create(MoveBy::create(1.0f, {-1000, 0})),
                    sound("ToolCome.mp3")),
      Unless_Complete([this] {
        showHint(*this, *dropChore(121));
        Wait_At(kExtinguisherWaitingP121);
      })));
}

