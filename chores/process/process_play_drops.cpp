// The play of the drop, bubble and fire chores: dryers shrink water drops away (4, 120), a soapy hand uses up the
// liquid while 300 bubbles rise (171), and sprays lower a fire's end size until it is out (121, 183); chore 121
// first waits for a tap on the oven door, which brings the extinguisher in. One table of per-chore values read
// by one pick-up, completion and release; the move is the kit's rub move over the row's targets, and what each
// kind of tool does to them is one set of hooks (dry, soap, spray). Relies on the kit's rub row, process_play.cpp
// (pick-up, release, throttle, tool exit), the drop, bubble and fire layers and the hint overlay.
#include <cstdint>
#include <functional>
#include <span>

#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/rows.h"
#include "chores/kit/rub_row.h"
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

using Fires = std::span<ParticleSystem* const>;

constexpr double kDropStep = 0.1;
constexpr double kDropGone = 0.2;  // a drop at this scale or less is cleared
constexpr float kFireOut = C::kFireOutSize;
constexpr int kBubbleFull = 245;

struct Drop_Chore;

// What a kind of tool does to its targets in the kit's rub step: which targets it is over while they still
// work, its own step on one, when the chore is done and what the completion clears.
struct Drop_Work {
  bool (*hits)(const C&, const Drop_Chore&, const Sprite* target);
  void (*step)(C&, const Drop_Chore&, Sprite* target);  // after the row's fade stepped the target
  bool (*done)(const C&, const Drop_Chore&, const kit::Rub_Result&);
  void (*completed)(C&, const Drop_Chore&);
  bool hide_particle_on_miss;  // a move over nothing hides the tool's particle
  bool stops_all_sound;        // the completion stops every sound, the music included
};

