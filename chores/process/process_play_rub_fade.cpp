// The play of the rub-fade chores (5, 105, 106, 107, 109, 112, 114, 118, 119, 176, 181): the tool is picked up and
// rubbed over its targets; every qualifying move steps a target's opacity by one and adds a share to the bar, and
// the chore completes when every target has faded out (or in). Target progress is the target's own opacity.
// Relies on process_play.cpp (pick-up, release, throttle, tool exit), the hints and the rub-fade layers.
#include <cstdio>
#include <functional>
#include <string>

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

constexpr double kShare = 0.41;
constexpr double kThirdShare = 0.41 / 3;
constexpr int kHeldZ = 150;
// Chore 107's dirts: 255 locked (another dirt is being cleaned), 254 free.
constexpr int kLocked = 255, kFree = 254;


enum class Hitter { Tool, Probe, Tool_Rect_On_Probe, Probes };

struct Rub_Chore {
  int chore;
  int waiting, held, done;
  Sprite* Chores_Process::*tool;
  Vec2 tool_offset;
  Hitter hitter;
  bool moves_probe;  // Tool_Probe (chore 119: Second_Tool_Probe) follows the finger at probe_offset
  Vec2 probe_offset;
  bool every_second;  // the target changes on every second qualifying event
  bool fade_in;
  int delta;
  double share;
  const char* sound;
  float throttle;
  ParticleSystem* Chores_Process::*particle;  // null: none
  Vec2 burst_at;
  int pick_up_hint;  // 0: none
  int rearm_hint;    // 0: none
  int arrows;        // hidden at release
  bool raise_tool;   // z-order 150 while held
};

using C = Chores_Process;

const Rub_Chore kRubChores[] = {
    {5, kWaitingP5, kHeldP5, kDoneP5, &C::Tool_P5, {0, 80}, Hitter::Tool_Rect_On_Probe, false, {}, true, false, -1,
     kShare, "soap_rubbing.mp3", 0.42f, &C::Tool_Particle_P5, {384, 512}, 0, 0, 0, false},
    {105, kWaitingP105, kHeldP105, kDoneP105, &C::Tool_P105, {0, 50}, Hitter::Tool, false, {}, true, false, -1,
     kShare, "Towel_Rub_Quasp.mp3", 0.5f, &C::Tool_Particle_P105, {384, 512}, 0, 0, 0, false},
    {106, kWaitingP106, kHeldP106, kDoneP106, &C::Tool_P106, {0, 50}, Hitter::Tool, false, {}, false, false, -1,
     kThirdShare, "Gorvel_towelGlass.mp3", 0.65f, nullptr, {372, 687}, 9, 8, 3, true},
    {107, kWaitingP107, kHeldP107, kDoneP107, &C::Tool_P107, {0, 80}, Hitter::Tool, false, {}, false, false, -1,
     kThirdShare, "BB_Cream.mp3", 1.6f, nullptr, {372, 687}, 11, 10, 3, true},
    {109, kWaitingP109, kHeldP109, kDoneP109, &C::Tool_P109, {-100, -150}, Hitter::Probe, true, {-209, -245}, false,
     true, 1, kThirdShare, "DrippC9.mp3", 2.71f, &C::Tool_Particle_P109, {384, 512}, 15, 14, 3, true},
    {112, kWaitingP112, kHeldP112, kDoneP112, &C::Tool_P112, {0, 50}, Hitter::Probe, true, {-5, -160}, false, false,
     -1, kThirdShare, "mop2.mp3", 0.68f, nullptr, {375, 135}, 13, 12, 3, true},
    {114, kWaitingP114, kHeldP114, kDoneP114, &C::Tool_P114, {0, 100}, Hitter::Tool, false, {}, false, false, -1,
     0.082, "Trimmer.mp3", 4.02f, &C::Tool_Particle_P114, {378, 460}, 17, 16, 5, true},
    {118, kWaitingP118, kHeldP118, kDoneP118, &C::Tool_P118, {-50, -150}, Hitter::Probe, true, {-198, -496}, true,
     true, 1, kShare, "SaltSound.mp3", 1.43f, &C::Tool_Particle_P118, {384, 328}, 0, 0, 0, false},
    {119, kWaitingP119, kHeldP119, kDoneP119, &C::Tool_P119, {0, 0}, Hitter::Probes, true, {-110, -255}, false,
     false, -2, 0.81, "drop.mp3", 0.4f, &C::Tool_Particle_P119, {384, 412}, 0, 0, 0, false},
    {176, kWaitingP176, kHeldP176, kDoneP176, &C::Tool_Use_P176, {0, 0}, Hitter::Probe, true, {198, 25}, true, false,
     -1, kShare, "brushing_teeth.mp3", 3.11f, &C::Tool_Particle_P176, {384, 583}, 0, 0, 0, false},
    {181, kWaitingP181, kHeldP181, kDoneP181, &C::Tool_P181, {0, 50}, Hitter::Probe, true, {-117, 128}, false, false,
     -1, 0.041, "vacuumCleaner.mp3", 5.04f, &C::Tool_Particle_P181, {385, 475}, 24, 23, 10, true},
};

