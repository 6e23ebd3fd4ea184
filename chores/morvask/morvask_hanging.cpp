// The hanging and skewer chores of the Morvask scene: 70, ten clothes taken one at a time out of a basket and hung
// on their own places on the line; 71, five paneer and five chicken pieces threaded onto their two skewers, then
// each loaded skewer laid on the grill over the fire. A piece lands when it meets its own place: it snaps there,
// counts and hops; the chore's last piece starts the end.
#include "chores/kit/completion.h"
#include "chores/kit/drag_row.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sounds.h"
#include "chores/morvask/morvask_rows.h"
#include "chores/morvask/morvask_stages.h"
#include "engine/actions/actions.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace morvask_stage;

namespace {

using M = Chores_Morvask;

// Chore 70.
constexpr Vec2 kHangerPlaces[] = {{116, 560}, {251, 546}, {381, 539}, {506, 537}, {662, 554},
                                  {101, 368}, {238, 346}, {361, 358}, {503, 348}, {647, 359}};
constexpr int kClothes = static_cast<int>(std::size(kHangerPlaces));
static_assert(kClothes + 1 == sizeof(Chores_Morvask::Basket_Clothes_M70) / sizeof(Sprite*));
constexpr Vec2 kBasketHome{637, 64};
constexpr Hint kLineHint{{641, 98}, {395, 461}, 0.3f};

// Chore 71: the 1st to 5th place of each kind on its skewer, the point a piece must cover to be threaded, and
// where a loaded skewer waits and lies on the grill.
constexpr Vec2 kPaneerSlots[] = {{307, 106}, {305, 164}, {305, 224}, {304, 283}, {304, 338}};
constexpr Vec2 kChickenSlots[] = {{443, 123}, {442, 180}, {443, 229}, {440, 283}, {441, 335}};
constexpr Vec2 kPaneerStart[] = {{87, 156}, {137, 144}, {76, 118}, {124, 108}, {88, 80}};
constexpr Vec2 kChickenStart[] = {{610, 155}, {661, 136}, {608, 119}, {646, 91}, {670, 171}};
constexpr int kKindPieces = static_cast<int>(std::size(kPaneerSlots));
static_assert(std::size(kChickenSlots) == kKindPieces && std::size(kPaneerStart) == kKindPieces &&
              std::size(kChickenStart) == kKindPieces);
static_assert(kKindPieces + 1 == sizeof(Chores_Morvask::Paneer_Pieces_M71) / sizeof(Sprite*));
constexpr Vec2 kSticksHome[] = {{304, 179}, {443, 179}};
constexpr Vec2 kGrillSlots[] = {{303, 665}, {512, 658}};
constexpr int kSticks = static_cast<int>(std::size(kSticksHome));
static_assert(kSticks + 1 == sizeof(Chores_Morvask::Loaded_Sticks_M71) / sizeof(Sprite*));
constexpr Hint kGrillHint{{307, 128}, {303, 637}, 0.3f};

// A piece of each kind: its pieces, the point of its skewer, its counter and its places there.
struct Kind_71 {
  int drag = 0;
  Sprite* (Chores_Morvask::*pieces)[kKindPieces + 1] = nullptr;
  const Vec2* start = nullptr;
  Vec2 skewer_point{};
  int Chores_Morvask::*count = nullptr;
  const Vec2* slots = nullptr;
};
// Chicken first: a touch on both kinds at once ends with the paneer piece in hand.
constexpr Kind_71 kKinds[] = {
    {.drag = kChickenHeldM71, .pieces = &M::Chicken_Pieces_M71, .start = kChickenStart, .skewer_point = {442, 375},
     .count = &M::Done_Count, .slots = kChickenSlots},
    {.drag = kPaneerHeldM71, .pieces = &M::Paneer_Pieces_M71, .start = kPaneerStart, .skewer_point = {305, 372},
     .count = &M::Paneer_Count_M71, .slots = kPaneerSlots},
};
constexpr int kThreadedPieces = 2 * kKindPieces;

// The pieces a loaded skewer stands for: paneer on the left one, chicken on the right.
Sprite* const* stickPieces(const Chores_Morvask& c, int k) { return k == 1 ? c.Paneer_Pieces_M71 : c.Chicken_Pieces_M71; }

const Kind_71& kindOf(const Chore_Row& row) {
  for (const Kind_71& k : kKinds)
    if (k.drag == row.drag) return k;
  return kKinds[0];
}

// A Fresh piece of kind K is taken above the others and threads when it covers its skewer's point.
template <std::size_t K>
constexpr kit::Drag_Row<M> pieceDrag() {
  return {.items = [](const M& m) { return kit::oneBased(m.*kKinds[K].pieces); },
          .home = [](const M&, int i) { return kKinds[K].start[i - 1]; },
          .reached = [](const M&, int, const Sprite& piece) {
            return kit::meets(piece, {kKinds[K].skewer_point, {0, 0}});
          },
          .picked = [](M& m, int i) { (m.*kKinds[K].pieces)[i]->setLocalZOrder(2); }};
}
constexpr kit::Drag_Row<M> kPieceDrags[] = {pieceDrag<0>(), pieceDrag<1>()};
static_assert(std::size(kPieceDrags) == std::size(kKinds));
const kit::Drag_Row<M>& pieceDragOf(const Kind_71& kind) { return kPieceDrags[&kind - kKinds]; }

// Chore 70: the lowest-numbered cloth still in the basket comes out and hangs when it meets its own place.
constexpr kit::Drag_Row<M> kClothDrag{
    .items = [](const M& m) { return kit::oneBased(m.Basket_Clothes_M70); },
    .home = [](const M&, int) { return kBasketHome; },
    .reached = [](const M& m, int i, const Sprite& cloth) {
      return centreSquare(&cloth).intersectsRect(centreSquare(m.Hanger_Places_M70[i]));
    },
    .picked = [](M& m, int i) { m.Basket_Clothes_M70[i]->setVisible(true); },
    .hide_at_home = true};

// Every Fresh skewer under the finger is taken in turn and the last one stays in hand; it lays on its own grill
// slot. It is not flown home (Release_71).
constexpr kit::Drag_Row<M> kStickDrag{
    .items = [](const M& m) { return kit::oneBased(m.Loaded_Sticks_M71); },
    .every = true,
    .home = [](const M&, int k) { return kSticksHome[k - 1]; },
    .reached = [](const M& m, int k, const Sprite& stick) {
      return kit::meets(stick, m.Grill_Slots_M71[k]->boundingBox());
    },
    .picked = [](M& m, int k) {
      Sprite* const* pieces = stickPieces(m, k);
      for (int i = 1; i <= kKindPieces; ++i) pieces[i]->setVisible(false);
      m.Empty_Sticks_M71[k]->setVisible(false);
      m.Loaded_Sticks_M71[k]->setVisible(true);
    }};

constexpr Chore_Row kHangingChores[] = {
    {.chore = 70, .waiting = kWaitingM70, .drag = kHeldM70, .tool = &M::Clothes_Basket_M70, .home = kBasketHome,
     .background = "cloth_hanger_bg_Morvask.png", .arrival_hint = {{641, 98}, {395, 461}, 1.2f},
     .release_hint = kLineHint, .build = &M::Build_Chore_70, .step = &M::chores_70_process,
     .items = &kClothDrag},
    // The pieces wait at once; the layer hands them over after 1 s, while the bare skewers come up.
    {.chore = 71, .waiting = kPiecesWaitingM71, .drag = kChickenHeldM71, .tool = nullptr,
     .background = "food_apply_stick__Morvask.png",
     .arrival_wait = 1.0f, .arrival_hint = {{83, 110}, {303, 347}, 1.1f},
     .release_hint = {{657, 102}, {442, 367}, 0.3f}, .build = &M::Build_Chore_71, .arrive = &M::Arrive_71,
     .step = &M::chores_71_1_process, .tapped = &M::Pick_Up_71, .items = &kPieceDrags[0]},
    {.chore = 71, .waiting = kPiecesWaitingM71, .drag = kPaneerHeldM71, .tool = nullptr,
     .release_hint = {{115, 137}, {301, 365}, 0.3f},
     .step = &M::chores_71_2_process, .tapped = &M::Pick_Up_71, .items = &kPieceDrags[1]},
    // Every piece threaded: the loaded skewers go onto the grill.
    {.chore = 71, .waiting = kSticksWaitingM71, .drag = kSticksHeldM71, .tool = nullptr, .shows_panel = false,
     .release_hint = kGrillHint,
     .release_sound = Release_Sound::All_Then_Loop, .step = &M::chores_71_3_process, .send_back = &M::Release_71,
     .items = &kStickDrag},
};

// Six squash steps of 0.1 s after the hop, as the landed piece settles.
constexpr Vec2 kSquash[] = {{0.8f, 1.0f}, {1.0f, 0.8f}, {1.0f, 1.0f}, {1.1f, 0.9f}, {0.9f, 1.0f}, {1.0f, 1.0f}};
constexpr float kWiggle[] = {-3, 3, -3, 3, 0};

}  // namespace

