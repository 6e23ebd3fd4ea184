// The Morvask scene's drag family: the pick-up, move and flight home its drag rows share, and the landing and its
// end that every chore whose piece reaches a place plays the same way (drops, packing, plugging, hanging, fruit,
// and the tools that take over at their mark).
#include <vector>

#include "chores/kit/drag_row.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sounds.h"
#include "chores/morvask/morvask_rows.h"
#include "engine/actions/actions.h"
#include "services/hand_indication.h"

using namespace eng;

kit::Drag_Frame Chores_Morvask::Drag_Of(const Chore_Row& row, int& held) {
  // The rows live in constant tables, so the reference outlives the frame.
  return {.touch = Touch_Pos, .held = held, .home = Tool_Home_Pos, .taken = [this, &row](int) {
            Stage = row.drag;
            kit::playOnce("touch_.mp3");
            Overlays.hand().HideHand();
            if (row.shows_panel) Progress_Back->setVisible(true);
          }};
}

void Chores_Morvask::Drag_Pick_Up(const Chore_Row& row) {
  kit::dragPick(*this, *row.items, Drag_Of(row, this->*row.in_hand));
}

int Chores_Morvask::Drag_Move(const Chore_Row& row) {
  return kit::dragMove(*this, *row.items, Drag_Of(row, this->*row.in_hand));
}

void Chores_Morvask::Drag_Release(const Chore_Row& row) {
  const int waiting = row.waiting;
  kit::dragRelease(*this, *row.items, Drag_Of(row, this->*row.in_hand), Chore_Complete,
                   [this, waiting] { Stage = waiting; });
}

int Chores_Morvask::Land(Node* piece, Vec2 at, double share, bool hop) {
  Stage = kBusy;
  ++Done_Count;
  if (share != 0) kit::addProgress(Progress_Bar, Percent_Label, share);
  kit::playOnce("bubble_pop.mp3");
  piece->setPosition(at);
  if (hop) kit::playOnce("jumping.mp3");
  return Done_Count;
}

void Chores_Morvask::Finish_After(float bar_after, float end_after) {
  Chore_Complete = true;
  std::vector<Action*> steps{DelayTime::create(bar_after), CallFunc::create([this, end_after] {
                               Complete_Bar();
                               if (end_after == 0) ViewCompleteParticle(0);
                             })};
  if (end_after > 0) {
    steps.push_back(DelayTime::create(end_after));
    steps.push_back(CallFunc::create([this] { ViewCompleteParticle(0); }));
  }
  runAction(Sequence::create(steps));
}

void Chores_Morvask::Rearm_After(const Chore_Row& row, float seconds, std::function<void()> also) {
  const int waiting = row.waiting;
  runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([this, waiting, also = std::move(also)] {
                               if (also) also();
                               Stage = waiting;
                             })));
}

Action* slideWithSound(Vec2 by) {
  return Spawn::create(kit::soundStep("MacroTool_Come.mp3"), EaseBackInOut::create(MoveBy::create(1.0f, by)));
}
