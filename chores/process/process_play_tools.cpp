// The play of the wrench and kettle chores (7, 8): the tool is carried to each free target in turn, jumps onto it
// and works it (the wrench turns a nut twice, the kettle pours into a cup), then flies home or, after the last
// target, leaves. One table of per-chore values read by shared steps. Relies on the kit's carry to free
// targets, tool exit and loop sounds, process_play.cpp and the layers.
#include <functional>
#include <span>

#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/rows.h"
#include "chores/kit/tool_travel.h"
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


// The work on target k, ending with `after`: the wrench turns the nut twice with its sound looping, the kettle
// tilts and pours into the cup with its sound looping.
Action* turnNutP7(C& c, int k, std::function<void()> after) {
  return Sequence::create(
      JumpTo::create(0.5f, Nut_Pos_P7[k], 100, 1), CallFunc::create([&c, k] {
        c.Nut_Bolts_2_P7[k]->setVisible(false);
        c.Nut_Bolts_P7[k]->setVisible(true);
        c.Nut_Bolts_P7[k]->runAction(Repeat::create(RotateBy::create(1.0f, 360), 2));
        c.Loops.start(c.Rub_Sound_Id, "wrench_Quasp.mp3");
      }),
      Repeat::create(RotateBy::create(1.0f, 360), 2), CallFunc::create([&c, k, after = std::move(after)] {
        kit::Loop_Sounds::stop(c.Rub_Sound_Id);
        hand().Particle(c.Nut_Bolts_P7[k]->position(), 1.0f, 0.0f, "buttonShine.plist");
        after();
      }));
}

Action* pourTeaP8(C& c, int k, std::function<void()> after) {
  return Sequence::create(
      JumpTo::create(0.5f, Cup_Pos_P8[k], 100, 1), RotateTo::create(0.5f, -70), CallFunc::create([&c, k] {
        c.Tool_Particle_P8->setVisible(true);
        c.Loops.start(c.Rub_Sound_Id, "pouring_tea.mp3");
        c.Tea_Cups_P8[k]->setScale(0);
        c.Tea_Cups_P8[k]->runAction(ScaleTo::create(2.0f, 1.0f));
      }),
      DelayTime::create(2.0f), CallFunc::create([&c, k] {
        c.Tool_Particle_P8->setVisible(false);
        kit::Loop_Sounds::stop(c.Rub_Sound_Id);
        hand().Particle(c.Tea_Cups_P8[k]->position(), 1.0f, 0.0f, "All_tool_final_pa.plist");
      }),
      RotateTo::create(0.5f, 0), CallFunc::create(std::move(after)));
}

// A chore's stages are its block's; the done stage locks the tool while it works a target.
struct Tool_Chore {
  int chore;
  Sprite* C::*tool;
  std::span<Sprite* const> (*targets)(const C&);  // served in any order, each once
  Vec2 home;
  kit::Carry carry;
  int idle_hint, held_hint;
  bool rings;  // the overlay hints hidden are rings (else arrows)
  Action* (*work)(C&, int k, std::function<void()> after);
};

const Tool_Chore kToolChores[] = {
    {.chore = 7, .tool = &C::Tool_P7,
     .targets = [](const C& c) { return kit::oneBased(c.Nut_Bolts_2_P7); }, .home = {580, 170},
     .carry = {.tool_offset = {-150, 180}, .probe_offset = {-147, 170}, .taken = kit::Mark::Placed},
     .idle_hint = 3, .held_hint = 4, .rings = true, .work = turnNutP7},
    {.chore = 8, .tool = &C::Tool_P8,
     .targets = [](const C& c) { return kit::oneBased(c.Cups_P8); }, .home = {384, 700},
     .carry = {.tool_offset = {0, 100}, .probe_offset = {0, 0}, .taken = kit::Mark::Placed}, .idle_hint = 5,
     .held_hint = 6, .rings = false, .work = pourTeaP8},
};

const Tool_Chore* toolChore(int chore) { return kit::rowOf(kToolChores, chore); }

void hideHints(const C& c, const Tool_Chore& row) {
  const int n = static_cast<int>(row.targets(c).size());
  if (row.rings)
    hand().HideAllRound1(n);
  else
    hand().HideAllArrow2(n);
}

}  // namespace

void Chores_Process::Tools_Pick_Up(int chore) {
  const Tool_Chore* row = toolChore(chore);
  if (!row) return;
  Sprite* tool = this->*(row->tool);
  if (!tool || !tool->boundingBox().containsPoint(Touch_Pos)) return;
  Pick_Up(stagesOf(chore).held);
  hand().HideHand();
  HandMethod(row->held_hint);
  Tool_Home_Pos = row->home;
}

void Chores_Process::Tools_Move(int chore) {
  const Tool_Chore* row = toolChore(chore);
  if (!row || Stage != stagesOf(chore).held) return;
  const int k = kit::carryStep(*this, this->*(row->tool), Tool_Probe, Touch_Pos, row->targets(*this), row->carry);
  if (k == 0) return;
  Stage = stagesOf(chore).done;
  hideHints(*this, *row);
  Done_Count += 1;
  Intersects_Sound();
  Tools_Work(chore, k);
}

void Chores_Process::Tools_Release(int chore) {
  const Tool_Chore* row = toolChore(chore);
  if (!row || Stage != stagesOf(chore).held) return;
  hideHints(*this, *row);
  Send_Home(this->*(row->tool), stagesOf(chore).waiting, [this, hint = row->idle_hint] { HandMethod(hint); });
}

void Chores_Process::Tools_Work(int chore, int k) {
  const Tool_Chore* row = toolChore(chore);
  const int targets = row ? static_cast<int>(row->targets(*this).size()) : 0;
  if (!kit::inRange(k, static_cast<std::size_t>(targets))) return;
  Sprite* tool = this->*(row->tool);
  // After the target's work: home to wait for the next, or after the last the tool leaves.
  auto after = [this, row, tool, targets, waiting = stagesOf(chore).waiting] {
    if (Done_Count < targets) {
      kit::runToolMotion(tool, Sequence::create(
          Spawn::create(EaseBackOut::create(MoveTo::create(0.5f, row->home)),
                        sound("ToolsBack.mp3")),
          Unless_Complete([this, row, waiting] {
            HandMethod(row->idle_hint);
            Busy_Flag = 0;
            Stage = waiting;
          })));
      return;
    }
    Chore_Complete = true;
    kit::toolExit(tool, {.home = Tool_Home_Pos, .home_sound = "ToolCome.mp3", .then = [this] { Complete_Chore(); }});
  };
  tool->runAction(row->work(*this, k, std::move(after)));
}

