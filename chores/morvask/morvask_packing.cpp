// The packing drag chores of the Morvask scene: 68, five things dragged into their places in a first aid kit,
// which a tap then closes; 69, four things dragged into a school bag, where each spins in and vanishes; 77, five
// apps dragged onto an uninstall icon; 78, three diamonds dragged from a plate into the three settings of a ring. Nothing slides in: the
// items wait at once; each one that lands counts, raises the bar and plays its landing, and the last one ends the
// chore.
#include "chores/kit/completion.h"
#include "chores/kit/drag_row.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sounds.h"
#include "chores/morvask/morvask_rows.h"
#include "chores/morvask/morvask_stages.h"
#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace morvask_stage;

namespace {

using M = Chores_Morvask;

constexpr Hint kBagHint{{280, 809}, {347, 310}, 0.3f};
constexpr Hint kLastBagHint{{699, 416}, {347, 310}, 0.3f};
constexpr Hint kRingHint{{665, 85}, {452, 399}, 0.3f};

constexpr Hint kAppHint{{491, 506}, {437, 738}, 0.3f};

constexpr Vec2 kBagItems[] = {{242, 717}, {373, 733}, {520, 729}, {700, 444}};
constexpr int kBagCount = static_cast<int>(std::size(kBagItems));
static_assert(kBagCount + 1 == sizeof(Chores_Morvask::Bag_Items_M69) / sizeof(Sprite*));
constexpr Rect kBagMouth{380, 480, 20, 20};

constexpr Vec2 kPlate[] = {{543, 116}, {609, 82}, {643, 123}};
constexpr Vec2 kSettings[] = {{295, 460}, {394, 458}, {496, 461}};
constexpr int kDiamondCount = static_cast<int>(std::size(kPlate));
static_assert(kDiamondCount + 1 == sizeof(Chores_Morvask::Plate_Diamonds_M78) / sizeof(Sprite*));

constexpr const char* kKitPictures[] = {"first_aid_kit_object_1_Morvask.png", "first_aid_kit_object_2_Morvask.png",
                                        "first_aid_kit_object_5_Morvask.png", "first_aid_kit_object_3_Morvask.png",
                                        "first_aid_kit_object_4_Morvask.png"};
constexpr Vec2 kKitItems[] = {{373, 732}, {644, 656}, {531, 756}, {221, 709}, {271, 856}};
constexpr Vec2 kKitPlaces[] = {{280, 155}, {275, 246}, {398, 152}, {502, 140}, {443, 256}};
constexpr int kKitCount = static_cast<int>(std::size(kKitItems));
static_assert(kKitCount + 1 == sizeof(Chores_Morvask::Kit_Items_M68) / sizeof(Sprite*));
static_assert(std::size(kKitPictures) == std::size(kKitItems) && std::size(kKitPlaces) == std::size(kKitItems));

constexpr Vec2 kApps[] = {{427, 530}, {260, 446}, {514, 447}, {429, 358}, {260, 268}};
constexpr int kAppCount = static_cast<int>(std::size(kApps));
static_assert(kAppCount + 1 == sizeof(Chores_Morvask::Apps_M77) / sizeof(Sprite*));

// Chore 68: a kit item is taken while Fresh; its shadow, its place, pulses while it is held.
constexpr kit::Drag_Row<M> kKitDrag{
    .items = [](const M& m) { return kit::oneBased(m.Kit_Items_M68); },
    .home = [](const M&, int i) { return kKitItems[i - 1]; },
    .reached = [](const M& m, int i, const Sprite& item) {
      return centreSquare(&item).intersectsRect(centreSquare(m.Kit_Shadows_M68[i]));
    },
    .picked = [](M& m, int i) {
      m.Kit_Shadows_M68[i]->runAction(
          RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1), ScaleTo::create(0.5f, 0.9f))));
    }};
// Chore 69: a shown thing lands in the bag's mouth.
constexpr kit::Drag_Row<M> kBagDrag{
    .items = [](const M& m) { return kit::oneBased(m.Bag_Items_M69); },
    .free = kit::Free_When::Shown,
    .home = [](const M&, int i) { return kBagItems[i - 1]; },
    .reached = [](const M&, int, const Sprite& item) { return kit::meets(item, kBagMouth); }};
