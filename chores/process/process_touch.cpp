// The touch routes of the Process chore scene: for every stage at which a touch can act, the chore's block for
// each phase, handed the chore number of its row. A family chore's rows come from its stage block and family;
// only the Own chores list stages and handlers here, and the Items chores their own steps (the moves). The kit's listener keeps the touch points, gates on Busy_Flag
// and looks the current Stage up once per touch event; a stage no row lists (every done value among them) makes
// touches do nothing. Chores 173 and 178 run their timing bars every frame while the finger is down, so their
// held stages serve only the end of the touch.
// Relies on the kit's touch routes, chores_process.h and process_stages.h.
#include "chores/process/process_touch.h"

#include <algorithm>
#include <array>
#include <span>

#include "chores/kit/touch_routes.h"
#include "chores/process/process_stages.h"

using namespace eng;
using namespace process_stage;

namespace {

using C = Chores_Process;

using Handler = void (C::*)(int chore);

// A family's handlers: the touch down at each of its chores' waiting stage, the move and the lift at its held
// stage (a timing bar has no move; an item chore's move is its own step).
struct Family_Hooks {
  Family family;
  Handler began, moved, ended;
};
constexpr Family_Hooks kFamilies[] = {
    {Family::Scratch, &C::Scratch_Pick_Up, &C::Scratch_Move, &C::Scratch_Release},
    {Family::Rub, &C::Rub_Pick_Up, &C::Rub_Move, &C::Rub_Release},
    {Family::Drops, &C::Drops_Pick_Up, &C::Drops_Move, &C::Drops_Release},
    {Family::Tools, &C::Tools_Pick_Up, &C::Tools_Move, &C::Tools_Release},
    {Family::Fixers, &C::Fixers_Pick_Up, &C::Fixers_Move, &C::Fixers_Release},
    {Family::Timing, &C::Timing_Press, nullptr, &C::Timing_Release},
    {Family::Items, &C::Items_Pick_Up, nullptr, &C::Items_Release},
    {Family::Candle_Leaf, &C::Candle_Leaf_Pick_Up, &C::Candle_Leaf_Move, &C::Candle_Leaf_Release},
};

// The Own chores' stages and handlers (and the Items chores' moves), each phase in stage order; the chore is the one whose block holds the stage.
struct Own_Route {
  int stage;
  Handler handler;
};

constexpr Own_Route kOwnBegan[] = {
    {kWaitingP108, &C::Pick_Up_108},
    {kWaitingP110, &C::Pick_Up_110},
    {kKnifeLandedP110, &C::Cut_110},
    {kWaitingP121, &C::Door_Tap_121},
    {kExtinguisherWaitingP121, &C::Drops_Pick_Up},
    {kWaitingP169, &C::Pick_Up_169},
    {kStroke1WaitingP169, &C::Stroke_Pick_Up_169},
    {kStroke2WaitingP169, &C::Stroke_Pick_Up_169},
    {kStroke3WaitingP169, &C::Stroke_Pick_Up_169},
    {kStroke4WaitingP169, &C::Stroke_Pick_Up_169},
    {kStep1WaitingP174, &C::First_Tap_174},
    {kStep2WaitingP174, &C::Second_Tap_174},
    {kStep3WaitingP174, &C::Pick_Up_174},
    {kStep4WaitingP174, &C::Third_Tap_174},
    {kStep5WaitingP174, &C::Last_Tap_174},
    {kWaitingP175, &C::Pick_Up_175},
    {kMixerWaitingP175, &C::Mixer_Pick_Up_175},
};

constexpr Own_Route kOwnMoved[] = {
    {kHeldP1, &C::Process_One_Move},
    {kHeldP2, &C::Process_Two_Move},
    {kHeldP9, &C::Process_Nine_Move},
    {kHeldP108, &C::Process_10Eight_Move},
    {kHeldP110, &C::Knife_Move_110},
    {kHeldP111, &C::Process_11One_Move},
    {kHeldP113, &C::Process_11Three_Move},
    {kExtinguisherHeldP121, &C::Drops_Move},
    {kHeldP169, &C::Hose_Move_169},
    {kStroke1HeldP169, &C::Stroke_Move_169},
    {kStroke2HeldP169, &C::Stroke_Move_169},
    {kStroke3HeldP169, &C::Stroke_Move_169},
    {kStroke4HeldP169, &C::Stroke_Move_169},
    {kStep3RunningP174, &C::Move_174},
    {kHeldP175, &C::Move_175},
    {kMixerHeldP175, &C::Process_17Five_Move},
    {kHeldP182, &C::Process_18Two_Move},
};

constexpr Own_Route kOwnEnded[] = {
    {kHeldP108, &C::Release_108},
    {kHeldP110, &C::Release_110},
    {kExtinguisherHeldP121, &C::Drops_Release},
    {kHeldP169, &C::Release_169},
    {kStroke1HeldP169, &C::Stroke_Release_169},
    {kStroke2HeldP169, &C::Stroke_Release_169},
    {kStroke3HeldP169, &C::Stroke_Release_169},
    {kStroke4HeldP169, &C::Stroke_Release_169},
    {kStep3RunningP174, &C::Release_174},
    {kHeldP175, &C::Release_175},
    {kMixerHeldP175, &C::Mixer_Release_175},
};

constexpr std::span<const Own_Route> ownRoutes(kit::Touch_Phase phase) {
  switch (phase) {
    case kit::Touch_Phase::Began: return kOwnBegan;
    case kit::Touch_Phase::Moved: return kOwnMoved;
    case kit::Touch_Phase::Ended: return kOwnEnded;
  }
  return {};
}

constexpr Handler familyHandler(Family family, kit::Touch_Phase phase) {
  for (const Family_Hooks& f : kFamilies) {
    if (f.family != family) continue;
    switch (phase) {
      case kit::Touch_Phase::Began: return f.began;
      case kit::Touch_Phase::Moved: return f.moved;
      case kit::Touch_Phase::Ended: return f.ended;
    }
  }
  return nullptr;
}

constexpr int familyStage(const Chore_Stages& row, kit::Touch_Phase phase) {
  return phase == kit::Touch_Phase::Began ? row.waiting : row.held;
}

constexpr std::size_t routeCount(kit::Touch_Phase phase) {
  std::size_t n = ownRoutes(phase).size();
  for (const Chore_Stages& row : kStageTable)
    if (row.family != Family::Own && familyHandler(row.family, phase)) ++n;
  return n;
}

// One phase's rows: the family chores' from their blocks, the Own chores' from their lists, sorted by stage.
template <kit::Touch_Phase Phase>
constexpr auto makeRoutes() {
  std::array<kit::Route<C>, routeCount(Phase)> rows{};
  std::size_t n = 0;
  for (const Chore_Stages& row : kStageTable)
    if (row.family != Family::Own)
      if (Handler h = familyHandler(row.family, Phase)) rows[n++] = {familyStage(row, Phase), row.chore, h};
  for (const Own_Route& own : ownRoutes(Phase)) rows[n++] = {own.stage, choreOfStage(own.stage), own.handler};
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.stage < b.stage; });
  return rows;
}

// Each stage serves one handler, of a chore whose block holds it.
template <std::size_t N>
constexpr bool wellFormed(const std::array<kit::Route<C>, N>& rows) {
  for (std::size_t i = 0; i < N; ++i) {
    if (rows[i].chore == kNone || rows[i].handler == nullptr) return false;
    if (i > 0 && rows[i - 1].stage >= rows[i].stage) return false;
  }
  return true;
}

constexpr auto kBegan = makeRoutes<kit::Touch_Phase::Began>();
constexpr auto kMoved = makeRoutes<kit::Touch_Phase::Moved>();
constexpr auto kEnded = makeRoutes<kit::Touch_Phase::Ended>();
static_assert(wellFormed(kBegan) && wellFormed(kMoved) && wellFormed(kEnded));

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
