// The touch dispatch of the Zestrel scene: every touch point converted into the layer's space, the busy guard on
// touch-down only, and the open process's route rows, chosen by its Stage entry. Only the open process's entry
// ever leaves 1000, so no other process's block can act. Then the steps the processes' blocks share: the
// pick-up, the flight home of a tool or an item let go, and the drop probe.
#include <iterator>
#include <span>

#include "chores/kit/rows.h"
#include "chores/kit/sounds.h"
#include "chores/kit/touch_routes.h"
#include "chores/kit/tool_travel.h"
#include "chores/zestrel/zestrel.h"
#include "chores/zestrel/zestrel_stages.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace zestrel_stage;

namespace {

using Z = Zestrel;
using Rows = std::span<const kit::Route<Z>>;

// Both flights home, a tool's and an item's, play this one sound.
constexpr const char* kHomeSound = "general_tools_back_to_place.mp3";
constexpr int kItemRestZ = 1;

// In each row the first value is the stage that must match. The zero is the chore number, left
// open because the process's row in kTouches already settles it.
constexpr kit::Route<Z> kDogBegan[] = {{kWaitingP47, 0, &Z::Dog_Pick_Up}};
constexpr kit::Route<Z> kDogMoved[] = {{kHeldP47, 0, &Z::Dog_Move}};
constexpr kit::Route<Z> kDogEnded[] = {{kHeldP47, 0, &Z::Dog_Release}};

// One set of handlers serves both legs: stages 0 and 3 pick up, 1 and 4 move and release. Washing
// (2) and boxing (5) have no row, so a touch in those stages does nothing.
constexpr kit::Route<Z> kAccessoryBegan[] = {{kDirtyWaitingP49, 0, &Z::Accessory_Pick_Up},
                                             {kCleanWaitingP49, 0, &Z::Accessory_Pick_Up}};
constexpr kit::Route<Z> kAccessoryMoved[] = {{kDirtyHeldP49, 0, &Z::Accessory_Move},
                                             {kCleanHeldP49, 0, &Z::Accessory_Move}};
constexpr kit::Route<Z> kAccessoryEnded[] = {{kDirtyHeldP49, 0, &Z::Accessory_Release},
                                             {kCleanHeldP49, 0, &Z::Accessory_Release}};
// A row added out of stage order stops the build here.
static_assert(kit::sortedByStage(kAccessoryBegan) && kit::sortedByStage(kAccessoryMoved) &&
              kit::sortedByStage(kAccessoryEnded));

// The downward and upward swipes share their handlers, at stages 0 and 4 for the pick-up and 1 and
// 5 for the drag.
constexpr kit::Route<Z> kLensBegan[] = {{kDownWaitingP51, 0, &Z::Lens_Pick_Up}, {kUpWaitingP51, 0, &Z::Lens_Pick_Up}};
constexpr kit::Route<Z> kLensMoved[] = {{kDownHeldP51, 0, &Z::Lens_Move}, {kUpHeldP51, 0, &Z::Lens_Move}};
constexpr kit::Route<Z> kLensEnded[] = {{kDownHeldP51, 0, &Z::Lens_Release}, {kUpHeldP51, 0, &Z::Lens_Release}};

constexpr kit::Route<Z> kGiftBegan[] = {{kWaitingP53, 0, &Z::Gift_Pick_Up}};
constexpr kit::Route<Z> kGiftMoved[] = {{kHeldP53, 0, &Z::Gift_Move}};
constexpr kit::Route<Z> kGiftEnded[] = {{kHeldP53, 0, &Z::Gift_Release}};

// The glue's pick-up and the four taps enter through one handler at stages 0, 3, 5, 7 and 9. The
// fold stages between them have no row, so tapping during a fold cannot start the next one.
constexpr kit::Route<Z> kLetterBegan[] = {
    {kWaitingP55, 0, &Z::Letter_Pick_Up},     {kTap1WaitingP55, 0, &Z::Letter_Pick_Up},
    {kTap2WaitingP55, 0, &Z::Letter_Pick_Up}, {kTap3WaitingP55, 0, &Z::Letter_Pick_Up},
    {kTap4WaitingP55, 0, &Z::Letter_Pick_Up}};
static_assert(kit::sortedByStage(kLetterBegan));
// Only the glue tube is dragged. The taps act on touch-down alone and need no move or release row.
constexpr kit::Route<Z> kLetterMoved[] = {{kGlueHeldP55, 0, &Z::Letter_Move}};
constexpr kit::Route<Z> kLetterEnded[] = {{kGlueHeldP55, 0, &Z::Letter_Release}};

// Processes 3, 5, 7 and 9 all use these tables; the handler learns which one is open from the k it
// is passed.
constexpr kit::Route<Z> kScratchBegan[] = {{kScratchWaiting, 0, &Z::Scratch_Pick_Up}};
constexpr kit::Route<Z> kScratchMoved[] = {{kScratchHeld, 0, &Z::Scratch_Move}};
constexpr kit::Route<Z> kScratchEnded[] = {{kScratchHeld, 0, &Z::Scratch_Release}};

constexpr kit::Route<Z> kSockBegan[] = {{kWaitingP46, 0, &Z::Sock_Pick_Up}};
constexpr kit::Route<Z> kSockMoved[] = {{kHeldP46, 0, &Z::Sock_Move}};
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

// Runs before the handlers, since Hold_Tool and Probe_At_Touch read Touch_Pos. The current and
// previous points change on moves only, so at touch-down they still hold the last drag's pair.
void Zestrel::Record_Touch(kit::Touch_Phase phase, Touch* touch) {
  // The layer may be squashed by the banner: every point is taken in its own space.
  Touch_Pos = convertToNodeSpace(touch->location());
  if (phase == kit::Touch_Phase::Moved) {
    Cur_Touch_Pos = Touch_Pos;
    Prev_Touch_Pos = convertToNodeSpace(touch->previousLocation());
  }
}

// Moves and releases pass while busy because Hold raises the flag itself: guarding them too would
// cut off the drag it has just begun. Route_Touch does not ask this, so its caller has to.
bool Zestrel::Touch_Open(kit::Touch_Phase phase) const {
  return phase != kit::Touch_Phase::Began || Busy_Flag == 0;
}

// Touching down in process 4 at stage 3, for example, picks the second row of kAccessoryBegan and
// calls Accessory_Pick_Up(4). A process without a row in kTouches, or a stage without a route,
// ignores the touch.
void Zestrel::Route_Touch(kit::Touch_Phase phase) {
  const Process_Touches* p = kit::rowOf(kTouches, Process, &Process_Touches::k);
  if (!p) return;
  const Rows rows = phase == kit::Touch_Phase::Began   ? p->began
                    : phase == kit::Touch_Phase::Moved ? p->moved
                                                       : p->ended;
  const kit::Route<Z>* row = kit::routeOf<Z>(rows, stageOf(p->k));
  if (row && row->handler) (this->*(row->handler))(p->k);
  // Stands outside the row test, so All_Pairs still runs on a move at stage 2, where the socks
  // have no move row. It sees whatever stage the move handler has just left.
  if (phase == kit::Touch_Phase::Moved && p->every_move) (this->*(p->every_move))(p->k);
}

// Moving the stage to held is what lets the Moved and Ended rows match from the next event on.
void Zestrel::Hold(int k, int held) {
  hand().HideHand();
  kit::playOnce("button_touch.mp3");
  Busy_Flag = 1;
  setStage(k, held);
}

// On a miss it returns false with nothing changed, so the caller may try another tool. The homes
// are noted before any drag moves the nodes, because the flights back aim at them.
bool Zestrel::Hold_Tool(int k, const Node* tool, int held, const Node* rider) {
  if (!tool->boundingBox().containsPoint(Touch_Pos)) return false;
  Tool_Home_Pos = tool->position();
  if (rider) Second_Tool_Home_Pos = rider->position();
  Hold(k, held);
  return true;
}

// The stage returns to waiting at once, while the tool is still in the air. The 0.6 is slightly
// more than the flight's 0.5 seconds, so change the two together.
void Zestrel::Send_Tool_Home(int k, Node* tool, int waiting, std::function<void()> rearm) {
  if (!rearm) rearm = [this, k] { OneWayHand(k); };
  kit::sendHome(tool, {.home = Tool_Home_Pos, .seconds = 0.5f, .ease = kit::Ease::Back_In_Out, .sound = kHomeSound},
                Chore_Complete, std::move(rearm));
  Request_Touch_Manage(0.6f);
  setStage(k, waiting);
}

// Unlike Send_Tool_Home this leaves the stage and the touch request alone; the caller sees to
// both, if need be in `then`.
void Zestrel::Send_Item_Home(Sprite* item, float seconds, uint8_t free, std::function<void()> then) {
  kit::runToolMotion(item, Sequence::create(
      Spawn::create({kit::eased(MoveTo::create(seconds, Tool_Home_Pos), kit::Ease::Back_In_Out),
                     kit::soundStep(kHomeSound)}),
      CallFunc::create([item, free, then = std::move(then)] {
        // Done on landing, so the item keeps its dragged depth and opacity during the flight;
        // `then` comes last and finds it restored.
        item->setLocalZOrder(kItemRestZ);
        item->setOpacity(free);
        if (then) then();
      })));
}

void Zestrel::Probe_At_Touch() {
  Tool_Probe->setPosition(Touch_Pos);
  Tool_Probe->setScale(2);
}

// Call Probe_At_Touch first, or the test uses the place the probe was last put. The boxes are
// compared as they stand, so both probes must share one parent space.
bool Zestrel::Probe_Meets(int target) const {
  return Tool_Probe->boundingBox().intersectsRect(Target_Probes[target]->boundingBox());
}