// Chore 77: a shown app goes over the others onto the uninstall icon.
constexpr kit::Drag_Row<M> kAppDrag{
    .items = [](const M& m) { return kit::oneBased(m.Apps_M77); },
    .free = kit::Free_When::Shown,
    .home = [](const M&, int i) { return kApps[i - 1]; },
    .reached = [](const M& m, int, const Sprite& app) { return kit::meets(app, m.Uninstall_Icon_M77->boundingBox()); },
    .picked = [](M& m, int i) {
      m.Apps_M77[i]->setLocalZOrder(3);
      m.Apps_M77[i]->setVisible(true);
    }};
// Chore 78: a plate diamond is taken while shown; its loose diamond fits only its own setting.
constexpr kit::Drag_Row<M> kDiamondDrag{
    .items = [](const M& m) { return kit::oneBased(m.Plate_Diamonds_M78); },
    .free = kit::Free_When::Shown,
    .held = [](const M& m, int i) { return m.Loose_Diamonds_M78[i]; },
    .home = [](const M&, int i) { return kPlate[i - 1]; },
    .reached = [](const M& m, int i, const Sprite& loose) {
      return kit::meets(loose, m.Ring_Slots_M78[i]->boundingBox());
    },
    .picked = [](M& m, int i) {
      m.Plate_Diamonds_M78[i]->setVisible(false);
      m.Loose_Diamonds_M78[i]->setLocalZOrder(3);
      m.Loose_Diamonds_M78[i]->setVisible(true);
    },
    .hide_at_home = true,
    .item_again = true};

constexpr Chore_Row kPackingChores[] = {
    {.chore = 68, .waiting = kWaitingM68, .drag = kHeldM68, .tool = nullptr,
     .background = "first_aid_kit_packaging_bg_Morvask.png",
     .arrival_wait = 0, .arrival_hint = kBagHint, .release_hint_none = true, .build = &M::Build_Chore_68,
     .arrive = &M::Arrive_68, .step = &M::chores_68_process, .released = &M::Release_68, .items = &kKitDrag},
    // The full kit waits for a tap that closes it.
    {.chore = 68, .waiting = kCloseWaitingM68, .drag = kCloseWaitingM68, .tool = nullptr, .tapped = &M::Close_Kit_68},
    {.chore = 69, .waiting = kWaitingM69, .drag = kHeldM69, .tool = nullptr,
     .background = "school_bag_packing_bg_Morvask.png",
     .arrival_wait = 0, .arrival_hint = kBagHint, .build = &M::Build_Chore_69, .arrive = &M::Arrive_69,
     .step = &M::chores_69_process, .rehint = &M::Rehint_69, .items = &kBagDrag,
     .in_hand = &M::Dragged_Index},
    {.chore = 77, .waiting = kWaitingM77, .drag = kHeldM77, .tool = nullptr,
     .background = "mobile_app_uninstall_bg_Morvask.png",
     .arrival_wait = 0, .arrival_hint = kAppHint, .release_sound = Release_Sound::Rub, .build = &M::Build_Chore_77,
     .arrive = &M::Arrive_77, .step = &M::chores_77_process, .rehint = &M::Rehint_77, .items = &kAppDrag},
    {.chore = 78, .waiting = kWaitingM78, .drag = kHeldM78, .tool = nullptr, .background = "ring_decoretion_bg.png",
     .arrival_wait = 0, .arrival_hint = kRingHint, .release_hint = kRingHint, .build = &M::Build_Chore_78,
     .arrive = &M::Arrive_78, .step = &M::chores_78_process, .items = &kDiamondDrag},
};

void praiseVoice() { kit::playOnce(kit::numbered("appreciation_sound_%d.mp3", randomInt(1, 10)).c_str()); }

}  // namespace

std::span<const Chore_Row> packingChores() { return kPackingChores; }

// --- chore 68 ------------------------------------------------------------------------------------------------

void Chores_Morvask::Build_Chore_68(const Chore_Row&) {
  Kit_Box_M68 = hiddenSprite(this, "first_aid_kit_box_open_Morvask.png", {392, 316});
  for (int i = 1; i <= kKitCount; ++i) {
    Kit_Items_M68[i] = kit::sprite(kKitPictures[i - 1], kKitItems[i - 1]);
    Kit_Items_M68[i]->setVisible(false);
  }
  for (int i = 1; i <= kKitCount; ++i) {
    // Faint and at scale 0 until its item is in the hand.
    Kit_Shadows_M68[i] = kit::sprite(kKitPictures[i - 1], kKitPlaces[i - 1]);
    Kit_Shadows_M68[i]->setScale(0);
    Kit_Shadows_M68[i]->setOpacity(150);
  }
  for (int i = 1; i <= kKitCount; ++i) {
    addChild(Kit_Shadows_M68[i], 0);
    addChild(Kit_Items_M68[i], 0);
  }
}

