// The play of the candle and leaf chores: a tap on the matches gives a burning stick that lights each of five
// wicks it is carried over (116); a broom pushes 40 leaves a little at a time off the left edge, the last 15
// falling in after the 15th is gone (117). Neither shows the progress panel; each ends with its own exit and
// then the completion core. Target states are opacities. Relies on process_play.cpp, the hints and the layers.
#include <vector>

#include "chores/kit/rows.h"
#include "chores/process/chores_process.h"
#include "chores/process/process_play_kit.h"
#include "chores/process/process_stages.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace process_stage;
using namespace process_play;

namespace {

using C = Chores_Process;


// Chore 116: a wick is lit at 0; anything above 15 still waits for the flame.
constexpr int kWickCount = 5;
constexpr uint8_t kLit = 0, kUnlitAbove = 15;
constexpr int kStickHeldZ = 150;
constexpr int kIdleHintP116 = 18, kHeldHintP116 = 19;

// Chore 117: 255 on the ground, 254 waiting to enter, 253 falling in, 250 swept away.
constexpr int kLeafCount = 40, kFirstLateLeaf = 26, kLateLeavesAfter = 15;
constexpr uint8_t kOnGround = 255, kWaiting = 254, kEntering = 253, kSwept = 250;
constexpr float kSweptAtX = 50;
constexpr Vec2 kBroomHomeP117{660, 215};
constexpr float kLeafSoundHold = 0.26f;

// Every unlit wick under the probe lights in the same move.
void lightWicks(C& c) {
  const Rect probe = c.Tool_Probe->boundingBox();
  for (int k = 1; k <= kWickCount; ++k) {
    Sprite* wick = c.Wicks_P116[k];
    if (!wick || wick->opacity() <= kUnlitAbove || !wick->boundingBox().intersectsRect(probe)) continue;
    wick->setOpacity(kLit);
    ++c.Done_Count;
    hand().HideArrow2(k);
    c.Flames_P116[k]->resetSystem();
    playOnce("fire_start.mp3");
  }
}

// Leaves 26-40 fall in from above, one a hundredth of a second after the other; they count once they land.
void letLateLeavesIn(C& c) {
  for (int j = kFirstLateLeaf; j <= kLeafCount; ++j) {
    Sprite* leaf = c.Leaves_P117[j];
    if (!leaf || leaf->opacity() != kWaiting) continue;
    leaf->setOpacity(kEntering);
    leaf->runAction(Sequence::create(
        DelayTime::create(static_cast<float>(j) * 0.01f), Show::create(),
        Spawn::create(MoveBy::create(0.5f, {0, -590}), RotateBy::create(0.5f, 360), sound("ui_popup.mp3")),
        CallFunc::create([leaf] { leaf->setOpacity(kOnGround); })));
  }
}

// Every leaf on the ground under the probe is nudged left (and a little up); one at x 50 or less is swept away.
void pushLeaves(C& c) {
  const Rect probe = c.Tool_Probe->boundingBox();
  for (int k = 1; k <= kLeafCount; ++k) {
    Sprite* leaf = c.Leaves_P117[k];
    if (!leaf || leaf->opacity() != kOnGround || !pictureRect(c, leaf).intersectsRect(probe)) continue;
    c.Throttled_Rub_Sound("Leaf_quasp.mp3", kLeafSoundHold);
    const int dx = randomInt(1, 50);  // drawn first
    const int dy = randomInt(1, 5);
    leaf->setPosition(leaf->position() + Vec2(static_cast<float>(-dx), static_cast<float>(dy)));
    if (leaf->position().x > kSweptAtX) continue;
    leaf->setOpacity(kSwept);
    ++c.Done_Count;
    leaf->runAction(
        Spawn::create(MoveTo::create(1.0f, leaf->position() + Vec2(-500, 0)), RotateBy::create(1.0f, 360)));
    if (c.Done_Count >= kLateLeavesAfter) letLateLeavesIn(c);
  }
}

// A chore's stages are its block's.
struct Carry_Chore {
  int chore;
  Sprite* C::*grip;  // what a touch picks up, and what leaves to the right at the end
  Sprite* C::*tool;  // what follows the finger; when it is not the grip it shows on the grip and hides at home
  ParticleSystem* C::*tool_flame;  // null: none
  Vec2 tool_offset;   // from the finger
  Vec2 probe_offset;  // from the finger
  void (*touch_targets)(C&);
  int goal;  // Done_Count that finishes the chore
  Vec2 burst_at;
  bool home_at_grip = false;  // home is where the grip lies, else `home`
  Vec2 home{};
  int held_hint = 0, idle_hint = 0;  // 0: none
  int arrows = 0;                    // the held hint's arrows, hidden at release
};

constexpr Carry_Chore kCarryChores[] = {
    {.chore = 116, .grip = &C::Matches_P116,
     .tool = &C::Tool_P116, .tool_flame = &C::Tool_Particle_P116, .tool_offset = {-100, -100},
     .probe_offset = {-144, -130}, .touch_targets = lightWicks, .goal = kWickCount, .burst_at = {335, 625},
     .home_at_grip = true, .held_hint = kHeldHintP116, .idle_hint = kIdleHintP116, .arrows = kWickCount},
    {.chore = 117, .grip = &C::Tool_P117,
     .tool = &C::Tool_P117, .tool_flame = nullptr, .tool_offset = {-80, -180}, .probe_offset = {-123, -370},
     .touch_targets = pushLeaves, .goal = kLeafCount, .burst_at = {384, 115}, .home = kBroomHomeP117},
};

const Carry_Chore* carryChore(int chore) { return kit::rowOf(kCarryChores, chore); }

bool touched(const Sprite* node, Vec2 at) { return node && node->boundingBox().containsPoint(at); }

}  // namespace

