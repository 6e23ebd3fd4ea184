// Sock pairing (process 1): the child drags the basket whose sock matches the one on the left leg onto the legs.
// A match jumps onto the right leg and is pulled on, the legs go up with the pair and come back wearing the next
// left sock; a wrong basket goes back. Ten pairs end the process. The socks keep their state in their opacities:
// a basket Fresh to pick, Taken in hand, Placed once paired; a right-leg sock Taken while it is the wanted one.
// Relies on the kit's drag row, opacity states and sounds, and the frame's pick-up, item flight and busy one-shot.
#include <iterator>

#include "chores/kit/drag_row.h"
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

using Z = Zestrel;

constexpr Vec2 kBaskets[] = {
    {460.199127f, 195.197357f}, {596.999023f, 312.380432f}, {316.199219f, 83},          {460.199127f, 83},
    {460.199127f, 312.380432f}, {316.199219f, 195.197357f}, {180.799301f, 195.197357f}, {180.799301f, 309.676208f},
    {596.999023f, 195.197357f}, {316.199219f, 311.479004f},
};
static_assert(std::size(kBaskets) == Zestrel::kSocks);

constexpr Vec2 kLeftSockAt{280.799255f, 1702.197083f};  // 1000 above its place on the left leg
constexpr Vec2 kRightSockAt{527.999084f, 702.197083f};
constexpr Vec2 kUp{0, 1000}, kDown{0, -1000};
constexpr int kHeldZ = 5;
constexpr auto kFresh = static_cast<uint8_t>(Mark::Fresh);

// A Fresh basket is taken where it lies and rises over the others; it reaches the legs when the probe at the
// finger meets the drop target.
constexpr kit::Drag_Row<Z> kBasketDrag{
    .items = [](const Z& z) { return kit::oneBased(z.Sock_Baskets_P46); },
    .to_finger = false,
    .home = [](const Z& z, int i) { return z.Sock_Baskets_P46[i]->position(); },
    .reached = [](const Z& z, int, const Sprite&) { return z.Probe_Meets(1); },
    .picked = [](Z& z, int i) {
      kit::setMark(z.Sock_Baskets_P46[i], Mark::Taken);
      z.Sock_Baskets_P46[i]->setLocalZOrder(kHeldZ);
    }};

// The wanted sock c: the basket jumps onto the legs and vanishes, its sock is pulled on, the pair goes up and the
// legs change 2.5 s later.
void pair(Z& z, int k, int c) {
  Sprite* basket = z.Sock_Baskets_P46[c];
  z.Target_Probes[c]->setPosition(2000, 2000);
  kit::setMark(basket, Mark::Placed);
  kit::setMark(z.Sock_Fills_P46[c], Mark::Placed);
  ++z.Pair_Count;
  kit::playOnce("open_the_popup.mp3");
  z.scheduleOnce([&z](float dt) { z.Leg_Change(dt); }, 2.5f, "Leg_Change");
  basket->runAction(Sequence::create(
      {JumpTo::create(1.0f, {506.399078f, 693.183044f}, 100, 1), Hide::create(), MoveTo::create(0.01f, {-2000, -2000}),
       CallFunc::create([&z, c] { z.Sock_Fills_P46[c]->runAction(ProgressTo::create(1.0f, 100)); }),
       DelayTime::create(0.49f)}));
  z.runAction(Sequence::create({DelayTime::create(2.0f), CallFunc::create([&z] {
                                  kit::playOnce("Cloth_Fold.mp3");
                                  z.hand().Particle({499.199127f, 711.211243f}, 0.5f, 0.0f, "Gen_Par.plist");
                                }),
                                DelayTime::create(0.5f), CallFunc::create([&z, c] {
                                  z.Sock_Fills_P46[c]->runAction(MoveBy::create(1.0f, kUp));
                                  z.Left_Socks_P46[c]->runAction(MoveBy::create(1.0f, kUp));
                                }),
                                CallFunc::create([&z, k] {
                                  z.Target_Probes[1]->setPosition(500.399109f, 694.98584f);
                                  z.setStage(k, kWaitingP46);
                                })}));
  z.Request_Touch_Manage(4.7f);
}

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

void Zestrel::Sock_Pick_Up(int k) {
  kit::dragPick(*this, kBasketDrag,
                {.touch = Touch_Pos, .held = Current_Sock, .home = Tool_Home_Pos,
                 .taken = [this, k](int) { Hold(k, kHeldP46); }});
}

void Zestrel::Sock_Move(int k) {
  const int c = Current_Sock;
  if (!kit::inRange(c, kSocks) || !kit::hasMark(Sock_Baskets_P46[c], Mark::Taken)) return;
  Probe_At_Touch();
  if (!kit::dragMove(*this, kBasketDrag, {.touch = Touch_Pos, .held = Current_Sock, .home = Tool_Home_Pos})) return;
  setStage(k, kDroppedP46);
  if (kit::hasMark(Sock_Fills_P46[c], Mark::Taken)) {
    pair(*this, k, c);
    return;
  }
  // A wrong basket goes back.
  kit::playOnce("no.mp3");
  Send_Item_Home(Sock_Baskets_P46[c], 1.0f, kFresh, [this, k] { setStage(k, kWaitingP46); });
  Request_Touch_Manage(1.2f);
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
  setStage(k, kWaitingP46);
  // The basket's own flight clears the busy flag once it is home.
  if (Sprite* basket = kit::inHand(*this, kBasketDrag, Current_Sock))
    Send_Item_Home(basket, 0.5f, kFresh, [this] {
      OneWayHand(1);
      Busy_Flag = 0;
    });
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
