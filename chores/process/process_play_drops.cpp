// The play of the drop, bubble and fire chores: dryers shrink water drops away (4, 120), a soapy hand uses up the
// liquid while 300 bubbles rise (171), and sprays lower a fire's end size until it is out (121, 183); chore 121
// first waits for a tap on the oven door, which brings the extinguisher in. One table of per-chore values read
// by one pick-up, step, completion and release. Relies on process_play.cpp (pick-up, release, throttle, tool
// exit), the drop, bubble and fire layers and the hint overlay.
#include <cstdio>
#include <functional>
#include <span>

#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/rows.h"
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

using Drops = std::span<Sprite* const>;
using Fires = std::span<ParticleSystem* const>;

struct Drop_Chore {
  int chore;
  Mechanic mechanic;
  int waiting, held, done;
  Sprite* C::*tool;
  ParticleSystem* C::*particle;
  Vec2 tool_offset;  // from the finger
  Sprite* C::*moving_probe = nullptr;  // follows the finger at probe_offset; null: none
  Vec2 probe_offset{};
  const char* sound;
  float throttle;
  Vec2 home;
  Vec2 hint_from;
  Vec2 hint_to{};
  bool hint_below_probe = false;  // the hint aims just below the fire's probe instead of hint_to
  Vec2 burst_at;
  bool back_in_out = false;
  float home_wait = 0.5f;
  // Dryers: the drops and the share each dried drop adds, summed the chore's way.
  Drops (*drops)(const C&) = nullptr;
  double drop_share = 0;
  kit::Share_Sum drop_sum = kit::Share_Sum::Double;
  // Sprays: the fires (the second is the one that counts), what the spray is tested with, and how much each
  // active event lowers the fire (every event, in double precision) or each second one (as a float).
  Fires (*fires)(const C&) = nullptr;
  Sprite* C::*spray_box = nullptr;  // null: the tool itself
  double lower_each = 0;
  float lower_each_second = 0;
  float tilt = 0;                    // the tool's turn while held
  int C::*loop = nullptr;            // the chore's own loop, stopped when the fire is out
  bool release_stops_everything = false;  // the spray's hiss goes with everything else, the music included
  bool reset_probes = false;         // completion sets both probes back to scale 1
};

constexpr Drop_Chore kDropChores[] = {
    // The dryers rest a little off the point where they arrived.
    {.chore = 4, .mechanic = Mechanic::Dry, .waiting = kWaitingP4, .held = kHeldP4, .done = kDoneP4,
     .tool = &C::Tool_P4, .particle = &C::Tool_Particle_P4, .tool_offset = {0, 0}, .moving_probe = &C::Tool_Probe,
     .probe_offset = {-214, 205}, .sound = "CF_Hair_dryer.mp3", .throttle = 3.31f, .home = {630, 75},
     .hint_from = {702, 135}, .hint_to = {442, 596}, .burst_at = {384, 550},
     .drops = [](const C& c) { return kit::oneBased(c.Drops_P4); }, .drop_share = 5,
     .drop_sum = kit::Share_Sum::Float},
    // 42 shares of 2.38 make 99.96: the label ends at 99%.
    {.chore = 120, .mechanic = Mechanic::Dry, .waiting = kWaitingP120, .held = kHeldP120, .done = kDoneP120,
     .tool = &C::Tool_P120, .particle = &C::Tool_Particle_P120, .tool_offset = {0, 0},
     .moving_probe = &C::Tool_Probe, .probe_offset = {-197, -40}, .sound = "CF_Hair_dryer.mp3", .throttle = 3.31f,
     .home = {685, 70}, .hint_from = {702, 135}, .hint_to = {442, 596}, .burst_at = {384, 512},
     .drops = [](const C& c) { return kit::oneBased(c.Drops_P120); }, .drop_share = 2.38},
    {.chore = 121, .mechanic = Mechanic::Spray, .waiting = kExtinguisherWaitingP121,
     .held = kExtinguisherHeldP121, .done = kDoneP121, .tool = &C::Tool_P121, .particle = &C::Tool_Particle_P121,
     .tool_offset = {0, 50}, .sound = "Zestrel_spray.mp3", .throttle = 5.62f, .home = {610, 220},
     .hint_from = {702, 135}, .hint_below_probe = true, .burst_at = {384, 512}, .back_in_out = true,
     .fires = [](const C& c) { return kit::oneBased(c.Fires_P121); }, .lower_each_second = 0.5f,
     .release_stops_everything = true},
    // The soap's bubbles are shown off for a second longer before the hand leaves.
    {.chore = 171, .mechanic = Mechanic::Soap, .waiting = kWaitingP171, .held = kHeldP171, .done = kDoneP171,
     .tool = &C::Tool_P171, .particle = &C::Tool_Particle_P171, .tool_offset = {0, 100},
     .sound = "soap_rubbing.mp3", .throttle = 0.42f, .home = {630, 110}, .hint_from = {690, 100},
     .hint_to = {433, 521}, .burst_at = {384, 512}, .home_wait = 1.0f},
    {.chore = 183, .mechanic = Mechanic::Spray, .waiting = kWaitingP183, .held = kHeldP183, .done = kDoneP183,
     .tool = &C::Tool_P183, .particle = &C::Tool_Particle_P183, .tool_offset = {-100, 200},
     .moving_probe = &C::Second_Tool_Probe, .probe_offset = {-212, -134}, .sound = "BV_pipe_water.mp3",
     .throttle = 2.64f, .home = {590, 140}, .hint_from = {710, 80}, .hint_to = {420, 460},
     .burst_at = {384, 512}, .back_in_out = true, .fires = [](const C& c) { return kit::oneBased(c.Fires_P183); },
     .spray_box = &C::Second_Tool_Probe, .lower_each = 0.3, .tilt = -60, .loop = &C::Loop_Sound_Id_P183,
     .reset_probes = true},
};

