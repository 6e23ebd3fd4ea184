// The play of the rub-fade chores (5, 105, 106, 107, 109, 112, 114, 118, 119, 176, 181): the tool is picked up and
// rubbed over its targets; every qualifying move steps a target's opacity by one and adds a share to the bar, and
// the chore completes when every target has faded out (or in). Target progress is the target's own opacity.
// One row per chore read by the kit's rub-fade step; what only one chore does is a hook of its row.
// Relies on the kit's rub-fade, process_play.cpp (pick-up, release, throttle, tool exit) and the hints.
#include <functional>
#include <span>
#include <string>

#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/opacity_states.h"
#include "chores/kit/rows.h"
#include "chores/kit/rub_row.h"
#include "chores/kit/tool_travel.h"
#include "chores/process/chores_process.h"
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

using C = Chores_Process;
using Targets = std::span<Sprite* const>;

constexpr double kShare = 0.41;
constexpr double kThirdShare = 0.41 / 3;
// Raised above the dirt while held, so the child sees the tool over what it cleans.
constexpr int kHeldZ = 150;
constexpr Vec2 kCornerHintFrom{690, 100};

enum class Hitter { Tool, Probe, Tool_Rect_On_Probe, Probes };
// How the chore leaves after the last target.
enum class Exit { Standard, Dropped_Out, Thumb_Back };
// What the tool does once home after an early release.
enum class Rearm { Hand_Method, Corner_Hint, Resting_Picture, Thumb_Back };

// The target changes on every second qualifying move.
constexpr kit::Rub_Fade kFadeOutEverySecond{.every_second = true};
constexpr kit::Rub_Fade kFadeInEverySecond{.delta = 1, .live = 244, .done = 245, .every_second = true};
// The dropper's drops count down two at a time on its frame probe; the probe itself never snaps.
constexpr kit::Rub_Fade kDropsDown{.delta = -2, .snap = false};

struct Rub_Chore {
  int chore;  // its stages are its block's
  kit::Rub_Row<C> rub;
  Sprite* C::*grip = nullptr;  // what the touch takes when the tool is its in-hand picture; null: the tool
  Hitter hitter;
  const char* sound;
  float throttle;
  ParticleSystem* C::*particle = nullptr;
  Vec2 burst_at;
  int pick_up_hint = 0;  // 0: none
  int rearm_hint = 0;
  int arrows = 0;        // hidden at release
  bool raise_tool = false;
  const char* held_picture = nullptr;     // the tool's picture while held
  const char* resting_picture = nullptr;  // and back at home
  void (*leaving)(C&) = nullptr;          // the tool's own work animation stops as it leaves
  void (*released)(C&) = nullptr;         // and at a release, ready to start again at the next hit
  Exit exit = Exit::Standard;
  bool exit_back_out = false;  // the standard exit's flight home eases back out (else back in and out)
  Rearm rearm = Rearm::Hand_Method;
};

// --- chore 107: one dirt at a time. The one being cleaned locks the others (Fresh); cleaned, they are freed
// (Taken) and the cotton drops out to come back clean.
bool unlockedP107(const C&, const Sprite* dirt) { return !kit::hasMark(dirt, kit::Mark::Fresh); }
void lockOthersP107(C& c, int k) {
  c.Current_Dirt_P107 = k;
  for (int j = 1; j <= 3; ++j)
    if (j != k && c.Dirts_P107[j]->opacity() != 0) kit::setMark(c.Dirts_P107[j], kit::Mark::Fresh);
}
void soilCottonP107(C& c, int) {
  if (c.Tool_Dirt_P107->opacity() <= 246) c.Tool_Dirt_P107->setOpacity(c.Tool_Dirt_P107->opacity() + 2);
}
void nextDirtP107(C& c, int k) {
  c.Stage = kSpotCleanedP107;
  for (int j = 1; j <= 3; ++j)
    if (j != k && c.Dirts_P107[j]->opacity() != 0) kit::setMark(c.Dirts_P107[j], kit::Mark::Taken);
  Sprite* tool = c.Tool_P107;
  tool->runAction(Sequence::create(
      EaseBackIn::create(MoveBy::create(0.5f, {0, -1500})), Place::create({1620, 105}), CallFunc::create([&c, tool] {
        c.Tool_Dirt_P107->setOpacity(0);
        if (c.Done_Count >= 3) return;
        tool->runAction(Sequence::create(
            Spawn::create(EaseBackOut::create(MoveBy::create(1.0f, {-1000, 0})), sound("ToolCome.mp3")),
            c.Unless_Complete([&c, tool] {
              tool->setLocalZOrder(0);
              c.HandMethod(10);
              c.Busy_Flag = 0;
              c.Stage = kWaitingP107;
            })));
      })));
}