void Chores_Morvask::Arrive_68(const Chore_Row&) {
  Kit_Box_M68->setVisible(true);
  for (int i = 1; i <= kKitCount; ++i) Kit_Items_M68[i]->setVisible(true);
}

void Chores_Morvask::chores_68_process(const Chore_Row& chore) {
  const int i = Drag_Move(chore);
  if (i == 0) return;
  Sprite* item = Kit_Items_M68[i];
  Sprite* place = Kit_Shadows_M68[i];
  const bool full = Land(item, place->position(), 20) >= kKitCount;
  item->runAction(landingFlourish(false));
  place->runAction(Sequence::create(DelayTime::create(0.5f), Hide::create(), Place::create(kit::kParked)));
  if (!full) return Rearm_After(chore, 1.3f);
  runAction(Sequence::create(DelayTime::create(1.3f), CallFunc::create([this] {
                               // The kit is full: a tap on it closes it.
                               Stage = kCloseWaitingM68;
                               Tool_Probe->setScale(4);
                               Tool_Probe->setPosition(368, 486);
                               Overlays.hand().TapEffect({377, 466}, 0.2f, 1.0f, -1, 0);
                             })));
}

void Chores_Morvask::Close_Kit_68(const Chore_Row&) {
  if (!Tool_Probe->boundingBox().containsPoint(Touch_Pos)) return;
  Stage = kBusy;
  Chore_Complete = true;
  kit::playOnce("touch_.mp3");
  Overlays.hand().HideHand();
  Kit_Box_M68->setPicture("first_aid_kit_box_close_Morvask.png");
  for (int i = 1; i <= kKitCount; ++i)
    for (Sprite* s : {Kit_Items_M68[i], Kit_Shadows_M68[i]})
      s->runAction(Sequence::create(Hide::create(), Place::create(kit::kParked)));
  runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([this] { ViewCompleteParticle(0); })));
}

void Chores_Morvask::Release_68(const Chore_Row&) {
  const int i = Item_Index;
  if (i < 1 || i > kKitCount) return;
  Kit_Shadows_M68[i]->stopAllActions();
  Kit_Shadows_M68[i]->runAction(ScaleTo::create(0.2f, 0));
}

// --- chore 69 ------------------------------------------------------------------------------------------------

void Chores_Morvask::Build_Chore_69(const Chore_Row&) {
  for (int i = 1; i <= kBagCount; ++i)
    Bag_Items_M69[i] = hiddenSprite(this, kit::numbered("school_bag_packing_object_%d_Morvask.png", i), kBagItems[i - 1]);
}

void Chores_Morvask::Arrive_69(const Chore_Row&) {
  for (int i = 1; i <= kBagCount; ++i) Bag_Items_M69[i]->setVisible(true);
}

void Chores_Morvask::chores_69_process(const Chore_Row& chore) {
  const int i = Drag_Move(chore);
  if (i == 0) return;
  Sprite* item = Bag_Items_M69[i];
  item->setOpacity(254);
  const int done = Land(item, kBagMouth.origin, 25);
  item->runAction(Sequence::create(JumpBy::create(0.5f, {0, 0}, 50, 1),
                                   Spawn::create(RotateTo::create(0.5f, 720), ScaleTo::create(0.5f, 0.5f)),
                                   MoveTo::create(0.2f, {383, 374}), Hide::create(), Place::create(kit::kParked)));
  if (done >= kBagCount) return Finish_After(1.3f);
  Rearm_After(chore, 1.3f, [this] {
    ToolEnd({382, 258});
    // The hint points from the first three while any of them is left.
    const bool first_three =
        Bag_Items_M69[1]->isVisible() || Bag_Items_M69[2]->isVisible() || Bag_Items_M69[3]->isVisible();
    const Hint& h = first_three ? kBagHint : kLastBagHint;
    Overlays.hand().OneWayMove(h.from, h.to, 0, h.delay, 1.0f, -1);
  });
}

