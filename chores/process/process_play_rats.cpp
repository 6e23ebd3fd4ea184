// The play of the rat chore (182): a running rat is caught with a finger, carried to the box and lands as soon as
// it touches it; it then jumps in, spins to its own place and drops behind the box front. A rat let go outside
// the box runs back home and runs again. The last rat in the box ends the looping rat sound and the chore.
// Relies on process_play.cpp, the item helpers and RatRunAction (process_pulses.cpp).
#include "chores/process/chores_process.h"
#include "chores/process/process_drag.h"
#include "chores/process/process_play_kit.h"
#include "chores/kit/layout.h"
#include "chores/kit/opacity_states.h"
#include "chores/process/process_layouts.h"
#include "chores/process/process_stages.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "services/hand_indication.h"

using namespace eng;
using kit::Mark;
using kit::oneBased;
using kit::setMark;
using namespace process_stage;
using namespace process_play;

namespace {

constexpr int kRats = 5;
constexpr Vec2 kCarry{0, 80};         // the rat rides just above the finger
constexpr Vec2 kBoxTop{374, 247};     // where a landed rat jumps before it spins into its place
constexpr Vec2 kArrowOverBox{0, 50};  // the bouncing arrow stands this far above the box's hit area

using P = Chores_Process;

// A caught rat stops running where it is and rides above the finger, over the box front, until its picture
// meets the probe over the box.
constexpr kit::Drag_Row<P> kRatDrag{
    .items = [](const P& p) { return oneBased(p.Rats_P182); },
    .offset = kCarry,
    .to_finger = false,
    .home = [](const P&, int k) { return Rat_Home_P182[k]; },
    .reached = [](const P& p, int, const Sprite& rat) { return pictureMeetsProbe(p, rat); },
    .picked = [](P& p, int k) {
      hand().HideHand();
      Sprite* rat = p.Rats_P182[k];
      rat->stopAllActions();  // its run ends where it was caught
      setMark(rat, Mark::Taken);
      rat->setLocalZOrder(p.Box_Front_P182->localZOrder() + 1);
      if (p.Done_Count == 0) hand().Arrow1Indi(p.Tool_Probe->position() + kArrowOverBox, 0.0f, 1.0f, -1);
    }};

}  // namespace

void Chores_Process::Pick_Up_182(int) {
  kit::dragPick(*this, kRatDrag, pickFrame(*this, kHeldP182, Dragged_Index_P182, Touch_Pos_P182));
}

void Chores_Process::Process_18Two_Move(int) {
  const int k = kit::dragMove(*this, kRatDrag, moveFrame(*this, Dragged_Index_P182));
  if (k == 0) return;
  Sprite* rat = Rats_P182[k];
  landInBox(*this, rat,
            {.done = kDoneP182, .top = kBoxTop, .slot = Rat_Slot_P182[k], .sound = "rat.mp3",
             .behind = [this, rat] { rat->setLocalZOrder(Box_Front_P182->localZOrder() - 1); }, .items = kRats,
             .last = [this] { kit::Loop_Sounds::stop(Loop_Sound_Id_P182); }, .waiting = kWaitingP182});
}

void Chores_Process::Release_182(int) {
  const int k = Dragged_Index_P182;
  Sprite* rat = kit::inHand(*this, kRatDrag, k);
  if (!rat) return;
  hand().HideArrow1();
  // Home, not where it was caught; the new run draws fresh leg times.
  Send_Home(rat, kWaitingP182, [this, k] {
    RatRunAction(k);
    setMark(Rats_P182[k], Mark::Fresh);
    Rats_P182[k]->setLocalZOrder(0);
  });
}
