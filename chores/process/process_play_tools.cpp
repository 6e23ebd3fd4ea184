// The play of the wrench and kettle chores (7, 8): the tool is carried to each free target in turn, jumps onto it
// and works it (the wrench turns a nut twice, the kettle pours into a cup), then flies home or, after the last
// target, leaves. One table of per-chore values read by shared steps. Relies on process_play.cpp and the layers.
#include <functional>

#include "chores/process/chores_process.h"
#include "chores/process/process_play_kit.h"
#include "chores/process/process_layouts.h"
#include "chores/process/process_stages.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace process_stage;
using namespace process_play;

namespace {

using C = Chores_Process;


struct Tool_Chore {
  int chore;
  int waiting, held, locked;
  Sprite* C::*tool;
  int targets;
  Vec2 home;
  Vec2 tool_offset;   // from the finger
  Vec2 probe_offset;  // from the finger
  int idle_hint, held_hint;
  bool rings;  // the overlay hints hidden are rings (else arrows)
};

const Tool_Chore kToolChores[] = {
    {7, kWaitingP7, kHeldP7, kDoneP7, &C::Tool_P7, 5, {580, 170}, {-150, 180}, {-147, 170}, 3, 4, true},
    {8, kWaitingP8, kHeldP8, kDoneP8, &C::Tool_P8, 3, {384, 700}, {0, 100}, {0, 0}, 5, 6, false},
};

const Tool_Chore* toolChore(int chore) {
  for (const Tool_Chore& row : kToolChores)
    if (row.chore == chore) return &row;
  return nullptr;
}

Sprite* targetOf(const C& c, int chore, int k) { return chore == 7 ? c.Nut_Bolts_2_P7[k] : c.Cups_P8[k]; }

constexpr uint8_t kFree = 255, kServed = 253;

void hideHints(const Tool_Chore& row) {
  if (row.rings)
    hand().HideAllRound1(5);
  else
    hand().HideAllArrow2(3);
}

}  // namespace

void Chores_Process::Tools_Pick_Up(int chore) {
  const Tool_Chore* row = toolChore(chore);
  if (!row) return;
  Sprite* tool = this->*(row->tool);
  if (!tool || !tool->boundingBox().containsPoint(Touch_Pos)) return;
  Pick_Up(row->held);
  hand().HideHand();
  HandMethod(row->held_hint);
  Tool_Home_Pos = row->home;
}

void Chores_Process::Tools_Move(int chore) {
  const Tool_Chore* row = toolChore(chore);
  if (!row || Stage != row->held) return;
  Sprite* tool = this->*(row->tool);
  tool->setPosition(Touch_Pos + row->tool_offset);
  Tool_Probe->setPosition(Touch_Pos + row->probe_offset);
  for (int k = 1; k <= row->targets; ++k) {
    Sprite* target = targetOf(*this, chore, k);
    if (!target || target->opacity() != kFree) continue;
    if (!pictureRect(*this, target).intersectsRect(Tool_Probe->boundingBox())) continue;
    Stage = row->locked;
    target->setOpacity(kServed);
    hideHints(*row);
    Done_Count += 1;
    Intersects_Sound();
    Tools_Work(chore, k);
    return;
  }
}

void Chores_Process::Tools_Release(int chore) {
  const Tool_Chore* row = toolChore(chore);
  if (!row || Stage != row->held) return;
  hideHints(*row);
  Send_Home(this->*(row->tool), row->waiting, [this, hint = row->idle_hint] { HandMethod(hint); });
}

void Chores_Process::Tools_Work(int chore, int k) {
  const Tool_Chore* row = toolChore(chore);
  if (!row || k < 1 || k > row->targets) return;
  Sprite* tool = this->*(row->tool);
  // After the target's work: home to wait for the next, or after the last the tool leaves.
  auto after = [this, row, tool] {
    if (Done_Count < row->targets) {
      tool->runAction(Sequence::create(
          Spawn::create(EaseBackOut::create(MoveTo::create(0.5f, row->home)),
                        sound("ToolsBack.mp3")),
          Unless_Complete([this, row] {
            HandMethod(row->idle_hint);
            Busy_Flag = 0;
            Stage = row->waiting;
          })));
      return;
    }
    Chore_Complete = true;
    tool->runAction(Sequence::create(
        Spawn::create(EaseBackOut::create(MoveTo::create(0.5f, Tool_Home_Pos)),
                      sound("ToolCome.mp3")),
        DelayTime::create(0.5f),
        Spawn::create(EaseBackIn::create(MoveBy::create(1.0f, {1000, 0})),
                      sound("ToolCome.mp3")),
        CallFunc::create([this] { Complete_Chore(); })));
  };
  if (chore == 7) {
    tool->runAction(Sequence::create(
        JumpTo::create(0.5f, Nut_Pos_P7[k], 100, 1), CallFunc::create([this, k] {
          Nut_Bolts_2_P7[k]->setVisible(false);
          Nut_Bolts_P7[k]->setVisible(true);
          Nut_Bolts_P7[k]->runAction(Repeat::create(RotateBy::create(1.0f, 360), 2));
          if (Rub_Sound_Id != kInvalidAudioId) AudioEngine::instance().stop(Rub_Sound_Id);
          Rub_Sound_Id = AudioEngine::instance().play("wrench_Quasp.mp3", true, 1.0f);
        }),
        Repeat::create(RotateBy::create(1.0f, 360), 2), CallFunc::create([this, k, after] {
          if (Rub_Sound_Id != kInvalidAudioId) AudioEngine::instance().stop(Rub_Sound_Id);
          Rub_Sound_Id = kInvalidAudioId;
          hand().Particle(Nut_Bolts_P7[k]->position(), 1.0f, 0.0f, "buttonShine.plist");
          after();
        })));
    return;
  }
  tool->runAction(Sequence::create(
      JumpTo::create(0.5f, Cup_Pos_P8[k], 100, 1), RotateTo::create(0.5f, -70), CallFunc::create([this, k] {
        Tool_Particle_P8->setVisible(true);
        if (Rub_Sound_Id != kInvalidAudioId) AudioEngine::instance().stop(Rub_Sound_Id);
        Rub_Sound_Id = AudioEngine::instance().play("pouring_tea.mp3", true, 1.0f);
        Tea_Cups_P8[k]->setScale(0);
        Tea_Cups_P8[k]->runAction(ScaleTo::create(2.0f, 1.0f));
      }),
      DelayTime::create(2.0f), CallFunc::create([this, k] {
        Tool_Particle_P8->setVisible(false);
        if (Rub_Sound_Id != kInvalidAudioId) AudioEngine::instance().stop(Rub_Sound_Id);
        Rub_Sound_Id = kInvalidAudioId;
        hand().Particle(Tea_Cups_P8[k]->position(), 1.0f, 0.0f, "All_tool_final_pa.plist");
      }),
      RotateTo::create(0.5f, 0), CallFunc::create(after)));
}

