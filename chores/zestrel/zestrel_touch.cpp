// The touch dispatch of the Zestrel scene: every touch point converted into the layer's space, the busy guard on
// touch-down only, and the open process's route rows, chosen by its Stage entry. Only the open process's entry
// ever leaves 1000, so no other process's block can act.
#include <iterator>
#include <span>

#include "chores/kit/touch_routes.h"
#include "chores/zestrel/zestrel.h"
#include "chores/zestrel/zestrel_stages.h"

using namespace eng;
using namespace zestrel_stage;

namespace {

using Z = Zestrel;
using Rows = std::span<const kit::Route<Z>>;

constexpr kit::Route<Z> kDogBegan[] = {{kWaitingP47, 0, &Z::Dog_Pick_Up}};
constexpr kit::Route<Z> kDogMoved[] = {{kHeldP47, 0, &Z::Dog_Move}};
constexpr kit::Route<Z> kDogEnded[] = {{kHeldP47, 0, &Z::Dog_Release}};

constexpr kit::Route<Z> kAccessoryBegan[] = {{kDirtyWaitingP49, 0, &Z::Accessory_Pick_Dirty}, {kCleanWaitingP49, 0, &Z::Accessory_Pick_Clean}};
constexpr kit::Route<Z> kAccessoryMoved[] = {{kDirtyHeldP49, 0, &Z::Accessory_To_Bowl}, {kCleanHeldP49, 0, &Z::Accessory_To_Box}};
constexpr kit::Route<Z> kAccessoryEnded[] = {{kDirtyHeldP49, 0, &Z::Accessory_Release_Dirty}, {kCleanHeldP49, 0, &Z::Accessory_Release_Clean}};
static_assert(kit::sortedByStage(kAccessoryBegan) && kit::sortedByStage(kAccessoryMoved) &&
              kit::sortedByStage(kAccessoryEnded));

constexpr kit::Route<Z> kLensBegan[] = {{kDownWaitingP51, 0, &Z::Lens_Grab}, {kUpWaitingP51, 0, &Z::Lens_Grab}};
constexpr kit::Route<Z> kLensMoved[] = {{kDownHeldP51, 0, &Z::Lens_Swipe}, {kUpHeldP51, 0, &Z::Lens_Swipe}};
constexpr kit::Route<Z> kLensEnded[] = {{kDownHeldP51, 0, &Z::Lens_Release}, {kUpHeldP51, 0, &Z::Lens_Release}};

constexpr kit::Route<Z> kGiftBegan[] = {{kWaitingP53, 0, &Z::Gift_Pick_Up}};
constexpr kit::Route<Z> kGiftMoved[] = {{kHeldP53, 0, &Z::Gift_Drag}};
constexpr kit::Route<Z> kGiftEnded[] = {{kHeldP53, 0, &Z::Gift_Release}};

constexpr kit::Route<Z> kLetterBegan[] = {
    {kWaitingP55, 0, &Z::Letter_Touch},     {kTap1WaitingP55, 0, &Z::Letter_Touch},
    {kTap2WaitingP55, 0, &Z::Letter_Touch}, {kTap3WaitingP55, 0, &Z::Letter_Touch},
    {kTap4WaitingP55, 0, &Z::Letter_Touch}};
static_assert(kit::sortedByStage(kLetterBegan));
constexpr kit::Route<Z> kLetterMoved[] = {{kGlueHeldP55, 0, &Z::Glue_Drag}};
constexpr kit::Route<Z> kLetterEnded[] = {{kGlueHeldP55, 0, &Z::Glue_Release}};

constexpr kit::Route<Z> kScratchBegan[] = {{kScratchWaiting, 0, &Z::Scratch_Pick_Up}};
constexpr kit::Route<Z> kScratchMoved[] = {{kScratchHeld, 0, &Z::Scratch_Move}};
constexpr kit::Route<Z> kScratchEnded[] = {{kScratchHeld, 0, &Z::Scratch_Release}};

constexpr kit::Route<Z> kSockBegan[] = {{kWaitingP46, 0, &Z::Sock_Pick}};
constexpr kit::Route<Z> kSockMoved[] = {{kHeldP46, 0, &Z::Sock_Drag}};
constexpr kit::Route<Z> kSockEnded[] = {{kHeldP46, 0, &Z::Sock_Release}};

// The blocks of each process by phase; the route's chore number is taken from the row's process. A process may
// also test something on every move, whatever its stage, after its move block.
struct Process_Touches {
  int k;
  Rows began, moved, ended;
  void (Z::*every_move)(int k) = nullptr;
};
constexpr Process_Touches kTouches[] = {
    {1, kSockBegan, kSockMoved, kSockEnded, &Z::All_Pairs},
    {2, kDogBegan, kDogMoved, kDogEnded, nullptr},
    {3, kScratchBegan, kScratchMoved, kScratchEnded, nullptr},
    {4, kAccessoryBegan, kAccessoryMoved, kAccessoryEnded, &Z::Accessories_End},
    {5, kScratchBegan, kScratchMoved, kScratchEnded, nullptr},
    {6, kLensBegan, kLensMoved, kLensEnded, nullptr},
    {7, kScratchBegan, kScratchMoved, kScratchEnded, nullptr},
    {8, kGiftBegan, kGiftMoved, kGiftEnded, nullptr},
    {9, kScratchBegan, kScratchMoved, kScratchEnded, nullptr},
    {10, kLetterBegan, kLetterMoved, kLetterEnded, nullptr},
};

}  // namespace

void Zestrel::Record_Touch(kit::Touch_Phase phase, Touch* touch) {
  // The layer may be squashed by the banner: every point is taken in its own space.
  Touch_Pos = convertToNodeSpace(touch->location());
  if (phase == kit::Touch_Phase::Moved) {
    Cur_Touch_Pos = Touch_Pos;
    Prev_Touch_Pos = convertToNodeSpace(touch->previousLocation());
  }
}

bool Zestrel::Touch_Open(kit::Touch_Phase phase) const {
  return phase != kit::Touch_Phase::Began || Busy_Flag == 0;
}

void Zestrel::Route_Touch(kit::Touch_Phase phase) {
  for (const Process_Touches& p : kTouches) {
    if (p.k != Process) continue;
    const Rows rows = phase == kit::Touch_Phase::Began ? p.began : phase == kit::Touch_Phase::Moved ? p.moved : p.ended;
    const kit::Route<Z>* row = kit::routeOf<Z>(rows, stageOf(p.k));
    if (row && row->handler) (this->*(row->handler))(p.k);
    if (phase == kit::Touch_Phase::Moved && p.every_move) (this->*(p.every_move))(p.k);
  }
}