std::span<const Chore_Row> hangingChores() { return kHangingChores; }

namespace {
// The row a kind of chore 71 is dragged at.
const Chore_Row& rowOfKind(const Kind_71& kind) {
  for (const Chore_Row& row : kHangingChores)
    if (row.drag == kind.drag) return row;
  return kHangingChores[0];
}
}  // namespace

Action* landingFlourish(bool wiggle) {
  std::vector<Action*> steps{JumpBy::create(0.5f, {0, 0}, 50, 1),
                             FadeTo::create(0, static_cast<uint8_t>(kit::Mark::Placed))};
  if (wiggle)
    for (float degrees : kWiggle) steps.push_back(RotateTo::create(0.1f, degrees));
  for (Vec2 s : kSquash) steps.push_back(ScaleTo::create(0.1f, s.x, s.y));
  return Sequence::create(steps);
}

// --- chore 70 ------------------------------------------------------------------------------------------------

void Chores_Morvask::Build_Chore_70(const Chore_Row&) {
  Clothes_Basket_M70 = hiddenSprite(this, "basket_cloth_Morvask.png", kBasketHome + kit::kSlide);
  for (int i = 1; i <= kClothes; ++i) {
    const std::string cloth = kit::numbered("clouth_%d_Morvask.png", i);
    Hanger_Places_M70[i] = hiddenSprite(this, cloth, kHangerPlaces[i - 1]);
    Basket_Clothes_M70[i] = hiddenSprite(this, cloth, kBasketHome);
  }
}

