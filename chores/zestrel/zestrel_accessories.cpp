// Cleaning accessories (process 4): each of six dirty accessories is dragged into the washing bowl, where it jumps
// in, is swished under the splashes and comes out clean on the drying spot; then it is dragged into the box. The
// sixth in the box ends the process. Each accessory keeps how far it has come in its opacity.
// Relies on the kit's drag row and sounds, and the frame's pick-up, item flight, busy one-shot and completion.
#include <iterator>

#include "chores/kit/drag_row.h"
#include "chores/kit/layout.h"
#include "chores/kit/sounds.h"
#include "chores/zestrel/zestrel.h"
#include "chores/zestrel/zestrel_stages.h"
#include "engine/actions/actions.h"
#include "services/coin_panal.h"

using namespace eng;
using namespace zestrel_stage;

namespace {

using Z = Zestrel;

// How far an accessory has come, kept in its opacity.
enum Accessory : uint8_t { Dirty = 255, Dirty_In_Hand = 254, Clean = 253, Clean_In_Hand = 252, Boxed = 251 };

struct Accessory_Place {
  Vec2 at;
  Vec2 anchor{0.5f, 0.5f};
};
constexpr Accessory_Place kPlaces[] = {
    {{269.999237f, 213.633957f}, {0.5f, 0.75f}}, {{154.799316f, 285.746582f}}, {{103.199341f, 213.633957f}},
    {{307.199219f, 173.070618f}},                {{179.999298f, 137.014297f}}, {{326.39917f, 143.324112f}},
};
static_assert(std::size(kPlaces) == Zestrel::kAccessories);

constexpr Vec2 kBowl{373.199188f, 572.394348f};
constexpr Vec2 kBox{581.999084f, 219.042404f};
constexpr Vec2 kOff{2000, 2000};
constexpr Vec2 kDryHintFrom{703.199036f, 603.042236f}, kDryHintTo{613.199036f, 187.493149f};
constexpr int kFirstTripZ = 5, kSecondTripZ = 10;

// An accessory at `free` is taken where it lies, marked `held` and raised to `z_order`; it arrives when the probe
// at the finger meets Target_Probes entry `target`.
template <uint8_t free, uint8_t held, int z_order, int target>
constexpr kit::Drag_Row<Z> tripDrag() {
  return {.items = [](const Z& z) { return kit::oneBased(z.Accessories_P49); },
          .free = kit::Free_When::Always,
          .takes = [](const Z& z, int i) { return z.Accessories_P49[i]->opacity() == free; },
          .to_finger = false,
          .home = [](const Z& z, int i) { return z.Accessories_P49[i]->position(); },
          .reached = [](const Z& z, int, const Sprite&) { return z.Probe_Meets(target); },
          .picked = [](Z& z, int i) {
            z.Accessories_P49[i]->setOpacity(held);
            z.Accessories_P49[i]->setLocalZOrder(z_order);
          }};
}

void setWashDepths(Zestrel& z, Sprite* a, int accessory, int splashes, int cover) {
  a->setLocalZOrder(accessory);
  z.Splash_P49->setLocalZOrder(splashes);
  z.Splash_Mirror_P49->setLocalZOrder(splashes);
  z.Wash_Cover_P49->setLocalZOrder(cover);
}

// Into the bowl: it jumps in, is swished under the splashes, comes out on the drying spot and turns clean.
void intoBowl(Z& z, int k) {
  const int i = z.Dragged_Index;
  Sprite* a = z.Accessories_P49[i];
  z.setStage(k, kWashingP49);
  z.Target_Probes[1]->setPosition(kOff);
  a->setOpacity(Clean);
  kit::playOnce("open_the_popup.mp3");
  a->runAction(Sequence::create({JumpTo::create(1.0f, {235.999237f, 574.197144f}, 100, 1),
                                 CallFunc::create([&z, a] { setWashDepths(z, a, 1, 6, 7); }),
                                 MoveBy::create(1.0f, {200, 0}), MoveBy::create(1.0f, {-200, 0}),
                                 MoveTo::create(1.0f, {705.598999f, 633.690125f})}));
  z.runAction(Sequence::create(DelayTime::create(3.2f), CallFunc::create([a, i] {
                                 a->setPicture(kit::numbered("accessorie_%dveptzes.png", i));
                               })));
  z.runAction(Sequence::create({DelayTime::create(3.2f), DelayTime::create(0.9f), CallFunc::create([&z] {
                                  z.hand().Particle({715.198975f, 639.999939f}, 0.5f, 0.0f, "Gen_Par.plist");
                                }),
                                CallFunc::create([&z, k] {
                                  z.Target_Probes[1]->setPosition(kBowl);
                                  z.setStage(k, kCleanWaitingP49);
                                })}));
  z.hand().OneWayMove(kDryHintFrom, kDryHintTo, 0, 4.0f, 1.0f, -1);
  z.Request_Touch_Manage(4.2f);
}

// Into the box: it jumps in and counts; the next dirty one is waited for.
void intoBox(Z& z, int k) {
  Sprite* a = z.Accessories_P49[z.Dragged_Index];
  z.setStage(k, kBoxingP49);
  z.Target_Probes[2]->setPosition(kOff);
  a->setOpacity(Boxed);
  ++z.Placed_Count_P49;
  kit::playOnce("open_the_popup.mp3");
  z.scheduleOnce([&z](float dt) { z.Touchwood_Sound(dt); }, 1.0f, "Touchwood_Sound");
  a->runAction(Sequence::create(JumpTo::create(1.0f, {580.799011f, 252.394485f}, 100, 1),
                                CallFunc::create([&z, a] { setWashDepths(z, a, 1, 1, 2); })));
  z.runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([&z] {
                                  z.hand().Particle({585.59906f, 231.66214f}, 0.5f, 0.0f, "Gen_Par.plist");
                                }),
                                CallFunc::create([&z, k] {
                                  z.Target_Probes[2]->setPosition(kBox);
                                  z.setStage(k, kDirtyWaitingP49);
                                  z.OneWayHand(k);
                                })}));
  z.Request_Touch_Manage(1.2f);
}

