// The three touch handlers of the Process chore scene: they keep the touch points, gate on Busy_Flag and hand
// the touch to the chore that Stage names, through the dispatch table.
#include <algorithm>

#include "chores/process/process_dispatch.h"
#include "chores/process/process_stages.h"

using namespace eng;
using namespace process_stage;

namespace {

constexpr unsigned kHeld = kServesMoved | kServesEnded;
using C = Chores_Process;

// By increasing stage. Chores 173 and 178 run their timing bars every frame while the finger is down, so their
// held stages serve only the end of the touch.
constexpr Stage_Route kRoutes[] = {
    {kWaitingP1, 1, kServesBegan, &C::Pick_Up_P1},
    {kHeldP1, 1, kHeld, nullptr, &C::Process_One_Move, &C::Release_P1},
    {kWaitingP2, 2, kServesBegan, &C::Pick_Up_P2},
    {kHeldP2, 2, kHeld, nullptr, &C::Process_Two_Move, &C::Release_P2},
    {kWaitingP3, 3, kServesBegan, &C::Pick_Up_P3},
    {kHeldP3, 3, kHeld, nullptr, &C::Process_Three_Move, &C::Release_P3},
    {kWaitingP4, 4, kServesBegan, &C::Pick_Up_P4},
    {kHeldP4, 4, kHeld, nullptr, &C::Process_Four_Move, &C::Release_P4},
    {kWaitingP5, 5, kServesBegan, &C::Pick_Up_P5},
    {kHeldP5, 5, kHeld, nullptr, &C::Process_Five_Move, &C::Release_P5},
    {kWaitingP6, 6, kServesBegan, &C::Pick_Up_P6},
    {kHeldP6, 6, kHeld, nullptr, &C::Process_Six_Move, &C::Release_P6},
    {kWaitingP7, 7, kServesBegan, &C::Pick_Up_P7},
    {kHeldP7, 7, kHeld, nullptr, &C::Process_Seven_Move, &C::Release_P7},
    {kWaitingP8, 8, kServesBegan, &C::Pick_Up_P8},
    {kHeldP8, 8, kHeld, nullptr, &C::Process_Eight_Move, &C::Release_P8},
    {kWaitingP9, 9, kServesBegan, &C::Pick_Up_P9},
    {kHeldP9, 9, kHeld, nullptr, &C::Process_Nine_Move, &C::Release_P9},
    {kWaitingP10, 10, kServesBegan, &C::Pick_Up_P10},
    {kHeldP10, 10, kHeld, nullptr, &C::Process_Ten_Move, &C::Release_P10},
    {kWaitingP105, 105, kServesBegan, &C::Pick_Up_P105},
    {kHeldP105, 105, kHeld, nullptr, &C::Process_10Five_Move, &C::Release_P105},
    {kWaitingP106, 106, kServesBegan, &C::Pick_Up_P106},
    {kHeldP106, 106, kHeld, nullptr, &C::Process_10Six_Move, &C::Release_P106},
    {kWaitingP107, 107, kServesBegan, &C::Pick_Up_P107},
    {kHeldP107, 107, kHeld, nullptr, &C::Process_10Seven_Move, &C::Release_P107},
    {kWaitingP108, 108, kServesBegan, &C::Pick_Up_P108},
    {kHeldP108, 108, kHeld, nullptr, &C::Process_10Eight_Move, &C::Release_P108},
    {kWaitingP109, 109, kServesBegan, &C::Pick_Up_P109},
    {kHeldP109, 109, kHeld, nullptr, &C::Process_10Nine_Move, &C::Release_P109},
    {kWaitingP110, 110, kServesBegan, &C::Pick_Up_P110},
    {kHeldP110, 110, kHeld, nullptr, &C::Knife_Move_P110, &C::Release_P110},
    {kKnifeLandedP110, 110, kServesBegan, &C::Cut_P110},
    {kWaitingP111, 111, kServesBegan, &C::Pick_Up_P111},
    {kHeldP111, 111, kHeld, nullptr, &C::Process_11One_Move, &C::Release_P111},
    {kWaitingP112, 112, kServesBegan, &C::Pick_Up_P112},
    {kHeldP112, 112, kHeld, nullptr, &C::Process_11Two_Move, &C::Release_P112},
    {kWaitingP113, 113, kServesBegan, &C::Pick_Up_P113},
    {kHeldP113, 113, kHeld, nullptr, &C::Process_11Three_Move, &C::Release_P113},
    {kWaitingP114, 114, kServesBegan, &C::Pick_Up_P114},
    {kHeldP114, 114, kHeld, nullptr, &C::Process_11Four_Move, &C::Release_P114},
    {kWaitingP115, 115, kServesBegan, &C::Pick_Up_P115},
    {kHeldP115, 115, kHeld, nullptr, &C::Process_11Five_Move, &C::Release_P115},
    {kWaitingP116, 116, kServesBegan, &C::Pick_Up_P116},
    {kHeldP116, 116, kHeld, nullptr, &C::Process_11Six_Move, &C::Release_P116},
    {kWaitingP117, 117, kServesBegan, &C::Pick_Up_P117},
    {kHeldP117, 117, kHeld, nullptr, &C::Process_11Seven_Move, &C::Release_P117},
    {kWaitingP118, 118, kServesBegan, &C::Pick_Up_P118},
    {kHeldP118, 118, kHeld, nullptr, &C::Process_11Eight_Move, &C::Release_P118},
    {kWaitingP119, 119, kServesBegan, &C::Pick_Up_P119},
    {kHeldP119, 119, kHeld, nullptr, &C::Process_11Nine_Move, &C::Release_P119},
    {kWaitingP120, 120, kServesBegan, &C::Pick_Up_P120},
    {kHeldP120, 120, kHeld, nullptr, &C::Process_12Zero_Move, &C::Release_P120},
    {kWaitingP121, 121, kServesBegan, &C::Door_Tap_P121},
    {kExtinguisherWaitingP121, 121, kServesBegan, &C::Pick_Up_P121},
    {kExtinguisherHeldP121, 121, kHeld, nullptr, &C::Process_12One_Move, &C::Release_P121},
    {kWaitingP168, 168, kServesBegan, &C::Pick_Up_P168},
    {kHeldP168, 168, kHeld, nullptr, &C::Process_16Eight_Move, &C::Release_P168},
    {kWaitingP169, 169, kServesBegan, &C::Pick_Up_P169},
    {kHeldP169, 169, kHeld, nullptr, &C::Hose_Move_P169, &C::Release_P169},
    {kStroke1WaitingP169, 169, kServesBegan, &C::Grip_P169},
    {kStroke1HeldP169, 169, kHeld, nullptr, &C::Stroke_Move_P169, &C::Stroke_Release_P169},
    {kStroke2WaitingP169, 169, kServesBegan, &C::Grip_P169},
    {kStroke2HeldP169, 169, kHeld, nullptr, &C::Stroke_Move_P169, &C::Stroke_Release_P169},
    {kStroke3WaitingP169, 169, kServesBegan, &C::Grip_P169},
    {kStroke3HeldP169, 169, kHeld, nullptr, &C::Stroke_Move_P169, &C::Stroke_Release_P169},
    {kStroke4WaitingP169, 169, kServesBegan, &C::Grip_P169},
    {kStroke4HeldP169, 169, kHeld, nullptr, &C::Stroke_Move_P169, &C::Stroke_Release_P169},
    {kWaitingP170, 170, kServesBegan, &C::Pick_Up_P170},
    {kHeldP170, 170, kHeld, nullptr, &C::Process_17Zero_Move, &C::Release_P170},
    {kWaitingP171, 171, kServesBegan, &C::Pick_Up_P171},
    {kHeldP171, 171, kHeld, nullptr, &C::Process_17One_Move, &C::Release_P171},
    {kWaitingP172, 172, kServesBegan, &C::Pick_Up_P172},
    {kHeldP172, 172, kHeld, nullptr, &C::Process_17Two_Move, &C::Release_P172},
    {kWaitingP173, 173, kServesBegan, &C::Press_P173},
    {kHeldP173, 173, kServesEnded, nullptr, nullptr, &C::Release_P173},
    {kStep1WaitingP174, 174, kServesBegan, &C::First_Tap_P174},
    {kStep2WaitingP174, 174, kServesBegan, &C::Second_Tap_P174},
    {kStep3WaitingP174, 174, kServesBegan, &C::Pick_Up_P174},
    {kStep3RunningP174, 174, kHeld, nullptr, &C::Carry_P174, &C::Release_P174},
    {kStep4WaitingP174, 174, kServesBegan, &C::Third_Tap_P174},
    {kStep5WaitingP174, 174, kServesBegan, &C::Last_Tap_P174},
    {kWaitingP175, 175, kServesBegan, &C::Pick_Up_P175},
    {kHeldP175, 175, kHeld, nullptr, &C::Carry_P175, &C::Release_P175},
    {kMixerWaitingP175, 175, kServesBegan, &C::Grip_P175},
    {kMixerHeldP175, 175, kHeld, nullptr, &C::Process_17Five_Move, &C::Release_Mixer_P175},
    {kWaitingP176, 176, kServesBegan, &C::Pick_Up_P176},
    {kHeldP176, 176, kHeld, nullptr, &C::Process_17Six_Move, &C::Release_P176},
    {kWaitingP177, 177, kServesBegan, &C::Pick_Up_P177},
    {kHeldP177, 177, kHeld, nullptr, &C::Process_17Seven_Move, &C::Release_P177},
    {kWaitingP178, 178, kServesBegan, &C::Press_P178},
    {kHeldP178, 178, kServesEnded, nullptr, nullptr, &C::Release_P178},
    {kWaitingP179, 179, kServesBegan, &C::Pick_Up_P179},
    {kHeldP179, 179, kHeld, nullptr, &C::Process_17Nine_Move, &C::Release_P179},
    {kWaitingP180, 180, kServesBegan, &C::Pick_Up_P180},
    {kHeldP180, 180, kHeld, nullptr, &C::Process_18Zero_Move, &C::Release_P180},
    {kWaitingP181, 181, kServesBegan, &C::Pick_Up_P181},
    {kHeldP181, 181, kHeld, nullptr, &C::Process_18One_Move, &C::Release_P181},
    {kWaitingP182, 182, kServesBegan, &C::Pick_Up_P182},
    {kHeldP182, 182, kHeld, nullptr, &C::Process_18Two_Move, &C::Release_P182},
    {kWaitingP183, 183, kServesBegan, &C::Pick_Up_P183},
    {kHeldP183, 183, kHeld, nullptr, &C::Process_18Three_Move, &C::Release_P183},
};

// The block a phase runs at the current stage, or null.
template <class Block>
Block blockFor(int stage, unsigned phase, Block Stage_Route::*block) {
  const Stage_Route* route = Stage_Route_Of(stage);
  return route && (route->serves & phase) ? route->*block : nullptr;
}

}  // namespace