void Chores_Morvask::chores_70_process(const Chore_Row& chore) {
  const int i = Drag_Move(chore);
  if (i == 0) return;
  Sprite* cloth = Basket_Clothes_M70[i];
  Sprite* place = Hanger_Places_M70[i];
  const int done = Land(cloth, place->position(), 10);
  kit::setMark(cloth, kit::Mark::Placed);
  cloth->runAction(landingFlourish(true));
  if (done >= kClothes) {
    Chore_Complete = true;
    Clothes_Basket_M70->setPicture("basket_Morvask.png");
    Clothes_Basket_M70->runAction(Sequence::create(
        DelayTime::create(1.3f), CallFunc::create([this] { Complete_Bar(); }), slideWithSound(kit::kSlide),
        CallFunc::create([this] { ViewCompleteParticle(0); })));
    return;
  }
  const Vec2 at = place->position();
  Rearm_After(chore, 1.3f, [this, at] {
    ToolEnd(at);
    Overlays.hand().OneWayMove(kLineHint.from, kLineHint.to, 0, kLineHint.delay, 1.0f, -1);
  });
}

// --- chore 71 ------------------------------------------------------------------------------------------------

void Chores_Morvask::Build_Chore_71(const Chore_Row&) {
  Grill_Fire_M71 = kit::particles("BBq_Fire_Morvask.plist", {397, 667});
  Grill_Fire_M71->setScale(2, 1);
  Grill_Fire_M71->setRotation(90);
  Grill_Fire_M71->setVisible(false);
  addChild(Grill_Fire_M71, 0);
  for (int k = 1; k <= kSticks; ++k)
    Empty_Sticks_M71[k] = hiddenSprite(this, "stick_Morvask.png", kSticksHome[k - 1] - Vec2{0, 1000});
  for (int i = 1; i <= kKindPieces; ++i) {
    Paneer_Pieces_M71[i] = hiddenSprite(this, "panir_piece_Morvask.png", kPaneerStart[i - 1]);
    Chicken_Pieces_M71[i] = hiddenSprite(this, "chiken_piece_Morvask.png", kChickenStart[i - 1]);
  }
  for (int k = 1; k <= kSticks; ++k) {
    const std::string loaded = kit::numbered("stick_Morvask_%d.png", k);
    Grill_Slots_M71[k] = hiddenSprite(this, loaded, kGrillSlots[k - 1]);
    Loaded_Sticks_M71[k] = hiddenSprite(this, loaded, kSticksHome[k - 1]);
  }
}

