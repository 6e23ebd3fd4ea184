// The touch routes of the Process chore scene: for every stage at which a touch can act, the chore's block for
// each phase, handed the chore number of its row. The kit's listener keeps the touch points, gates on Busy_Flag
// and looks the current Stage up once per touch event; a stage no row lists (every done value among them) makes
// touches do nothing. Chores 173 and 178 run their timing bars every frame while the finger is down, so their
// held stages serve only the end of the touch.
// Relies on the kit's touch routes, chores_process.h and process_stages.h.
#include "chores/process/process_touch.h"

#include "chores/kit/touch_routes.h"
#include "chores/process/process_stages.h"

using namespace eng;
using namespace process_stage;

namespace {

using C = Chores_Process;

constexpr kit::Route<C> kBegan[] = {
    {kWaitingP1, 1, &C::Pick_Up_P1},
    {kWaitingP2, 2, &C::Pick_Up_P2},
    {kWaitingP3, 3, &C::Scratch_Pick_Up},
    {kWaitingP4, 4, &C::Drops_Pick_Up},
    {kWaitingP5, 5, &C::Rub_Pick_Up},
    {kWaitingP6, 6, &C::Scratch_Pick_Up},
    {kWaitingP7, 7, &C::Tools_Pick_Up},
    {kWaitingP8, 8, &C::Tools_Pick_Up},
    {kWaitingP9, 9, &C::Pick_Up_P9},
    {kWaitingP10, 10, &C::Scratch_Pick_Up},
    {kWaitingP105, 105, &C::Rub_Pick_Up},
    {kWaitingP106, 106, &C::Rub_Pick_Up},
    {kWaitingP107, 107, &C::Rub_Pick_Up},
    {kWaitingP108, 108, &C::Pick_Up_P108},
    {kWaitingP109, 109, &C::Rub_Pick_Up},
    {kWaitingP110, 110, &C::Pick_Up_P110},
    {kKnifeLandedP110, 110, &C::Cut_P110},
    {kWaitingP111, 111, &C::Pick_Up_P111},
    {kWaitingP112, 112, &C::Rub_Pick_Up},
    {kWaitingP113, 113, &C::Pick_Up_P113},
    {kWaitingP114, 114, &C::Rub_Pick_Up},
    {kWaitingP115, 115, &C::Scratch_Pick_Up},
    {kWaitingP116, 116, &C::Pick_Up_P116},
    {kWaitingP117, 117, &C::Pick_Up_P117},
    {kWaitingP118, 118, &C::Rub_Pick_Up},
    {kWaitingP119, 119, &C::Rub_Pick_Up},
    {kWaitingP120, 120, &C::Drops_Pick_Up},
    {kWaitingP121, 121, &C::Door_Tap_P121},
    {kExtinguisherWaitingP121, 121, &C::Drops_Pick_Up},
    {kWaitingP168, 168, &C::Scratch_Pick_Up},
    {kWaitingP169, 169, &C::Pick_Up_P169},
    {kStroke1WaitingP169, 169, &C::Grip_P169},
    {kStroke2WaitingP169, 169, &C::Grip_P169},
    {kStroke3WaitingP169, 169, &C::Grip_P169},
    {kStroke4WaitingP169, 169, &C::Grip_P169},
    {kWaitingP170, 170, &C::Scratch_Pick_Up},
    {kWaitingP171, 171, &C::Drops_Pick_Up},
    {kWaitingP172, 172, &C::Fixers_Pick_Up},
    {kWaitingP173, 173, &C::Timing_Press},
    {kStep1WaitingP174, 174, &C::First_Tap_P174},
    {kStep2WaitingP174, 174, &C::Second_Tap_P174},
    {kStep3WaitingP174, 174, &C::Pick_Up_P174},
    {kStep4WaitingP174, 174, &C::Third_Tap_P174},
    {kStep5WaitingP174, 174, &C::Last_Tap_P174},
    {kWaitingP175, 175, &C::Pick_Up_P175},
    {kMixerWaitingP175, 175, &C::Grip_P175},
    {kWaitingP176, 176, &C::Rub_Pick_Up},
    {kWaitingP177, 177, &C::Scratch_Pick_Up},
    {kWaitingP178, 178, &C::Timing_Press},
    {kWaitingP179, 179, &C::Fixers_Pick_Up},
    {kWaitingP180, 180, &C::Scratch_Pick_Up},
    {kWaitingP181, 181, &C::Rub_Pick_Up},
    {kWaitingP182, 182, &C::Pick_Up_P182},
    {kWaitingP183, 183, &C::Drops_Pick_Up},
};
static_assert(kit::sortedByStage(kBegan));

constexpr kit::Route<C> kMoved[] = {
    {kHeldP1, 1, &C::Process_One_Move},
    {kHeldP2, 2, &C::Process_Two_Move},
    {kHeldP3, 3, &C::Scratch_Move},
    {kHeldP4, 4, &C::Drops_Move},
    {kHeldP5, 5, &C::Rub_Move},
    {kHeldP6, 6, &C::Scratch_Move},
    {kHeldP7, 7, &C::Tools_Move},
    {kHeldP8, 8, &C::Tools_Move},
    {kHeldP9, 9, &C::Process_Nine_Move},
    {kHeldP10, 10, &C::Scratch_Move},
    {kHeldP105, 105, &C::Rub_Move},
    {kHeldP106, 106, &C::Rub_Move},
    {kHeldP107, 107, &C::Rub_Move},
    {kHeldP108, 108, &C::Process_10Eight_Move},
    {kHeldP109, 109, &C::Rub_Move},
    {kHeldP110, 110, &C::Knife_Move_P110},
    {kHeldP111, 111, &C::Process_11One_Move},
    {kHeldP112, 112, &C::Rub_Move},
    {kHeldP113, 113, &C::Process_11Three_Move},
    {kHeldP114, 114, &C::Rub_Move},
    {kHeldP115, 115, &C::Scratch_Move},
    {kHeldP116, 116, &C::Candle_Leaf_Move},
    {kHeldP117, 117, &C::Candle_Leaf_Move},
    {kHeldP118, 118, &C::Rub_Move},
    {kHeldP119, 119, &C::Rub_Move},
    {kHeldP120, 120, &C::Drops_Move},
    {kExtinguisherHeldP121, 121, &C::Drops_Move},
    {kHeldP168, 168, &C::Scratch_Move},
    {kHeldP169, 169, &C::Hose_Move_P169},
    {kStroke1HeldP169, 169, &C::Stroke_Move_P169},
    {kStroke2HeldP169, 169, &C::Stroke_Move_P169},
    {kStroke3HeldP169, 169, &C::Stroke_Move_P169},
    {kStroke4HeldP169, 169, &C::Stroke_Move_P169},
    {kHeldP170, 170, &C::Scratch_Move},
    {kHeldP171, 171, &C::Drops_Move},
    {kHeldP172, 172, &C::Fixers_Move},
    {kStep3RunningP174, 174, &C::Carry_P174},
    {kHeldP175, 175, &C::Carry_P175},
    {kMixerHeldP175, 175, &C::Process_17Five_Move},
    {kHeldP176, 176, &C::Rub_Move},
    {kHeldP177, 177, &C::Scratch_Move},
    {kHeldP179, 179, &C::Fixers_Move},
    {kHeldP180, 180, &C::Scratch_Move},
    {kHeldP181, 181, &C::Rub_Move},
    {kHeldP182, 182, &C::Process_18Two_Move},
    {kHeldP183, 183, &C::Drops_Move},
};
static_assert(kit::sortedByStage(kMoved));

constexpr kit::Route<C> kEnded[] = {
    {kHeldP1, 1, &C::Release_P1},
    {kHeldP2, 2, &C::Release_P2},
    {kHeldP3, 3, &C::Scratch_Release},
    {kHeldP4, 4, &C::Drops_Release},
    {kHeldP5, 5, &C::Rub_Release},
    {kHeldP6, 6, &C::Scratch_Release},
    {kHeldP7, 7, &C::Tools_Release},
    {kHeldP8, 8, &C::Tools_Release},
    {kHeldP9, 9, &C::Release_P9},
    {kHeldP10, 10, &C::Scratch_Release},
    {kHeldP105, 105, &C::Rub_Release},
    {kHeldP106, 106, &C::Rub_Release},
    {kHeldP107, 107, &C::Rub_Release},
    {kHeldP108, 108, &C::Release_P108},
    {kHeldP109, 109, &C::Rub_Release},
    {kHeldP110, 110, &C::Release_P110},
    {kHeldP111, 111, &C::Release_P111},
    {kHeldP112, 112, &C::Rub_Release},
    {kHeldP113, 113, &C::Release_P113},
    {kHeldP114, 114, &C::Rub_Release},
    {kHeldP115, 115, &C::Scratch_Release},
    {kHeldP116, 116, &C::Release_P116},
    {kHeldP117, 117, &C::Release_P117},
    {kHeldP118, 118, &C::Rub_Release},
    {kHeldP119, 119, &C::Rub_Release},
    {kHeldP120, 120, &C::Drops_Release},
    {kExtinguisherHeldP121, 121, &C::Drops_Release},
    {kHeldP168, 168, &C::Scratch_Release},
    {kHeldP169, 169, &C::Release_P169},
    {kStroke1HeldP169, 169, &C::Stroke_Release_P169},
    {kStroke2HeldP169, 169, &C::Stroke_Release_P169},
    {kStroke3HeldP169, 169, &C::Stroke_Release_P169},
    {kStroke4HeldP169, 169, &C::Stroke_Release_P169},
    {kHeldP170, 170, &C::Scratch_Release},
    {kHeldP171, 171, &C::Drops_Release},
    {kHeldP172, 172, &C::Fixers_Release},
    {kHeldP173, 173, &C::Timing_Release},
    {kStep3RunningP174, 174, &C::Release_P174},
    {kHeldP175, 175, &C::Release_P175},
    {kMixerHeldP175, 175, &C::Release_Mixer_P175},
    {kHeldP176, 176, &C::Rub_Release},
    {kHeldP177, 177, &C::Scratch_Release},
    {kHeldP178, 178, &C::Timing_Release},
    {kHeldP179, 179, &C::Fixers_Release},
    {kHeldP180, 180, &C::Scratch_Release},
    {kHeldP181, 181, &C::Rub_Release},
    {kHeldP182, 182, &C::Release_P182},
    {kHeldP183, 183, &C::Drops_Release},
};
static_assert(kit::sortedByStage(kEnded));

}  // namespace

std::span<const kit::Route<Chores_Process>> Touch_Routes(kit::Touch_Phase phase) {
  switch (phase) {
    case kit::Touch_Phase::Began: return kBegan;
    case kit::Touch_Phase::Moved: return kMoved;
    case kit::Touch_Phase::Ended: return kEnded;
  }
  return {};
}

void Chores_Process::Record_Touch(kit::Touch_Phase phase, Touch* touch) {
  const Vec2 p = touch->location();
  Touch_Pos = convertToNodeSpace(p);
  if (phase == kit::Touch_Phase::Moved) {
    Cur_Touch_Pos = Touch_Pos;
    Prev_Touch_Pos = convertToNodeSpace(touch->previousLocation());
  }
  if (phase != kit::Touch_Phase::Began) return;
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
}

// A new touch acts only while nothing is busy; a move or a lift only while something is held.
bool Chores_Process::Touch_Open(kit::Touch_Phase phase) const {
  return phase == kit::Touch_Phase::Began ? Busy_Flag == 0 : Busy_Flag == 1;
}

void Chores_Process::Route_Touch(kit::Touch_Phase phase) { kit::route(*this, Touch_Routes(phase), Stage); }