struct Drop_Chore {
  int chore;
  // The stages the tool is played at, where they are not the chore's block's waiting and held ones.
  int waiting = process_stage::kNone, held = process_stage::kNone;
  const Drop_Work* work;
  kit::Rub_Row<C> rub;  // the tool and its probe at the finger, the targets, the fade and the share
  ParticleSystem* C::*particle;
  const char* sound;
  float throttle;
  Vec2 home;
  Vec2 hint_from;
  Vec2 hint_to{};
  bool hint_below_probe = false;  // the hint aims just below the fire's probe instead of hint_to
  Vec2 burst_at;
  bool back_in_out = false;
  float home_wait = 0.5f;
  // Dryers: the share each dried drop adds, summed the chore's way.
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

// --- dryers: each drop under the probe shrinks on every move and is cleared at kDropGone. The fade counts only:
// the drops keep their looks, their scale is the step.

bool overDrop(const C& c, const Drop_Chore&, const Sprite* drop) {
  // A drop hidden in its drip cycle is dried all the same.
  return c.Tool_Probe->boundingBox().intersectsRect(pictureRect(c, drop)) &&
         static_cast<double>(drop->scale()) > kDropGone;
}

void shrinkDrop(C& c, const Drop_Chore& row, Sprite* drop) {
  const auto shrunk = static_cast<float>(static_cast<double>(drop->scale()) - kDropStep);
  drop->setScale(shrunk);
  if (static_cast<double>(shrunk) > kDropGone) return;
  drop->setScale(0);
  kit::addProgress(c.Progress_Bar, c.Percent_Label, row.drop_share, {.sum = row.drop_sum});
  ++c.Done_Count;
}

bool allDried(const C& c, const Drop_Chore& row, const kit::Rub_Result&) {
  return c.Done_Count >= static_cast<int>(row.rub.targets(c).size());
}

void dryersDone(C& c, const Drop_Chore&) { c.Tool_Probe->setScale(1); }

constexpr Drop_Work kDry{.hits = overDrop, .step = shrinkDrop, .done = allDried, .completed = dryersDone,
                         .hide_particle_on_miss = false, .stops_all_sound = false};

// --- soap: the hand over the liquid fades it on every second move while every bubble rises.

bool overLiquid(const C& c, const Drop_Chore& row, const Sprite* liquid) {
  return (c.*row.rub.tool)->boundingBox().intersectsRect(pictureRect(c, liquid));
}

void raiseBubblesP171(C& c, int) {
  for (Sprite* bubble : kit::oneBased(c.Bubbles_P171))
    if (bubble->opacity() < kBubbleFull) bubble->setOpacity(static_cast<uint8_t>(bubble->opacity() + 1));
}

void addShare(C& c, const Drop_Chore& row, Sprite*) { c.Add_Progress(row.rub.share); }

bool liquidGone(const C&, const Drop_Chore&, const kit::Rub_Result& result) { return result.finished > 0; }

void bubblesBurst(C& c, const Drop_Chore&) {
  c.Liquid_P171->setOpacity(0);
  for (Sprite* bubble : kit::oneBased(c.Bubbles_P171)) {
    bubble->setOpacity(255);
    bubble->runAction(FadeTo::create(1.0f, 0));
  }
  c.Percent_Label->setString("100%");
}

constexpr Drop_Work kSoap{.hits = overLiquid, .step = addShare, .done = liquidGone, .completed = bubblesBurst,
                          .hide_particle_on_miss = true, .stops_all_sound = false};

// --- sprays: the spray over the fire's probe lowers the second fire's end size until it is out. The probe is the
// rub target, counted only.

// The fire whose size counts: the second of the chore's fires.
ParticleSystem* fireOf(const C& c, const Drop_Chore& row) { return row.fires(c)[1]; }

bool overFire(const C& c, const Drop_Chore& row, const Sprite* probe) {
  const Rect spray = (c.*(row.spray_box ? row.spray_box : row.rub.tool))->boundingBox();
  return spray.intersectsRect(probe->boundingBox()) && fireOf(c, row)->endSize() > kFireOut;
}

void lowerFire(C& c, const Drop_Chore& row, Sprite*) {
  ParticleSystem* fire = fireOf(c, row);
  // The extinguisher lowers the flames on every second event, the can a little on every one.
  if (row.lower_each != 0)
    fire->setEndSize(static_cast<float>(static_cast<double>(fire->endSize()) - row.lower_each));
  if (++c.Done_Count % 2 == 0) {
    if (row.lower_each_second != 0) fire->setEndSize(fire->endSize() - row.lower_each_second);
    c.Add_Progress(1);
  }
}

bool fireOut(const C& c, const Drop_Chore& row, const kit::Rub_Result&) { return fireOf(c, row)->endSize() <= kFireOut; }

void firesOut(C& c, const Drop_Chore& row) {
  const Fires fires = row.fires(c);
  fires[1]->setEndSize(0);
  fires[0]->setVisible(false);
  fires[1]->setVisible(false);
  c.Percent_Label->setString("100%");
  if (row.reset_probes) {
    c.Tool_Probe->setScale(1);
    c.Second_Tool_Probe->setScale(1);
  }
}

constexpr Drop_Work kSpray{.hits = overFire, .step = lowerFire, .done = fireOut, .completed = firesOut,
                           .hide_particle_on_miss = true, .stops_all_sound = true};

// The liquid fades by one on every second qualifying move; the counting rows change no look of their targets.
constexpr kit::Rub_Fade kLiquidFade{.every_second = true};
std::span<Sprite* const> probeTarget(const C& c) { return {&c.Tool_Probe, 1}; }

const Drop_Chore kDropChores[] = {
    // The dryers rest a little off the point where they arrived.
    {.chore = 4, .work = &kDry,
     .rub = {.tool = &C::Tool_P4, .tool_offset = {0, 0}, .probe = &C::Tool_Probe, .probe_offset = {-214, 205},
             .targets = [](const C& c) { return kit::oneBased(c.Drops_P4); }, .fade = kit::kCountOnly},
     .particle = &C::Tool_Particle_P4, .sound = "CF_Hair_dryer.mp3", .throttle = 3.31f, .home = {630, 75},
     .hint_from = {702, 135}, .hint_to = {442, 596}, .burst_at = {384, 550}, .drop_share = 5,
     .drop_sum = kit::Share_Sum::Float},
    // 42 shares of 2.38 make 99.96: the label ends at 99%.
    {.chore = 120, .work = &kDry,
     .rub = {.tool = &C::Tool_P120, .tool_offset = {0, 0}, .probe = &C::Tool_Probe, .probe_offset = {-197, -40},
             .targets = [](const C& c) { return kit::oneBased(c.Drops_P120); }, .fade = kit::kCountOnly},
     .particle = &C::Tool_Particle_P120, .sound = "CF_Hair_dryer.mp3", .throttle = 3.31f, .home = {685, 70},
     .hint_from = {702, 135}, .hint_to = {442, 596}, .burst_at = {384, 512}, .drop_share = 2.38},
    // The extinguisher is played once the oven door is open.
    {.chore = 121, .waiting = kExtinguisherWaitingP121, .held = kExtinguisherHeldP121, .work = &kSpray,
     .rub = {.tool = &C::Tool_P121, .tool_offset = {0, 50}, .targets = probeTarget, .fade = kit::kCountOnly},
     .particle = &C::Tool_Particle_P121, .sound = "Zestrel_spray.mp3", .throttle = 5.62f, .home = {610, 220},
     .hint_from = {702, 135}, .hint_below_probe = true, .burst_at = {384, 512}, .back_in_out = true,
     .fires = [](const C& c) { return kit::oneBased(c.Fires_P121); }, .lower_each_second = 0.5f,
     .release_stops_everything = true},
    // The soap's bubbles are shown off for a second longer before the hand leaves.
    {.chore = 171, .work = &kSoap,
     .rub = {.tool = &C::Tool_P171, .tool_offset = {0, 100},
             .targets = [](const C& c) { return std::span<Sprite* const>(&c.Liquid_P171, 1); }, .fade = kLiquidFade,
             .share = 0.41, .touched = raiseBubblesP171},
     .particle = &C::Tool_Particle_P171, .sound = "soap_rubbing.mp3", .throttle = 0.42f, .home = {630, 110},
     .hint_from = {690, 100}, .hint_to = {433, 521}, .burst_at = {384, 512}, .home_wait = 1.0f},
    {.chore = 183, .work = &kSpray,
     .rub = {.tool = &C::Tool_P183, .tool_offset = {-100, 200}, .probe = &C::Second_Tool_Probe,
             .probe_offset = {-212, -134}, .targets = probeTarget, .fade = kit::kCountOnly},
     .particle = &C::Tool_Particle_P183, .sound = "BV_pipe_water.mp3", .throttle = 2.64f, .home = {590, 140},
     .hint_from = {710, 80}, .hint_to = {420, 460}, .burst_at = {384, 512}, .back_in_out = true,
     .fires = [](const C& c) { return kit::oneBased(c.Fires_P183); }, .spray_box = &C::Second_Tool_Probe,
     .lower_each = 0.3, .tilt = -60, .loop = &C::Loop_Sound_Id_P183, .reset_probes = true},
};

const Drop_Chore* dropChore(int chore) { return kit::rowOf(kDropChores, chore); }

int waitingOf(const Drop_Chore& row) { return row.waiting != kNone ? row.waiting : stagesOf(row.chore).waiting; }
int heldOf(const Drop_Chore& row) { return row.held != kNone ? row.held : stagesOf(row.chore).held; }

// The hint that points from the tool to its work.
void showHint(const C& c, const Drop_Chore& row) {
  const Vec2 to = row.hint_below_probe ? c.Tool_Probe->position() - Vec2(0, 50) : row.hint_to;
  hand().OneWayMove(row.hint_from, to, 0, 0.0f, 1.0f, -1);
}

}  // namespace

