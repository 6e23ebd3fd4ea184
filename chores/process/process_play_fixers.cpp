// The play of the hammer and screwdriver chores (172, 179): the tool is carried until its probe touches an open
// target; the target is taken at once and the tool works it by itself (the hammer knocks a crack, the screwdriver
// turns a nut), flies home and waits for the next pick-up, or after the last target leaves. One table of
// per-chore values read by shared steps. Relies on the kit's carry to free targets, tool exit and loop sounds,
// process_play.cpp, the layers and process_layouts.h.
#include <span>
#include <vector>

#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/rows.h"
#include "chores/kit/tool_travel.h"
#include "chores/process/chores_process.h"
#include "chores/process/process_play_kit.h"
#include "chores/kit/layout.h"
#include "chores/process/process_layouts.h"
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


// The steps of the work on target k after the landing: the hammer knocks the crack three times, the screwdriver
// turns the nut with its sound looping.
void knockCrackP172(C& c, Sprite* tool, int k, std::vector<Action*>& steps) {
  // The crack shows fixed, at its own fixed place, as the first knock ends.
  steps.push_back(CallFunc::create([&c, k] {
    Sprite* crack = c.Cracks_P172[k];
    crack->runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([crack, k] {
      crack->setPosition(Crack_Pos_P172[k]);
      crack->setPicture(kit::numbered("Fix_%d_P171_QJ.png", k));
    })));
  }));
  steps.push_back(Repeat::create(
      Sequence::create(RotateTo::create(0.3f, -15), sound("hammersound.mp3"), RotateTo::create(0.3f, 15)), 3));
  steps.push_back(CallFunc::create([tool, k] {
    hand().Particle(Crack_Pos_P172[k], 1.0f, 0.0f, "Gen_Par.plist");
    tool->setRotation(0);
  }));
}

void turnScrewP179(C& c, Sprite*, int k, std::vector<Action*>& steps) {
  // The nut turns in step with the screwdriver, which starts turning once it has landed.
  c.Nuts_P179[k]->runAction(Sequence::create(
      DelayTime::create(0.5f), Animate::create({"Nut_1_P179_QJ.png", "Nut_2_P179_QJ.png"}, 0.3f, 4)));
  steps.push_back(CallFunc::create([&c] { c.Loops.start(c.Rub_Sound_Id, "wrench_Quasp.mp3"); }));
  steps.push_back(Animate::create({"Screw_driver_1_use_P179_QJ.png", "Screw_driver_2_use_P179_QJ.png"}, 0.3f, 4));
  steps.push_back(CallFunc::create([&c, k] {
    c.Nuts_P179[k]->setVisible(false);
    c.Nuts_Loose_P179[k]->setVisible(true);
    kit::Loop_Sounds::stop(c.Rub_Sound_Id);
    hand().Particle(c.Nuts_Loose_P179[k]->position(), 1.0f, 0.0f, "buttonShine.plist");
  }));
}

struct Fixer_Chore {
  int chore;
  Sprite* C::*grip;             // what the touch picks up, and what leaves after the last target
  Sprite* C::*carried;          // what the finger carries: the grip itself or its in-hand picture
  std::span<Sprite* const> (*targets)(const C&);  // taken in any order, each once
  const Vec2* landing;  // [1..targets]: where the tool lands to work target k
  bool home_at_grip;    // home is where the grip lies, else `home`
  Vec2 home;
  kit::Carry carry;
  int idle_hint, held_hint;  // held_hint 0: none
  bool home_back_in_out;     // the flight home after the work (else back-out)
  void (*work)(C&, Sprite* tool, int k, std::vector<Action*>& steps);
};

constexpr Fixer_Chore kFixerChores[] = {
    {.chore = 172, .grip = &C::Tool_P172,
     .carried = &C::Tool_P172, .targets = [](const C& c) { return kit::oneBased(c.Cracks_P172); },
     .landing = Crack_Pos_2_P172, .home_at_grip = false, .home = {530, 35},
     .carry = {.tool_offset = {0, 0}, .probe_offset = {0, 0}, .area = kit::Hit_Area::Scene_Box, .taken = kit::Mark::Taken}, .idle_hint = 20,
     .held_hint = 0, .home_back_in_out = true, .work = knockCrackP172},
    {.chore = 179, .grip = &C::Tool_Thumb_P179,
     .carried = &C::Tool_Use_P179, .targets = [](const C& c) { return kit::oneBased(c.Nuts_P179); },
     .landing = Nut_Pos_P179, .home_at_grip = true, .home = {},
     .carry = {.tool_offset = {0, 150}, .probe_offset = {5, 58}, .area = kit::Hit_Area::Scene_Box,
               .taken = kit::Mark::Taken},
     .idle_hint = 21, .held_hint = 22, .home_back_in_out = false, .work = turnScrewP179},
};