// The two trips: the drag, the opacities an accessory is picked at and held with, the stages, what its arrival
// does, and the hint of a let-go one: when it is home, or at once.
struct Trip {
  kit::Drag_Row<Z> drag;
  uint8_t free, held;
  int waiting, holding;
  void (*arrived)(Z&, int k);
  void (*home_hint)(Z&, int k) = nullptr;
  void (*let_go_hint)(Z&) = nullptr;
};
constexpr Trip kToBowl{.drag = tripDrag<Dirty, Dirty_In_Hand, kFirstTripZ, 1>(), .free = Dirty, .held = Dirty_In_Hand,
                       .waiting = kDirtyWaitingP49, .holding = kDirtyHeldP49, .arrived = &intoBowl,
                       .home_hint = [](Z& z, int k) { z.OneWayHand(k); }};
constexpr Trip kToBox{.drag = tripDrag<Clean, Clean_In_Hand, kSecondTripZ, 2>(), .free = Clean, .held = Clean_In_Hand,
                      .waiting = kCleanWaitingP49, .holding = kCleanHeldP49, .arrived = &intoBox,
                      .let_go_hint = [](Z& z) { z.hand().OneWayMove(kDryHintFrom, kDryHintTo, 0, 0.5f, 1.0f, -1); }};

const Trip& tripAt(int stage) { return stage >= kCleanWaitingP49 ? kToBox : kToBowl; }

}  // namespace

void Zestrel::Build_Accessories(int k) {
  if (k != 4) return;
  Background->setPicture("accessories_clean_bgveptzes.png");
  Splash_P49 = kit::particles("waterSplash_01.plist", {374.39917f, 574.197144f});
  addChild(Splash_P49, 0);
  Splash_Mirror_P49 = kit::particles("waterSplash_01.plist", {374.39917f, 574.197144f});
  Splash_Mirror_P49->setScale(-1, 1);
  addChild(Splash_Mirror_P49, 0);
  // The water runs for as long as the scene does; the scene's loops stop it when the scene is left.
  Loops.start(Water_Sound_Id_P49, "Effect_water.mp3");
  Wash_Cover_P49 = kit::sprite("accessories_clean_nudveptzes.png", {411.599152f, 702.197083f});
  addChild(Wash_Cover_P49, 0);
  for (int i = 1; i <= kAccessories; ++i) {
    Accessories_P49[i] = kit::sprite(kit::numbered("accessorie_%d_dirtyveptzes.png", i), {1200, 2000});
    addChild(Accessories_P49[i], 0);
    Accessories_P49[i]->setPosition(kPlaces[i - 1].at);
    Accessories_P49[i]->setAnchorPoint(kPlaces[i - 1].anchor);
  }
}

void Zestrel::Accessory_Pick_Up(int k) {
  const Trip& trip = tripAt(stageOf(k));
  kit::dragPick(*this, trip.drag,
                {.touch = Touch_Pos, .held = Dragged_Index, .home = Tool_Home_Pos,
                 .taken = [this, k, &trip](int) { Hold(k, trip.holding); }});
}

void Zestrel::Accessory_Move(int k) {
  const Trip& trip = tripAt(stageOf(k));
  const int i = Dragged_Index;
  if (!kit::inRange(i, kAccessories) || Accessories_P49[i]->opacity() != trip.held) return;
  Probe_At_Touch();
  if (kit::dragMove(*this, trip.drag, {.touch = Touch_Pos, .held = Dragged_Index, .home = Tool_Home_Pos}))
    trip.arrived(*this, k);
}

// On every move, whatever the stage: the sixth accessory in the box ends the process.
void Zestrel::Accessories_End(int k) {
  if (Placed_Count_P49 != kAccessories) return;
  Placed_Count_P49 = kAccessories + 1;
  Chore_Complete = true;
  setStage(k, kDoneP49);
  hand().HideHand();
  // The sixth drop's own call-back, due at 1.0 s, sets the waiting stage and the hint again; this puts them back.
  runAction(Sequence::create(DelayTime::create(1.25f), CallFunc::create([this, k] {
                               hand().HideHand();
                               setStage(k, kDoneP49);
                             })));
  Praise_And_Popup(2.0f, false);
  Request_Touch_Manage(2.25f);
}

void Zestrel::Accessory_Release(int k) {
  const Trip& trip = tripAt(stageOf(k));
  setStage(k, trip.waiting);
  // The accessory's own flight clears the busy flag once it is home.
  if (Sprite* a = kit::inHand(*this, trip.drag, Dragged_Index))
    Send_Item_Home(a, 0.5f, trip.free, [this, k, &trip] {
      if (trip.home_hint) trip.home_hint(*this, k);
      Busy_Flag = 0;
    });
  if (trip.let_go_hint) trip.let_go_hint(*this);
}

void Zestrel::Touchwood_Sound(float) { kit::playOnce("button_touch_Wood.mp3"); }