void Chores_Process::Drops_Pick_Up(int chore) {
  const Drop_Chore* row = dropChore(chore);
  if (!row) return;
  Sprite* tool = this->*row->rub.tool;
  if (!tool || !tool->boundingBox().containsPoint(Touch_Pos)) return;
  Pick_Up(heldOf(*row));
  hand().HideHand();
  if (row->tilt != 0) tool->setRotation(row->tilt);
  ProgressPanel_Come(0);
  Tool_Home_Pos = row->home;
}

void Chores_Process::Drops_Move(int chore) {
  const Drop_Chore* row = dropChore(chore);
  if (!row || Chore_Complete) return;
  ParticleSystem* particle = this->*row->particle;
  const kit::Rub_Frame frame{
      .touch = Touch_Pos,
      .hit = [&](const Sprite* target, int) { return row->work->hits(*this, *row, target); },
      .touched =
          [&](int) {
            particle->setVisible(true);
            Throttled_Rub_Sound(row->sound, row->throttle);
          },
      .stepped = [&](Sprite* target, int) { row->work->step(*this, *row, target); },
  };
  const kit::Rub_Result result = kit::rubMove(*this, row->rub, frame, Done_Count);
  if (!result.hit_any && row->work->hide_particle_on_miss) particle->setVisible(false);
  if (row->work->done(*this, *row, result)) Drops_Complete(chore);
}

void Chores_Process::Drops_Complete(int chore) {
  const Drop_Chore* row = dropChore(chore);
  if (!row || Chore_Complete) return;
  Sprite* tool = this->*row->rub.tool;
  const int done = stagesOf(chore).done;
  Stage = done;
  Done_Count = 0;
  row->work->completed(*this, *row);
  (this->*row->particle)->setVisible(false);
  Stop_Throttle();
  // Before the burst, so its sound is not cut.
  if (row->loop) kit::Loop_Sounds::stop(this->*row->loop);
  if (row->work->stops_all_sound) AudioEngine::instance().stopAll();
  Standard_Tool_Exit(tool, done, row->burst_at, row->back_in_out, nullptr, row->home_wait);
  if (row->tilt != 0) tool->setRotation(0);
}

void Chores_Process::Drops_Release(int chore) {
  const Drop_Chore* row = dropChore(chore);
  if (!row) return;
  Sprite* tool = this->*row->rub.tool;
  const int waiting = waitingOf(*row);
  Stage = waiting;
  (this->*row->particle)->setVisible(false);
  Stop_Throttle();
  // The fire's own loop plays on in chore 183.
  if (row->release_stops_everything) AudioEngine::instance().stopAll();
  if (row->tilt != 0) tool->setRotation(0);
  Send_Home(tool, waiting, [this, row] { showHint(*this, *row); });
}

void Chores_Process::Door_Tap_121(int) {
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

