// The cake cutting chore 66 of the Morvask scene: the knife cuts the cake twice, top to bottom and then across.
// The blade tip must reach a cut's start point, the knife then runs along the cut line, and reaching the end point
// makes the cut and nudges the quarters apart. The knife's opacity says which cut is next; Cut_State_M66 is the
// progress within the cut.
#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/morvask/morvask_rows.h"
#include "chores/morvask/morvask_stages.h"
#include "engine/actions/actions.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace morvask_stage;

namespace {

using M = Chores_Morvask;

constexpr Chore_Row kCakeCutChores[] = {
    {.chore = 66, .waiting = kWaitingM66, .drag = kHeldM66, .tool = &M::Knife_M66, .home = {655, 82},
     .background = "cake_cutting_bg_Morvask.png", .arrival_hint = {{683, 126}, {398, 688}, 1.1f},
     .build = &M::Build_Chore_66, .arrive = &M::Arrive_66, .picked = &M::Pick_Up_66, .step = &M::chores_66_process,
     .released = &M::Release_66, .send_back = &M::Knife_Home_66, .rehint = &M::Rehint_66},
};

// The knife's opacity: the cut to make next.
constexpr uint8_t kFirstCut = 255, kSecondCut = 253, kBothCut = 252;
// The progress within a cut.
constexpr int kFree = 0, kAtStart = 1, kAlongLine = 2, kCutsDone = 100;

constexpr Vec2 kOffScreen{2000, 2000};
constexpr double kCutShare = 50;

// How each cut nudges the quarters (1 lower left, 2 upper left, 3 upper right, 4 lower right).
constexpr Vec2 kFirstNudge[] = {{-5, 0}, {-5, 0}, {5, 0}, {5, 0}};
constexpr Vec2 kSecondNudge[] = {{-5, -5}, {-5, 5}, {5, 5}, {5, -5}};

bool meets(const Sprite* a, const Sprite* b) { return a->boundingBox().intersectsRect(b->boundingBox()); }

}  // namespace

std::span<const Chore_Row> cakeCutChores() { return kCakeCutChores; }

void Chores_Morvask::Build_Chore_66(const Chore_Row&) {
  for (int k = 1; k <= 4; ++k)
    Cake_Pieces_M66[k] = hiddenSprite(this, kit::numbered("cut_cake_%d_Morvask.png", k), {406, 496});
  First_Cut_Line_M66 = hiddenSprite(this, "red_line_Morvask.png", {395, 511});
  Second_Cut_Line_M66 = hiddenSprite(this, "red_line_Morvask.png", {431, 499});
  Second_Cut_Line_M66->setRotation(-90);
  Knife_M66 = hiddenSprite(this, "knife_Morvask_Cake.png", {1655, 82}, 0, {0.5f, 0.2f});
}

void Chores_Morvask::Arrive_66(const Chore_Row&) {
  for (Sprite* probe : {Second_Tool_Probe, Third_Tool_Probe, Tool_Probe}) probe->setScale(1.5f);
  // The first cut runs from (389, 732) to (406, 281); the second from Fifth_Tool_Probe to Fourth_Tool_Probe.
  Second_Tool_Probe->setPosition(389, 732);
  Third_Tool_Probe->setPosition(406, 281);
  First_Cut_Line_M66->setVisible(true);
  for (int k = 1; k <= 4; ++k) Cake_Pieces_M66[k]->setVisible(true);
}

void Chores_Morvask::Pick_Up_66(const Chore_Row&) {
  if (Knife_M66->opacity() == kSecondCut) {
    Second_Cut_Line_M66->setVisible(true);
    Knife_M66->setRotation(-90);  // the blade points left
  } else {
    First_Cut_Line_M66->setVisible(true);
  }
}