// --- chore 109: the drill runs from the first hit of a hold until it is let go.
void startDrillP109(C& c, int) {
  if (c.Drill_On_P109 != 0) return;
  c.Drill_On_P109 = 1;
  c.Tool_P109->runAction(RepeatForever::create(Animate::create({"Drill_1_P109_QJ.png", "Drill_2_P109_QJ.png"}, 0.3f)));
}
void stopDrillP109(C& c) { c.Tool_P109->stopAllActions(); }
void releaseDrillP109(C& c) {
  c.Drill_On_P109 = 0;
  stopDrillP109(c);
}

// --- chore 181: a dried cloth stops dripping.
void stopDripP181(C& c, int k) {
  if (kit::inRange(k, kit::oneBased(c.Cloth_Drips_P181).size())) c.Cloth_Drips_P181[k]->setVisible(false);
}

const Rub_Chore kRubChores[] = {
    {.chore = 5, .rub = {.tool = &C::Tool_P5, .tool_offset = {0, 80},
             .targets = [](const C& c) { return Targets(&c.Shirts_P5[2], 1); }, .fade = kFadeOutEverySecond,
             .share = kShare},
     .hitter = Hitter::Tool_Rect_On_Probe, .sound = "soap_rubbing.mp3", .throttle = 0.42f,
     .particle = &C::Tool_Particle_P5, .burst_at = {384, 512}, .exit_back_out = true, .rearm = Rearm::Corner_Hint},
    {.chore = 105, .rub = {.tool = &C::Tool_P105, .tool_offset = {0, 50},
             .targets = [](const C& c) { return Targets(&c.Dirt_P105, 1); }, .fade = kFadeOutEverySecond,
             .share = kShare},
     .hitter = Hitter::Tool, .sound = "Towel_Rub_Quasp.mp3", .throttle = 0.5f, .particle = &C::Tool_Particle_P105,
     .burst_at = {384, 512}, .rearm = Rearm::Corner_Hint},
    {.chore = 106, .rub = {.tool = &C::Tool_P106, .tool_offset = {0, 50},
             .targets = [](const C& c) { return kit::oneBased(c.Dirts_P106); }, .share = kThirdShare},
     .hitter = Hitter::Tool, .sound = "Gorvel_towelGlass.mp3", .throttle = 0.65f, .burst_at = {372, 687},
     .pick_up_hint = 9, .rearm_hint = 8, .arrows = 3, .raise_tool = true},
    {.chore = 107, .rub = {.tool = &C::Tool_P107, .tool_offset = {0, 80},
             .targets = [](const C& c) { return kit::oneBased(c.Dirts_P107); }, .share = kThirdShare,
             .open = unlockedP107, .touched = lockOthersP107, .stepped = soilCottonP107, .finished = nextDirtP107},
     .hitter = Hitter::Tool, .sound = "BB_Cream.mp3", .throttle = 1.6f, .burst_at = {372, 687},
     .pick_up_hint = 11, .rearm_hint = 10, .arrows = 3, .raise_tool = true, .exit = Exit::Dropped_Out},
    {.chore = 109, .rub = {.tool = &C::Tool_P109, .tool_offset = {-100, -150}, .probe = &C::Tool_Probe,
             .probe_offset = {-209, -245}, .targets = [](const C& c) { return kit::oneBased(c.Ro_Parts_P109); },
             .fade = kit::kFadeIn, .share = kThirdShare, .touched = startDrillP109},
     .hitter = Hitter::Probe, .sound = "DrippC9.mp3", .throttle = 2.71f, .particle = &C::Tool_Particle_P109,
     .burst_at = {384, 512}, .pick_up_hint = 15, .rearm_hint = 14, .arrows = 3, .raise_tool = true,
     .leaving = stopDrillP109, .released = releaseDrillP109},
    {.chore = 112, .rub = {.tool = &C::Tool_P112, .tool_offset = {0, 50}, .probe = &C::Tool_Probe, .probe_offset = {-5, -160},
             .targets = [](const C& c) { return kit::oneBased(c.Dirts_P112); }, .share = kThirdShare},
     .hitter = Hitter::Probe, .sound = "mop2.mp3", .throttle = 0.68f, .burst_at = {375, 135}, .pick_up_hint = 13,
     .rearm_hint = 12, .arrows = 3, .raise_tool = true},
    {.chore = 114, .rub = {.tool = &C::Tool_P114, .tool_offset = {0, 100},
             .targets = [](const C& c) { return kit::oneBased(c.Hairs_P114); }, .share = 0.082},
     .hitter = Hitter::Tool, .sound = "Trimmer.mp3", .throttle = 4.02f, .particle = &C::Tool_Particle_P114,
     .burst_at = {378, 460}, .pick_up_hint = 17, .rearm_hint = 16, .arrows = 5, .raise_tool = true},
    {.chore = 118, .rub = {.tool = &C::Tool_P118, .tool_offset = {-50, -150}, .probe = &C::Tool_Probe,
             .probe_offset = {-198, -496}, .targets = [](const C& c) { return Targets(&c.Chilli_Powder_P118, 1); },
             .fade = kFadeInEverySecond, .share = kShare},
     .hitter = Hitter::Probe, .sound = "SaltSound.mp3", .throttle = 1.43f, .particle = &C::Tool_Particle_P118,
     .burst_at = {384, 328}, .held_picture = "Chilli_P118_QJ.png", .resting_picture = "Chilli_Thumb_P118_QJ.png",
     .rearm = Rearm::Resting_Picture},
    {.chore = 119, .rub = {.tool = &C::Tool_P119, .tool_offset = {0, 0}, .probe = &C::Second_Tool_Probe,
             .probe_offset = {-110, -255}, .targets = [](const C& c) { return Targets(&c.Tool_Probe, 1); },
             .fade = kDropsDown, .share = 0.81},
     .hitter = Hitter::Probes, .sound = "drop.mp3", .throttle = 0.4f, .particle = &C::Tool_Particle_P119,
     .burst_at = {384, 412}, .held_picture = "Dropper_Use_P119_QJ.png", .resting_picture = "Dropper_P119_QJ.png",
     .rearm = Rearm::Resting_Picture},
    {.chore = 176, .rub = {.tool = &C::Tool_Use_P176, .tool_offset = {0, 0}, .probe = &C::Tool_Probe, .probe_offset = {198, 25},
             .targets = [](const C& c) { return Targets(&c.Dirt_P176, 1); }, .fade = kFadeOutEverySecond,
             .share = kShare},
     .grip = &C::Tool_Thumb_P176, .hitter = Hitter::Probe, .sound = "brushing_teeth.mp3", .throttle = 3.11f,
     .particle = &C::Tool_Particle_P176, .burst_at = {384, 583}, .exit = Exit::Thumb_Back, .rearm = Rearm::Thumb_Back},
    {.chore = 181, .rub = {.tool = &C::Tool_P181, .tool_offset = {0, 50}, .probe = &C::Tool_Probe, .probe_offset = {-117, 128},
             .targets = [](const C& c) { return kit::oneBased(c.Cloths_P181); }, .share = 0.041,
             .finished = stopDripP181},
     .hitter = Hitter::Probe, .sound = "vacuumCleaner.mp3", .throttle = 5.04f, .particle = &C::Tool_Particle_P181,
     .burst_at = {385, 475}, .pick_up_hint = 24, .rearm_hint = 23, .arrows = 10, .raise_tool = true},
};