const Rub_Chore* rubChore(int chore) {
  for (const Rub_Chore& row : kRubChores)
    if (row.chore == chore) return &row;
  return nullptr;
}

// The resting tool pictures of the two chores that change the tool's picture while it is held.
const char* restingPicture(int chore) {
  return chore == 118 ? "Chilli_Thumb_P118_QJ.png" : chore == 119 ? "Dropper_P119_QJ.png" : nullptr;
}
const char* heldPicture(int chore) {
  return chore == 118 ? "Chilli_P118_QJ.png" : chore == 119 ? "Dropper_Use_P119_QJ.png" : nullptr;
}

// The chore's targets, numbered from 1 (shirt 2 for chore 5; chore 119 counts on its frame probe).
struct Targets {
  Sprite* at[11] = {};
  int n = 0;
};
template <std::size_t N>
Targets many(Sprite* const (&sprites)[N], int n) {
  Targets t;
  for (int k = 1; k <= n; ++k) t.at[k] = sprites[k];
  t.n = n;
  return t;
}
Targets one(Sprite* sprite) {
  Targets t;
  t.at[1] = sprite;
  t.n = 1;
  return t;
}
Targets targetsOf(const C& c, int chore) {
  switch (chore) {
    case 5: return one(c.Shirts_P5[2]);
    case 105: return one(c.Dirt_P105);
    case 106: return many(c.Dirts_P106, 3);
    case 107: return many(c.Dirts_P107, 3);
    case 109: return many(c.Ro_Parts_P109, 3);
    case 112: return many(c.Dirts_P112, 3);
    case 114: return many(c.Hairs_P114, 5);
    case 118: return one(c.Chilli_Powder_P118);
    case 119: return one(c.Tool_Probe);
    case 176: return one(c.Dirt_P176);
    case 181: return many(c.Cloths_P181, 10);
  }
  return {};
}

}  // namespace

void Chores_Process::Rub_Pick_Up(int chore) {
  const Rub_Chore* row = rubChore(chore);
  if (!row) return;
  Sprite* grip = chore == 176 ? Tool_Thumb_P176 : this->*row->tool;
  if (!grip || !grip->boundingBox().containsPoint(Touch_Pos)) return;
  Pick_Up(row->held);
  hand().HideHand();
  ProgressPanel_Come(0);
  if (row->pick_up_hint) HandMethod(row->pick_up_hint);
  Sprite* tool = this->*row->tool;
  if (row->raise_tool) tool->setLocalZOrder(kHeldZ);
  if (const char* picture = heldPicture(chore)) tool->setPicture(picture);
  if (chore == 176) {
    Tool_Home_Pos = Tool_Thumb_P176->position();
    Tool_Thumb_P176->setVisible(false);
    Tool_Use_P176->setPosition(Tool_Thumb_P176->position());
    Tool_Use_P176->setVisible(true);
  } else {
    Tool_Home_Pos = tool->position();
  }
}