void Chores_Morvask::Rehint_69(const Chore_Row&) {
  const Hint& h = Dragged_Index <= 3 ? kBagHint : kLastBagHint;
  Overlays.hand().OneWayMove(h.from, h.to, 0, h.delay, 1.0f, -1);
}

// --- chore 77 ------------------------------------------------------------------------------------------------

void Chores_Morvask::Build_Chore_77(const Chore_Row&) {
  Uninstall_Icon_M77 = hiddenSprite(this, "Uninstall_app_icon_Morvask.png", {388, 758});
  for (int i = 1; i <= kAppCount; ++i)
    Apps_M77[i] = hiddenSprite(this, kit::numbered("uninstall_app_%d_Morvask.png", i), kApps[i - 1]);
}

void Chores_Morvask::Arrive_77(const Chore_Row&) {
  Uninstall_Icon_M77->setVisible(true);
  for (int i = 1; i <= kAppCount; ++i) Apps_M77[i]->setVisible(true);
  runAction(Sequence::create(DelayTime::create(3), CallFunc::create([this] {
                               for (int i = 1; i <= kAppCount; ++i)
                                 Apps_M77[i]->runAction(RepeatForever::create(Sequence::create(
                                     DelayTime::create(3),
                                     Repeat::create(Sequence::create(ScaleTo::create(0.3f, 1.1f), ScaleTo::create(0.3f, 1)),
                                                    2))));
                             })));
}

void Chores_Morvask::chores_77_process(const Chore_Row& chore) {
  const int i = Drag_Move(chore);
  if (i == 0) return;
  Sprite* app = Apps_M77[i];
  const int done = Land(app, {386, 767}, 20, false);
  app->runAction(Sequence::create(ScaleTo::create(0.2f, 0), Hide::create(), Place::create(kit::kParked)));
  Uninstall_Burst_M77 = kit::particles("App_Uninstall_Morvask.plist", Uninstall_Icon_M77->position());
  Uninstall_Burst_M77->setDuration(1);
  addChild(Uninstall_Burst_M77, 10);
  kit::playOnce("truck_Air_brack.mp3");
  if (done >= kAppCount) return Finish_After(1.3f);
  const int waiting = chore.waiting;
  runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create(praiseVoice), DelayTime::create(0.7f),
                             CallFunc::create([this, waiting] { Stage = waiting; })));
}

void Chores_Morvask::Rehint_77(const Chore_Row&) {
  // Once the fifth app is gone no hint comes back.
  if (Apps_M77[5]->isVisible()) Overlays.hand().OneWayMove({321, 251}, {437, 738}, 0, 0.3f, 1.0f, -1);
}

// --- chore 78 ------------------------------------------------------------------------------------------------

void Chores_Morvask::Build_Chore_78(const Chore_Row&) {
  for (int i = 1; i <= kDiamondCount; ++i) {
    const std::string diamond = kit::numbered("dimond_%d_Morvask.png", i);
    Plate_Diamonds_M78[i] = hiddenSprite(this, kit::numbered("plate_dimond_%d_Morvask.png", i), kPlate[i - 1]);
    // A loose diamond has no place of its own until it is picked up: it starts where its plate diamond lies.
    Loose_Diamonds_M78[i] = hiddenSprite(this, diamond, kPlate[i - 1]);
    Ring_Slots_M78[i] = hiddenSprite(this, diamond, kSettings[i - 1]);
  }
}

void Chores_Morvask::Arrive_78(const Chore_Row&) {
  for (int i = 1; i <= kDiamondCount; ++i) Plate_Diamonds_M78[i]->setVisible(true);
}

void Chores_Morvask::chores_78_process(const Chore_Row& chore) {
  const int i = Drag_Move(chore);
  if (i == 0) return;
  Sprite* loose = Loose_Diamonds_M78[i];
  Sprite* slot = Ring_Slots_M78[i];
  const int done = Land(loose, slot->position(), 33.33);
  loose->runAction(JumpBy::create(0.5f, {0, 0}, 50, 1));
  Plate_Diamonds_M78[i]->runAction(Sequence::create(Hide::create(), Place::create(kit::kParked)));
  Shine_Burst_M78 = kit::particles("shine_Particle.plist", slot->position());
  Shine_Burst_M78->setDuration(1);
  addChild(Shine_Burst_M78, 10);
  if (done >= kDiamondCount) return Finish_After(0.5f, 0.7f);
  Rearm_After(chore, 1.0f, praiseVoice);
}