const Rub_Chore* rubChore(int chore) { return kit::rowOf(kRubChores, chore); }

bool hits(const C& c, const Rub_Chore& row, const Sprite* target, const Sprite* tool) {
  switch (row.hitter) {
    case Hitter::Tool: return pictureRect(c, target).intersectsRect(tool->boundingBox());
    case Hitter::Probe: return pictureRect(c, target).intersectsRect(c.Tool_Probe->boundingBox());
    case Hitter::Tool_Rect_On_Probe: return pictureRect(c, tool).intersectsRect(c.Tool_Probe->boundingBox());
    case Hitter::Probes: return c.Second_Tool_Probe->boundingBox().intersectsRect(c.Tool_Probe->boundingBox());
  }
  return false;
}

}  // namespace

void Chores_Process::Rub_Pick_Up(int chore) {
  const Rub_Chore* row = rubChore(chore);
  if (!row) return;
  Sprite* tool = this->*row->rub.tool;
  Sprite* grip = row->grip ? this->*row->grip : tool;
  if (!grip || !grip->boundingBox().containsPoint(Touch_Pos)) return;
  Pick_Up(stagesOf(chore).held);
  hand().HideHand();
  ProgressPanel_Come(0);
  if (row->pick_up_hint) HandMethod(row->pick_up_hint);
  if (row->raise_tool) tool->setLocalZOrder(kHeldZ);
  if (row->held_picture) tool->setPicture(row->held_picture);
  Tool_Home_Pos = grip->position();
  if (grip != tool) {
    grip->setVisible(false);
    tool->setPosition(grip->position());
    tool->setVisible(true);
  }
}