void Chores_Morvask::chores_66_process(const Chore_Row& chore) {
  Sprite* knife = Knife_M66;
  // Each block reads the knife's opacity afresh: the move that ends the first cut runs the second block too.
  if (knife->opacity() == kFirstCut) {
    if (Cut_State_M66 == kFree) {
      knife->setPosition(Touch_Pos);
      Tool_Probe->setPosition(Touch_Pos + Vec2{0, 280});
    }
    if (meets(Tool_Probe, Second_Tool_Probe)) {
      Cut_State_M66 = kAtStart;
      First_Cut_Line_M66->setVisible(false);
    }
    if (Cut_State_M66 == kAtStart) {
      Cut_State_M66 = kAlongLine;
      knife->setPosition(393, 731);
    }
    if (Cut_State_M66 == kAlongLine) {
      knife->setPositionY(Touch_Pos.y);
      Tool_Probe->setPositionY(Touch_Pos.y + 280);
      if (knife->position().y >= 436) knife->setPositionY(435);
      if (knife->position().y <= 41) knife->setPositionY(45);
    }
    if (meets(Tool_Probe, Third_Tool_Probe)) {
      Cut_State_M66 = kFree;
      Stage = kBusy;
      for (int k = 1; k <= 4; ++k) Cake_Pieces_M66[k]->setPosition(Cake_Pieces_M66[k]->position() + kFirstNudge[k - 1]);
      kit::addProgress(Progress_Bar, Percent_Label, kCutShare);
      knife->setOpacity(kSecondCut);
      const int waiting = chore.waiting;
      kit::runToolMotion(knife, Sequence::create(MoveTo::create(0.5f, Tool_Home_Pos), FadeTo::create(0, kSecondCut),
                                                 kit::unlessComplete(Chore_Complete, [this, waiting] {
                                                   Stage = waiting;
                                                   Second_Cut_Line_M66->setVisible(true);
                                                   Second_Tool_Probe->setPosition(kOffScreen);
                                                   Third_Tool_Probe->setPosition(kOffScreen);
                                                 })));
    }
  }
  if (knife->opacity() == kSecondCut) {
    if (Cut_State_M66 == kFree) {
      knife->setPosition(Touch_Pos);
      Tool_Probe->setPosition(Touch_Pos + Vec2{-300, 0});
    }
    if (meets(Tool_Probe, Fifth_Tool_Probe)) {
      Cut_State_M66 = kAtStart;
      Second_Cut_Line_M66->setVisible(false);
    }
    if (Cut_State_M66 == kAtStart) {
      Cut_State_M66 = kAlongLine;
      knife->setPosition(431, 499);
    }
    if (Cut_State_M66 == kAlongLine) {
      knife->setPositionX(Touch_Pos.x);
      Tool_Probe->setPositionX(Touch_Pos.x - 300);
      if (knife->position().x >= 767) knife->setPositionX(766);
      if (knife->position().x <= 472) knife->setPositionX(475);
    }
    if (meets(Tool_Probe, Fourth_Tool_Probe)) {
      Cut_State_M66 = kCutsDone;
      Stage = kBusy;
      Chore_Complete = true;
      for (int k = 1; k <= 4; ++k)
        Cake_Pieces_M66[k]->setPosition(Cake_Pieces_M66[k]->position() + kSecondNudge[k - 1]);
      kit::addProgress(Progress_Bar, Percent_Label, kCutShare);
      Fifth_Tool_Probe->setPosition(kOffScreen);
      Fourth_Tool_Probe->setPosition(kOffScreen);
      knife->setOpacity(kBothCut);
      knife->runAction(Sequence::create(
          RotateTo::create(0.3f, 0), MoveTo::create(0.5f, Tool_Home_Pos), CallFunc::create([this] { Complete_Bar(); }),
          slideWithSound(kit::kSlide), CallFunc::create([this] { ViewCompleteParticle(0); })));
    }
  }
}

void Chores_Morvask::Release_66(const Chore_Row&) {
  // The next stroke has to reach the cut's start again.
  Cut_State_M66 = kFree;
}

void Chores_Morvask::Knife_Home_66(const Chore_Row& chore) {
  const int waiting = chore.waiting;
  kit::runToolMotion(Knife_M66,
                     Sequence::create(RotateTo::create(0.2f, 0), MoveTo::create(0.2f, Tool_Home_Pos),
                                      kit::unlessComplete(Chore_Complete, [this, waiting] { Stage = waiting; })));
}

void Chores_Morvask::Rehint_66(const Chore_Row&) {
  if (Knife_M66->opacity() == kFirstCut)
    Overlays.hand().OneWayMove({653, 96}, {392, 706}, 0, 0.3f, 1.0f, -1);
  else if (Knife_M66->opacity() == kSecondCut)
    Overlays.hand().OneWayMove({653, 96}, {200, 502}, 0, 0.3f, 1.0f, -1);
}