std::span<const Stage_Route> Stage_Routes() { return kRoutes; }

const Stage_Route* Stage_Route_Of(int stage) {
  auto it = std::lower_bound(std::begin(kRoutes), std::end(kRoutes), stage,
                             [](const Stage_Route& r, int s) { return r.stage < s; });
  return it != std::end(kRoutes) && it->stage == stage ? &*it : nullptr;
}

bool Chores_Process::onTouchBegan(Touch* touch, Event*) {
  const Vec2 p = touch->location();
  // Every chore layer's point is written for every touch; only the open chore's is ever read.
  Touch_Pos_P1 = Chore_Layer_P1->convertToNodeSpace(p);
  Touch_Pos_P2 = Chore_Layer_P2->convertToNodeSpace(p);
  Touch_Pos_P9 = Chore_Layer_P9->convertToNodeSpace(p);
  Touch_Pos_P111 = Chore_Layer_P111->convertToNodeSpace(p);
  Touch_Pos_P113 = Chore_Layer_P113->convertToNodeSpace(p);
  Touch_Pos_P173 = Chore_Layer_P173->convertToNodeSpace(p);
  Touch_Pos_P174 = Chore_Layer_P174->convertToNodeSpace(p);
  Touch_Pos_P175 = Chore_Layer_P175->convertToNodeSpace(p);
  Touch_Pos_P178 = Chore_Layer_P178->convertToNodeSpace(p);
  Touch_Pos_P182 = Chore_Layer_P182->convertToNodeSpace(p);
  Touch_Pos = convertToNodeSpace(p);

  // The touch stays claimed either way, so its moves and end still reach the scene.
  if (Busy_Flag != 0) return true;
  if (auto block = blockFor(Stage, kServesBegan, &Stage_Route::began)) (this->*block)();
  return true;
}

void Chores_Process::onTouchMoved(Touch* touch, Event*) {
  Touch_Pos = convertToNodeSpace(touch->location());
  Cur_Touch_Pos = convertToNodeSpace(touch->location());
  Prev_Touch_Pos = convertToNodeSpace(touch->previousLocation());
  if (Busy_Flag != 1) return;
  if (auto block = blockFor(Stage, kServesMoved, &Stage_Route::moved)) (this->*block)();
}

void Chores_Process::onTouchEnded(Touch* touch, Event*) {
  Touch_Pos = convertToNodeSpace(touch->location());
  if (Busy_Flag != 1) return;
  if (auto block = blockFor(Stage, kServesEnded, &Stage_Route::ended)) (this->*block)();
}