void Chores_Process::Candle_Leaf_Pick_Up(int chore) {
  const Carry_Chore* row = carryChore(chore);
  if (!row) return;
  Sprite* grip = this->*(row->grip);
  Sprite* tool = this->*(row->tool);
  if (!touched(grip, Touch_Pos)) return;
  Pick_Up(stagesOf(chore).held);
  hand().HideHand();
  if (tool != grip) {
    // The burning stick appears on the matches and is carried above everything.
    tool->setPosition(grip->position());
    tool->setVisible(true);
    if (row->tool_flame) (this->*(row->tool_flame))->setVisible(true);
    tool->setLocalZOrder(kStickHeldZ);
  }
  Tool_Home_Pos = row->home_at_grip ? grip->position() : row->home;
  if (row->held_hint) HandMethod(row->held_hint);
}

void Chores_Process::Candle_Leaf_Move(int chore) {
  const Carry_Chore* row = carryChore(chore);
  if (!row || Stage != stagesOf(chore).held) return;
  (this->*(row->tool))->setPosition(Touch_Pos + row->tool_offset);
  Tool_Probe->setPosition(Touch_Pos + row->probe_offset);
  row->touch_targets(*this);
  if (Done_Count >= row->goal) Candle_Leaf_Finish(chore);
}

void Chores_Process::Candle_Leaf_Finish(int chore) {
  const Carry_Chore* row = carryChore(chore);
  if (!row) return;
  Stage = stagesOf(chore).done;
  Done_Count = 0;
  Chore_Complete = true;
  hand().Particle(row->burst_at, 1.0f, 0.0f, "All_tool_final_pa.plist");
  Sprite* tool = this->*(row->tool);
  Sprite* grip = this->*(row->grip);
  auto leave = [] {
    return Spawn::create(EaseBackIn::create(MoveBy::create(1.0f, {1000, 0})), sound("ToolCome.mp3"));
  };
  std::vector<Action*> steps{
      Spawn::create(EaseBackInOut::create(MoveTo::create(0.5f, Tool_Home_Pos)), sound("ToolsBack.mp3"))};
  if (tool == grip) {
    steps.push_back(leave());
  } else {
    // The stick goes out at home and the matches leave without it, while its sequence goes on.
    ParticleSystem* flame = row->tool_flame ? this->*(row->tool_flame) : nullptr;
    steps.push_back(Hide::create());
    steps.push_back(CallFunc::create([flame, grip, leave] {
      if (flame) flame->setVisible(false);
      grip->runAction(leave());
    }));
    steps.push_back(DelayTime::create(1.0f));
  }
  steps.push_back(CallFunc::create([this] { Complete_Chore(); }));
  tool->runAction(Sequence::create(steps));
}

void Chores_Process::Candle_Leaf_Release(int chore) {
  const Carry_Chore* row = carryChore(chore);
  if (!row || Stage != stagesOf(chore).held) return;
  Sprite* grip = this->*(row->grip);
  Sprite* tool = this->*(row->tool);
  if (row->arrows) hand().HideAllArrow2(row->arrows);
  if (tool != grip) tool->setLocalZOrder(0);
  // Lit candles keep burning and leaves stay where they were pushed; the next pick-up goes on from there.
  Stop_Throttle();
  ParticleSystem* flame = row->tool_flame ? this->*(row->tool_flame) : nullptr;
  Send_Home(
      tool, stagesOf(chore).waiting,
      [this, flame, hint = row->idle_hint] {
        if (flame) flame->setVisible(false);
        if (hint) HandMethod(hint);
      },
      tool != grip);
}