int targetCount(const C& c, const Fixer_Chore& row) { return static_cast<int>(row.targets(c).size()); }

const Fixer_Chore* fixerChore(int chore) { return kit::rowOf(kFixerChores, chore); }

// The held hint's arrows, one per target (chore 172 has none).
void hideHeldHint(const C& c, const Fixer_Chore& row) {
  if (row.held_hint) hand().HideAllArrow2(targetCount(c, row));
}

}  // namespace

void Chores_Process::Fixers_Pick_Up(int chore) {
  const Fixer_Chore* row = fixerChore(chore);
  if (!row) return;
  Sprite* grip = this->*(row->grip);
  Sprite* carried = this->*(row->carried);
  if (!grip || !carried || !grip->boundingBox().containsPoint(Touch_Pos)) return;
  Pick_Up(stagesOf(chore).held);
  hand().HideHand();
  if (row->held_hint) HandMethod(row->held_hint);
  if (carried != grip) {
    grip->setVisible(false);
    carried->setPosition(grip->position());
    carried->setVisible(true);
  }
  Tool_Home_Pos = row->home_at_grip ? grip->position() : row->home;
}

void Chores_Process::Fixers_Move(int chore) {
  const Fixer_Chore* row = fixerChore(chore);
  if (!row || Stage != stagesOf(chore).held) return;
  const int k = kit::carryStep(*this, this->*(row->carried), Tool_Probe, Touch_Pos, row->targets(*this), row->carry);
  if (k == 0) return;
  // Taken: the held stage is left for the done one, so the finger's further moves and its lifting do nothing.
  Stage = stagesOf(chore).done;
  hideHeldHint(*this, *row);
  Done_Count += 1;
  if (Done_Count >= targetCount(*this, *row)) Chore_Complete = true;
  Intersects_Sound();
  Fixers_Work(chore, k);
}

void Chores_Process::Fixers_Release(int chore) {
  const Fixer_Chore* row = fixerChore(chore);
  if (!row || Stage != stagesOf(chore).held) return;
  hideHeldHint(*this, *row);
  Sprite* grip = this->*(row->grip);
  Sprite* carried = this->*(row->carried);
  Send_Home(
      carried, stagesOf(chore).waiting,
      [this, grip, hint = row->idle_hint] {
        grip->setVisible(true);
        HandMethod(hint);
      },
      carried != grip);
}

void Chores_Process::Fixers_Work(int chore, int k) {
  const Fixer_Chore* row = fixerChore(chore);
  if (!row || !kit::inRange(k, row->targets(*this).size())) return;
  Sprite* tool = this->*(row->carried);
  std::vector<Action*> steps{JumpTo::create(0.5f, row->landing[k], 100, 1)};
  row->work(*this, tool, k, steps);
  Action* home = MoveTo::create(0.5f, Tool_Home_Pos);
  home = kit::eased(home, row->home_back_in_out ? kit::Ease::Back_In_Out : kit::Ease::Back_Out);
  steps.push_back(Spawn::create(home, sound("ToolsBack.mp3")));
  if (row->carried != row->grip) steps.push_back(Hide::create());
  steps.push_back(CallFunc::create([this, chore] { Fixers_Home(chore); }));
  kit::runToolMotion(tool, Sequence::create(steps));
}

void Chores_Process::Fixers_Home(int chore) {
  const Fixer_Chore* row = fixerChore(chore);
  if (!row) return;
  Sprite* grip = this->*(row->grip);
  grip->setVisible(true);
  // A target still open: wait for the next pick-up. The last target completed the chore when it was taken, so
  // the re-arm can never reopen it.
  if (!Chore_Complete) {
    HandMethod(row->idle_hint);
    Busy_Flag = 0;
    Stage = stagesOf(chore).waiting;
    return;
  }
  kit::toolExit(grip, {.then = [this] { Complete_Chore(); }});
}