void Chores_Process::Rub_Move(int chore) {
  const Rub_Chore* row = rubChore(chore);
  if (!row || Chore_Complete) return;
  Sprite* tool = this->*row->rub.tool;
  ParticleSystem* particle = row->particle ? this->*row->particle : nullptr;
  const bool single = row->rub.targets(*this).size() == 1;
  bool finished_single = false;
  const kit::Rub_Frame frame{
      .touch = Touch_Pos,
      .hit = [&](const Sprite* target, int) { return hits(*this, *row, target, tool); },
      .touched =
          [&](int) {
            if (particle) particle->setVisible(true);
            Throttled_Rub_Sound(row->sound, row->throttle);
          },
      .progress = [this](double share) { Add_Progress(share); },
      .finished =
          [&](int k) {
            if (single) {
              finished_single = true;
              return;
            }
            ++Done_Count;
            hand().HideArrow2(k);
          },
  };
  const kit::Rub_Result result = kit::rubMove(*this, row->rub, frame, Done_Count);
  if (single && !result.hit_any && particle) particle->setVisible(false);
  if (single ? finished_single : Done_Count >= static_cast<int>(row->rub.targets(*this).size())) Rub_Complete(chore);
}

void Chores_Process::Rub_Complete(int chore) {
  const Rub_Chore* row = rubChore(chore);
  if (!row || Chore_Complete) return;
  Sprite* tool = this->*row->rub.tool;
  const int done = stagesOf(chore).done;
  Stage = done;
  Chore_Complete = true;
  Percent_Label->setString("100%");
  if (row->particle) (this->*row->particle)->setVisible(false);
  // The work animation stops as the tool leaves.
  if (row->leaving) row->leaving(*this);

  if (row->exit == Exit::Standard) {
    std::function<void()> at_home;
    if (const char* picture = row->resting_picture) at_home = [tool, picture] { tool->setPicture(picture); };
    Standard_Tool_Exit(tool, done, row->burst_at, !row->exit_back_out, at_home);
    return;
  }
  Stop_Throttle();
  hand().Particle(row->burst_at, 1.0f, 0.0f, "All_tool_final_pa.plist");
  ProgressPanel_Go(0.5f);
  if (row->exit == Exit::Dropped_Out) {
    // The cotton is already dropping out of the screen.
    tool->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { Complete_Chore(); })));
    return;
  }
  kit::thumbExit(tool, this->*row->grip, Tool_Home_Pos, [this] { Complete_Chore(); });
}

void Chores_Process::Rub_Release(int chore) {
  const Rub_Chore* row = rubChore(chore);
  if (!row) return;
  Sprite* tool = this->*row->rub.tool;
  Stop_Throttle();
  if (row->released) row->released(*this);
  if (row->arrows) hand().HideAllArrow2(row->arrows);
  if (row->particle) (this->*row->particle)->setVisible(false);
  if (row->raise_tool) tool->setLocalZOrder(0);
  std::function<void()> rearm;
  switch (row->rearm) {
    case Rearm::Corner_Hint:
      rearm = [] { hand().OneWayMove(kCornerHintFrom, {433, 521}, 0, 0.0f, 1.0f, -1); };
      break;
    case Rearm::Resting_Picture: rearm = [tool, picture = row->resting_picture] { tool->setPicture(picture); }; break;
    case Rearm::Thumb_Back:
      rearm = [grip = this->*row->grip] {
        grip->setVisible(true);
        hand().OneWayMove({720, 150}, {400, 300}, 0, 0.0f, 1.0f, -1);
      };
      break;
    case Rearm::Hand_Method: rearm = [this, id = row->rearm_hint] { HandMethod(id); }; break;
  }
  Send_Home(tool, stagesOf(chore).waiting, std::move(rearm), row->grip != nullptr);
}
