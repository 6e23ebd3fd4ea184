// Cleaning accessories (process 4): each of six dirty accessories is dragged into the washing bowl, where it jumps
// in, is swished under the splashes and comes out clean on the drying spot; then it is dragged into the box. The
// sixth in the box ends the process. Each accessory keeps how far it has come in its opacity.
// Relies on the kit's carry pick and drag, sounds and the frame's busy one-shot and completion.
#include <iterator>

#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/zestrel/zestrel.h"
#include "chores/zestrel/zestrel_stages.h"
#include "engine/actions/actions.h"
#include "services/coin_panal.h"

using namespace eng;
using namespace zestrel_stage;

namespace {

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
constexpr int kFirstTripZ = 5, kSecondTripZ = 10, kRestZ = 1;

// The steps of the two trips: the opacity an accessory is picked at and held with, and the stages.
struct Trip {
  uint8_t free, held;
  int waiting, holding;
  int z;
};
constexpr Trip kToBowl{Dirty, Dirty_In_Hand, kDirtyWaitingP49, kDirtyHeldP49, kFirstTripZ};
constexpr Trip kToBox{Clean, Clean_In_Hand, kCleanWaitingP49, kCleanHeldP49, kSecondTripZ};

int accessoryAt(Zestrel& z, Vec2 p, uint8_t free) {
  for (int i = 1; i <= Zestrel::kAccessories; ++i) {
    Sprite* a = z.Accessories_P49[i];
    if (a->opacity() == free && a->boundingBox().containsPoint(p)) return i;
  }
  return 0;
}

void pick(Zestrel& z, int k, const Trip& trip) {
  const int i = accessoryAt(z, z.Touch_Pos, trip.free);
  if (!i) return;
  z.Busy_Flag = 1;
  z.setStage(k, trip.holding);
  kit::playOnce("button_touch.mp3");
  z.hand().HideHand();
  z.Dragged_Index = i;
  Sprite* a = z.Accessories_P49[i];
  a->setOpacity(trip.held);
  a->setLocalZOrder(trip.z);
  z.Tool_Home_Pos = a->position();
}

// The accessory in hand follows the finger; true when the probe reaches `target`.
bool drag(Zestrel& z, uint8_t held, Sprite* target) {
  if (!kit::inRange(z.Dragged_Index, Zestrel::kAccessories)) return false;
  Sprite* a = z.Accessories_P49[z.Dragged_Index];
  if (a->opacity() != held) return false;
  a->setPosition(z.Touch_Pos);
  z.Tool_Probe->setPosition(z.Touch_Pos);
  z.Tool_Probe->setScale(2);
  return z.Tool_Probe->boundingBox().intersectsRect(target->boundingBox());
}

void backHome(Zestrel& z, uint8_t free, std::function<void()> then) {
  Sprite* a = z.Accessories_P49[z.Dragged_Index];
  a->runAction(Sequence::create(
      Spawn::create({kit::eased(MoveTo::create(0.5f, z.Tool_Home_Pos), kit::Ease::Back_In_Out),
                     kit::soundStep("general_tools_back_to_place.mp3")}),
      CallFunc::create([&z, a, free, then = std::move(then)] {
        a->setLocalZOrder(kRestZ);
        a->setOpacity(free);
        if (then) then();
        z.Busy_Flag = 0;
      })));
}

void setWashDepths(Zestrel& z, Sprite* a, int accessory, int splashes, int cover) {
  a->setLocalZOrder(accessory);
  z.Splash_P49->setLocalZOrder(splashes);
  z.Splash_Mirror_P49->setLocalZOrder(splashes);
  z.Wash_Cover_P49->setLocalZOrder(cover);
}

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

void Zestrel::Accessory_Pick_Dirty(int k) { pick(*this, k, kToBowl); }
void Zestrel::Accessory_Pick_Clean(int k) { pick(*this, k, kToBox); }

void Zestrel::Accessory_To_Bowl(int k) {
  if (!drag(*this, Dirty_In_Hand, Target_Probes[1])) return;
  const int i = Dragged_Index;
  Sprite* a = Accessories_P49[i];
  setStage(k, kWashingP49);
  Target_Probes[1]->setPosition(kOff);
  a->setOpacity(Clean);
  kit::playOnce("open_the_popup.mp3");
  a->runAction(Sequence::create({JumpTo::create(1.0f, {235.999237f, 574.197144f}, 100, 1),
                                 CallFunc::create([this, a] { setWashDepths(*this, a, 1, 6, 7); }),
                                 MoveBy::create(1.0f, {200, 0}), MoveBy::create(1.0f, {-200, 0}),
                                 MoveTo::create(1.0f, {705.598999f, 633.690125f})}));
  runAction(Sequence::create(DelayTime::create(3.2f), CallFunc::create([a, i] {
                               a->setPicture(kit::numbered("accessorie_%dveptzes.png", i));
                             })));
  runAction(Sequence::create({DelayTime::create(3.2f), DelayTime::create(0.9f), CallFunc::create([this] {
                                hand().Particle({715.198975f, 639.999939f}, 0.5f, 0.0f, "Gen_Par.plist");
                              }),
                              CallFunc::create([this, k] {
                                Target_Probes[1]->setPosition(kBowl);
                                setStage(k, kCleanWaitingP49);
                              })}));
  hand().OneWayMove(kDryHintFrom, kDryHintTo, 0, 4.0f, 1.0f, -1);
  Request_Touch_Manage(4.2f);
}

void Zestrel::Accessory_To_Box(int k) {
  if (!drag(*this, Clean_In_Hand, Target_Probes[2])) return;
  Sprite* a = Accessories_P49[Dragged_Index];
  setStage(k, kBoxingP49);
  Target_Probes[2]->setPosition(kOff);
  a->setOpacity(Boxed);
  ++Placed_Count_P49;
  kit::playOnce("open_the_popup.mp3");
  scheduleOnce([this](float dt) { Touchwood_Sound(dt); }, 1.0f, "Touchwood_Sound");
  a->runAction(Sequence::create(JumpTo::create(1.0f, {580.799011f, 252.394485f}, 100, 1),
                                CallFunc::create([this, a] { setWashDepths(*this, a, 1, 1, 2); })));
  runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] {
                                hand().Particle({585.59906f, 231.66214f}, 0.5f, 0.0f, "Gen_Par.plist");
                              }),
                              CallFunc::create([this, k] {
                                Target_Probes[2]->setPosition(kBox);
                                setStage(k, kDirtyWaitingP49);
                                OneWayHand(k);
                              })}));
  Request_Touch_Manage(1.2f);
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

void Zestrel::Accessory_Release_Dirty(int k) {
  setStage(k, kDirtyWaitingP49);
  backHome(*this, Dirty, [this, k] { OneWayHand(k); });
}

void Zestrel::Accessory_Release_Clean(int k) {
  setStage(k, kCleanWaitingP49);
  backHome(*this, Clean, nullptr);
  hand().OneWayMove(kDryHintFrom, kDryHintTo, 0, 0.5f, 1.0f, -1);
}

void Zestrel::Touchwood_Sound(float) { kit::playOnce("button_touch_Wood.mp3"); }
