// Sock pairing (process 1): the child drags the basket whose sock matches the one on the left leg onto the legs.
// A match jumps onto the right leg and is pulled on, the legs go up with the pair and come back wearing the next
// left sock; a wrong basket goes back. Ten pairs end the process. The socks keep their state in their opacities:
// a basket Fresh to pick, Taken in hand, Placed once paired; a right-leg sock Taken while it is the wanted one.
// Relies on the kit's carry pick, opacity states and sounds, and the frame's busy one-shot.
#include <iterator>

#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/opacity_states.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/zestrel/zestrel.h"
#include "chores/zestrel/zestrel_stages.h"
#include "engine/actions/actions.h"
#include "services/coin_panal.h"

using namespace eng;
using namespace zestrel_stage;
using kit::Mark;

namespace {

constexpr Vec2 kBaskets[] = {
    {460.199127f, 195.197357f}, {596.999023f, 312.380432f}, {316.199219f, 83},          {460.199127f, 83},
    {460.199127f, 312.380432f}, {316.199219f, 195.197357f}, {180.799301f, 195.197357f}, {180.799301f, 309.676208f},
    {596.999023f, 195.197357f}, {316.199219f, 311.479004f},
};
static_assert(std::size(kBaskets) == Zestrel::kSocks);

constexpr Vec2 kLeftSockAt{280.799255f, 1702.197083f};  // 1000 above its place on the left leg
constexpr Vec2 kRightSockAt{527.999084f, 702.197083f};
constexpr Vec2 kUp{0, 1000}, kDown{0, -1000};
constexpr int kHeldZ = 5, kRestingZ = 1;

}  // namespace

void Zestrel::Build_Sock_Parts() {
  for (int i = 1; i <= kSocks; ++i) {
    Left_Socks_P46[i] = kit::sprite(kit::numbered("socks_%dswzes.png", i), kLeftSockAt);
    addChild(Left_Socks_P46[i], 0);
  }
  for (int i = 1; i <= kSocks; ++i) {
    ProgressSprite* fill = ProgressSprite::create(Sprite::create(kit::numbered("socks_%dswzes.png", i)));
    fill->setType(ProgressType::Bar);
    fill->setPosition(kRightSockAt);
    fill->setScale(-1, 1);
    fill->setMidpoint({1, 0});
    fill->setBarChangeRate({0, 1});
    fill->setPercentage(0);
    Sock_Fills_P46[i] = fill;
    addChild(fill, 0);
  }
}

void Zestrel::Build_Sock_Pictures(int k) {
  if (k != 1) return;
  Background->setPicture("socks_match_bgswzes.png");
  Legs_P46 = kit::sprite("socks_match_lagsswzes.png", {404.39917f, 1750.873108f});
  addChild(Legs_P46, 0);
}

void Zestrel::Build_Sock_Baskets(int k) {
  if (k != 1) return;
  for (int i = 1; i <= kSocks; ++i) {
    Sock_Baskets_P46[i] = kit::sprite(kit::numbered("basket_socks_%dswzes.png", i), {1200, 2000});
    addChild(Sock_Baskets_P46[i], 0);
    Sock_Baskets_P46[i]->setPosition(kBaskets[i - 1]);
  }
}

void Zestrel::Socks_Arrive() {
  // The first left sock comes with the legs; a second later it is the wanted one.
  kit::slideIn(Left_Socks_P46[1], nullptr, {.by = kDown, .seconds = 1.0f, .ease = kit::Ease::Back_In_Out,
                                             .sound = nullptr});
  Sock_Fills_P46[1]->runAction(Sequence::create(
      DelayTime::create(2.0f), CallFunc::create([this] { kit::setMark(Sock_Fills_P46[1], Mark::Taken); })));
}

void Zestrel::Sock_Pick(int k) {
  const int i = kit::freeItemAt(kit::oneBased(Sock_Baskets_P46), Touch_Pos);
  if (!kit::inRange(i, kSocks)) return;
  Busy_Flag = 1;
  setStage(k, kHeldP46);
  kit::playOnce("button_touch.mp3");
  hand().HideHand();
  Current_Sock = i;
  Sprite* basket = Sock_Baskets_P46[i];
  kit::setMark(basket, Mark::Taken);
  basket->setLocalZOrder(kHeldZ);
  Tool_Home_Pos = basket->position();
}