void Chores_Morvask::Arrive_71(const Chore_Row&) {
  Grill_Fire_M71->setVisible(true);
  Loops.start(Loop_Sound_Id, "Fire_Short.mp3");
  for (int i = 1; i <= kKindPieces; ++i) {
    Paneer_Pieces_M71[i]->setVisible(true);
    Chicken_Pieces_M71[i]->setVisible(true);
  }
  for (int k = 1; k <= kSticks; ++k)
    Empty_Sticks_M71[k]->runAction(
        Sequence::create(Show::create(), EaseBackInOut::create(MoveBy::create(1.0f, {0, 1000}))));
}

void Chores_Morvask::Pick_Up_71(const Chore_Row&) {
  // The first chicken piece under the finger is taken, then the first paneer piece, which replaces it in hand;
  // a piece left so stays at the finger and can be taken again.
  for (const Kind_71& kind : kKinds) kit::dragPick(*this, pieceDragOf(kind), Drag_Of(rowOfKind(kind), Item_Index));
}

void Chores_Morvask::chores_71_1_process(const Chore_Row& chore) { Move_71(chore); }
void Chores_Morvask::chores_71_2_process(const Chore_Row& chore) { Move_71(chore); }

void Chores_Morvask::Move_71(const Chore_Row& chore) {
  const Kind_71& kind = kindOf(chore);
  const int i = Drag_Move(chore);
  if (i == 0) return;
  Sprite* piece = (this->*kind.pieces)[i];
  int& count = this->*kind.count;
  if (!kit::inRange(count + 1, kKindPieces)) return;
  Stage = kBusy;
  ++count;
  ++Piece_Count_M71;
  kit::addProgress(Progress_Bar, Percent_Label, 10);
  kit::setMark(piece, kit::Mark::Placed);
  piece->runAction(Spawn::create(MoveTo::create(0.3f, kind.slots[count - 1]), kit::soundStep("add.mp3")));
  if (Piece_Count_M71 >= kThreadedPieces) {
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                                 Percent_Label->setString("100%");
                                 Progress_Bar->setPercentage(100);
                                 Stage = kSticksWaitingM71;
                                 Done_Count = 0;  // the grilling counts its two skewers from zero
                                 Overlays.hand().OneWayMove(kGrillHint.from, kGrillHint.to, 0, kGrillHint.delay, 1.0f,
                                                            -1);
                               })));
    return;
  }
  Rearm_After(chore, 0.5f);
}

void Chores_Morvask::chores_71_3_process(const Chore_Row& chore) {
  const int k = Drag_Move(chore);
  if (k == 0) return;
  Sprite* stick = Loaded_Sticks_M71[k];
  Sprite* slot = Grill_Slots_M71[k];
  const int done = Land(stick, slot->position(), 0);
  stick->runAction(landingFlourish(false));
  if (done >= kSticks) {
    Chore_Complete = true;
    runAction(Sequence::create(DelayTime::create(1.3f), CallFunc::create([this] {
                                 kit::Loop_Sounds::stop(Loop_Sound_Id);
                                 Stage = kLocked;
                                 ViewCompleteParticle(0);
                               })));
    return;
  }
  const Vec2 at = slot->position();
  Rearm_After(chore, 0.7f, [this, at] { ToolEnd(at); });
}

void Chores_Morvask::Release_71(const Chore_Row& chore) {
  // The skewer is not flown home: its pieces and bare stick come back on view and the next pick-up takes it at
  // the finger again.
  const int k = Item_Index;
  if (!kit::inRange(k, kSticks)) return;
  Sprite* const* pieces = stickPieces(*this, k);
  for (int i = 1; i <= kKindPieces; ++i)
    pieces[i]->runAction(Sequence::create(DelayTime::create(0.2f), Show::create()));
  Empty_Sticks_M71[k]->runAction(Sequence::create(DelayTime::create(0.2f), Show::create()));
  const int waiting = chore.waiting;
  Loaded_Sticks_M71[k]->runAction(Sequence::create(
      DelayTime::create(0.2f), Hide::create(), kit::unlessComplete(Chore_Complete, [this, waiting] { Stage = waiting; })));
}