constexpr double kDropStep = 0.1;
constexpr double kDropGone = 0.2;  // a drop at this scale or less is cleared
constexpr int kLiquidGone = 15;
constexpr float kFireOut = C::kFireOutSize;
constexpr int kBubbleFull = 245;

const Drop_Chore* dropChore(int chore) { return kit::rowOf(kDropChores, chore); }

// The fire whose size counts: the second of the chore's fires.
ParticleSystem* fireOf(const C& c, const Drop_Chore& row) { return row.fires(c)[1]; }

// The hint that points from the tool to its work.
void showHint(const C& c, const Drop_Chore& row) {
  const Vec2 to = row.hint_below_probe ? c.Tool_Probe->position() - Vec2(0, 50) : row.hint_to;
  hand().OneWayMove(row.hint_from, to, 0, 0.0f, 1.0f, -1);
}

// Each step runs on one move event of the held tool and says whether the chore is done.

bool dryStep(C& c, const Drop_Chore& row) {
  const Drops drops = row.drops(c);
  const Rect probe = c.Tool_Probe->boundingBox();
  for (Sprite* drop : drops) {
    // A drop hidden in its drip cycle is dried all the same.
    if (!probe.intersectsRect(pictureRect(c, drop)) || static_cast<double>(drop->scale()) <= kDropGone) continue;
    (c.*row.particle)->setVisible(true);
    c.Throttled_Rub_Sound(row.sound, row.throttle);
    const auto shrunk = static_cast<float>(static_cast<double>(drop->scale()) - kDropStep);
    drop->setScale(shrunk);
    if (static_cast<double>(shrunk) > kDropGone) continue;
    drop->setScale(0);
    kit::addProgress(c.Progress_Bar, c.Percent_Label, row.drop_share, {.sum = row.drop_sum});
    ++c.Done_Count;
  }
  return c.Done_Count >= static_cast<int>(drops.size());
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
  ParticleSystem* fire = fireOf(c, row);
  const Rect spray = (c.*(row.spray_box ? row.spray_box : row.tool))->boundingBox();
  if (!spray.intersectsRect(c.Tool_Probe->boundingBox()) || fire->endSize() <= kFireOut) {
    (c.*row.particle)->setVisible(false);
    return false;
  }
  (c.*row.particle)->setVisible(true);
  c.Throttled_Rub_Sound(row.sound, row.throttle);
  // The extinguisher lowers the flames on every second event, the can a little on every one.
  if (row.lower_each != 0)
    fire->setEndSize(static_cast<float>(static_cast<double>(fire->endSize()) - row.lower_each));
  if (++c.Done_Count % 2 == 0) {
    if (row.lower_each_second != 0) fire->setEndSize(fire->endSize() - row.lower_each_second);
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
  if (row->tilt != 0) tool->setRotation(row->tilt);
  ProgressPanel_Come(0);
  Tool_Home_Pos = row->home;
}

void Chores_Process::Drops_Move(int chore) {
  const Drop_Chore* row = dropChore(chore);
  if (!row || Chore_Complete) return;
  (this->*row->tool)->setPosition(Touch_Pos + row->tool_offset);
  if (row->moving_probe) (this->*row->moving_probe)->setPosition(Touch_Pos + row->probe_offset);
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
      const Fires fires = row->fires(*this);
      fires[1]->setEndSize(0);
      fires[0]->setVisible(false);
      fires[1]->setVisible(false);
      Percent_Label->setString("100%");
      if (row->reset_probes) {
        Tool_Probe->setScale(1);
        Second_Tool_Probe->setScale(1);
      }
      break;
    }
  }
  (this->*row->particle)->setVisible(false);
  Stop_Throttle();
  // Before the burst, so its sound is not cut.
  if (row->loop) kit::Loop_Sounds::stop(this->*row->loop);
  if (row->mechanic == Mechanic::Spray) AudioEngine::instance().stopAll();
  Standard_Tool_Exit(tool, row->done, row->burst_at, row->back_in_out, nullptr, row->home_wait);
  if (row->tilt != 0) tool->setRotation(0);
}

void Chores_Process::Drops_Release(int chore) {
  const Drop_Chore* row = dropChore(chore);
  if (!row) return;
  Sprite* tool = this->*row->tool;
  Stage = row->waiting;
  (this->*row->particle)->setVisible(false);
  Stop_Throttle();
  // The fire's own loop plays on in chore 183.
  if (row->release_stops_everything) AudioEngine::instance().stopAll();
  if (row->tilt != 0) tool->setRotation(0);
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