void Zestrel::Sock_Drag(int k) {
  const int c = Current_Sock;
  if (kit::inRange(c, kSocks) && kit::hasMark(Sock_Baskets_P46[c], Mark::Taken)) {
    Sprite* basket = Sock_Baskets_P46[c];
    basket->setPosition(Touch_Pos);
    Tool_Probe->setPosition(Touch_Pos);
    Tool_Probe->setScale(2);
    if (Tool_Probe->boundingBox().intersectsRect(Target_Probes[1]->boundingBox())) {
      setStage(k, kDroppedP46);
      if (kit::hasMark(Sock_Fills_P46[c], Mark::Taken)) {
        Target_Probes[c]->setPosition(2000, 2000);
        kit::setMark(basket, Mark::Placed);
        kit::setMark(Sock_Fills_P46[c], Mark::Placed);
        ++Pair_Count;
        kit::playOnce("open_the_popup.mp3");
        scheduleOnce([this](float dt) { Leg_Change(dt); }, 2.5f, "Leg_Change");
        basket->runAction(Sequence::create(
            {JumpTo::create(1.0f, {506.399078f, 693.183044f}, 100, 1), Hide::create(),
             MoveTo::create(0.01f, {-2000, -2000}),
             CallFunc::create([this, c] { Sock_Fills_P46[c]->runAction(ProgressTo::create(1.0f, 100)); }),
             DelayTime::create(0.49f)}));
        runAction(Sequence::create(
            {DelayTime::create(2.0f), CallFunc::create([this] {
               kit::playOnce("Cloth_Fold.mp3");
               hand().Particle({499.199127f, 711.211243f}, 0.5f, 0.0f, "Gen_Par.plist");
             }),
             DelayTime::create(0.5f), CallFunc::create([this, c] {
               Sock_Fills_P46[c]->runAction(MoveBy::create(1.0f, kUp));
               Left_Socks_P46[c]->runAction(MoveBy::create(1.0f, kUp));
             }),
             CallFunc::create([this, k] {
               Target_Probes[1]->setPosition(500.399109f, 694.98584f);
               setStage(k, kWaitingP46);
             })}));
        Request_Touch_Manage(4.7f);
      } else {
        kit::playOnce("no.mp3");
        basket->runAction(Sequence::create(
            Spawn::create({kit::eased(MoveTo::create(1.0f, Tool_Home_Pos), kit::Ease::Back_In_Out),
                           kit::soundStep("general_tools_back_to_place.mp3")}),
            CallFunc::create([this, basket, k] {
              basket->setLocalZOrder(kRestingZ);
              kit::setMark(basket, Mark::Fresh);
              setStage(k, kWaitingP46);
            })));
        Request_Touch_Manage(1.2f);
      }
    }
  }
}

// On every move of the process, whatever its stage: the move that made the tenth pair starts the end.
void Zestrel::All_Pairs(int k) {
  if (Pair_Count != kSocks) return;
  Pair_Count = kSocks + 1;
  Chore_Complete = true;
  setStage(k, kPairedP46);
  hand().HideHand();
  runAction(Sequence::create(
      {DelayTime::create(3.55f), CallFunc::create([this] {
         hand().Full_Screen_Particle({384, 1024}, 1.0f, 0.01f, "paperparticle.plist");
       }),
       CallFunc::create([this] { Legs_P46->stopAllActions(); }), DelayTime::create(1.2f),
       CallFunc::create([this, k] {
         if (Coin_Zestrel) Coin_Zestrel->ViewCompleteText();
         setStage(k, kDoneP46);
       }),
       DelayTime::create(1.0f), CallFunc::create([] {
         if (Coin_Zestrel) Coin_Zestrel->CoinPopupOpen();
       })}));
  Request_Touch_Manage(4.75f);
}

void Zestrel::Sock_Release(int k) {
  const int c = Current_Sock;
  setStage(k, kWaitingP46);
  if (!kit::inRange(c, kSocks)) return;
  Sprite* basket = Sock_Baskets_P46[c];
  basket->runAction(Sequence::create(
      Spawn::create({kit::eased(MoveTo::create(0.5f, Tool_Home_Pos), kit::Ease::Back_In_Out),
                     kit::soundStep("general_tools_back_to_place.mp3")}),
      CallFunc::create([this, basket] {
        basket->setLocalZOrder(kRestingZ);
        kit::setMark(basket, Mark::Fresh);
        OneWayHand(1);
        Busy_Flag = 0;
      })));
}

void Zestrel::Leg_Change(float) {
  const int n = Pair_Count;
  Legs_P46->runAction(Sequence::create(MoveBy::create(1.0f, kUp), MoveBy::create(1.0f, kDown)));
  schedule([this](float dt) { ToolBack_Sound(dt); }, "ToolBack_Sound", 1.0f, 1, 0.01f);
  if (n >= 1 && n <= kSocks - 1) {
    Left_Socks_P46[n + 1]->runAction(Sequence::create(
        DelayTime::create(1.0f), MoveBy::create(1.0f, kDown),
        CallFunc::create([this, n] { kit::setMark(Sock_Fills_P46[n + 1], Mark::Taken); })));
  }
}

void Zestrel::ToolBack_Sound(float) { kit::playOnce("Pachhu_gayu.mp3"); }