void Chores_Process::Rub_Move(int chore) {
  const Rub_Chore* row = rubChore(chore);
  if (!row || Chore_Complete) return;
  Sprite* tool = this->*row->tool;
  ParticleSystem* particle = row->particle ? this->*row->particle : nullptr;
  tool->setPosition(Touch_Pos + row->tool_offset);
  Sprite* moving = chore == 119 ? Second_Tool_Probe : Tool_Probe;
  if (row->moves_probe) moving->setPosition(Touch_Pos + row->probe_offset);

  const Targets targets = targetsOf(*this, chore);
  const bool single = targets.n == 1;
  bool finished_single = false, hit_any = false;
  for (int k = 1; k <= targets.n; ++k) {
    Sprite* target = targets.at[k];
    bool hit = false;
    switch (row->hitter) {
      case Hitter::Tool: hit = pictureRect(*this, target).intersectsRect(tool->boundingBox()); break;
      case Hitter::Probe: hit = pictureRect(*this, target).intersectsRect(Tool_Probe->boundingBox()); break;
      case Hitter::Tool_Rect_On_Probe:
        hit = pictureRect(*this, tool).intersectsRect(Tool_Probe->boundingBox());
        break;
      case Hitter::Probes: hit = Second_Tool_Probe->boundingBox().intersectsRect(Tool_Probe->boundingBox()); break;
    }
    const int before = target->opacity();
    const bool open = row->fade_in ? before <= 244 : before >= 16 && !(chore == 107 && before == kLocked);
    if (!hit || !open) continue;
    hit_any = true;

    if (chore == 107) {
      Current_Dirt_P107 = k;
      for (int j = 1; j <= 3; ++j)
        if (j != k && targets.at[j]->opacity() != 0) targets.at[j]->setOpacity(kLocked);
    }
    if (particle) particle->setVisible(true);
    Throttled_Rub_Sound(row->sound, row->throttle);
    if (chore == 109 && Drill_On_P109 == 0) {
      Drill_On_P109 = 1;
      tool->runAction(RepeatForever::create(Animate::create({"Drill_1_P109_QJ.png", "Drill_2_P109_QJ.png"}, 0.3f)));
    }
    if (row->every_second && ++Done_Count % 2 != 0) continue;

    const int now = before + row->delta;
    target->setOpacity(static_cast<uint8_t>(now));
    Add_Progress(row->share);
    if (chore == 107 && Tool_Dirt_P107->opacity() <= 246) Tool_Dirt_P107->setOpacity(Tool_Dirt_P107->opacity() + 2);

    const bool finished = row->fade_in ? now >= 245 : now <= 15;
    if (!finished) continue;
    if (chore != 119) target->setOpacity(row->fade_in ? 255 : 0);
    if (single) {
      finished_single = true;
      continue;
    }
    ++Done_Count;
    hand().HideArrow2(k);
    if (chore == 181) Cloth_Drips_P181[k]->setVisible(false);
    if (chore == 107) {
      Stage = kSpotCleanedP107;
      for (int j = 1; j <= 3; ++j)
        if (j != k && targets.at[j]->opacity() != 0) targets.at[j]->setOpacity(kFree);
      tool->runAction(Sequence::create(
          EaseBackIn::create(MoveBy::create(0.5f, {0, -1500})), Place::create({1620, 105}),
          CallFunc::create([this, tool] {
            Tool_Dirt_P107->setOpacity(0);
            if (Done_Count >= 3) return;
            tool->runAction(Sequence::create(
                Spawn::create(EaseBackOut::create(MoveBy::create(1.0f, {-1000, 0})),
                              sound("ToolCome.mp3")),
                Unless_Complete([this, tool] {
                  tool->setLocalZOrder(0);
                  HandMethod(10);
                  Busy_Flag = 0;
                  Stage = kWaitingP107;
                })));
          })));
    }
  }
  if (single && !hit_any && particle) particle->setVisible(false);
  if (single ? finished_single : Done_Count >= targets.n) Rub_Complete(chore);
}

void Chores_Process::Rub_Complete(int chore) {
  const Rub_Chore* row = rubChore(chore);
  if (!row || Chore_Complete) return;
  Sprite* tool = this->*row->tool;
  Stage = row->done;
  Chore_Complete = true;
  Percent_Label->setString("100%");
  if (row->particle) (this->*row->particle)->setVisible(false);
  if (chore == 109) tool->stopAllActions();

  if (chore != 107 && chore != 176) {
    std::function<void()> at_home;
    if (const char* picture = restingPicture(chore)) at_home = [tool, picture] { tool->setPicture(picture); };
    Standard_Tool_Exit(tool, row->done, row->burst_at, chore != 5, at_home);
    return;
  }
  Stop_Throttle();
  hand().Particle(row->burst_at, 1.0f, 0.0f, "All_tool_final_pa.plist");
  ProgressPanel_Go(0.5f);
  if (chore == 107) {
    // The cotton is already dropping out of the screen.
    tool->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { Complete_Chore(); })));
    return;
  }
  tool->runAction(Sequence::create(
      Spawn::create(EaseBackInOut::create(MoveTo::create(0.5f, Tool_Home_Pos)),
                    sound("ToolsBack.mp3")),
      Hide::create(), CallFunc::create([this] {
        Tool_Thumb_P176->runAction(Sequence::create(
            Show::create(), DelayTime::create(0.5f),
            Spawn::create(EaseBackIn::create(MoveBy::create(1.0f, {1000, 0})),
                          sound("ToolCome.mp3"))));
      }),
      DelayTime::create(1.5f), CallFunc::create([this] { Complete_Chore(); })));
}

void Chores_Process::Rub_Release(int chore) {
  const Rub_Chore* row = rubChore(chore);
  if (!row) return;
  Sprite* tool = this->*row->tool;
  Stop_Throttle();
  if (chore == 109) {
    Drill_On_P109 = 0;
    tool->stopAllActions();
  }
  if (row->arrows) hand().HideAllArrow2(row->arrows);
  if (row->particle) (this->*row->particle)->setVisible(false);
  if (row->raise_tool) tool->setLocalZOrder(0);
  std::function<void()> rearm;
  switch (chore) {
    case 5:
    case 105: rearm = [] { hand().OneWayMove({690, 100}, {433, 521}, 0, 0.0f, 1.0f, -1); }; break;
    case 118:
    case 119: rearm = [tool, chore] { tool->setPicture(restingPicture(chore)); }; break;
    case 176:
      rearm = [this] {
        Tool_Thumb_P176->setVisible(true);
        hand().OneWayMove({720, 150}, {400, 300}, 0, 0.0f, 1.0f, -1);
      };
      break;
    default: rearm = [this, id = row->rearm_hint] { HandMethod(id); }; break;
  }
  Send_Home(tool, row->waiting, std::move(rearm), chore == 176);
}

