// The fruit and fish drag chores of the Morvask scene: 79, five fresh fruits taken out of a basket onto their
// spots on a stand; 81, eight fish swimming round a pool caught one at a time with a held net; 82, six dirty
// fruits dragged into a bin. Each item done counts, raises the bar and plays its own landing; the last one ends
// the chore.
#include "chores/kit/carry.h"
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

// Chore 79: the fruits' homes on the stand's side (they wait 1000 to the right), their spots, and which are
// drawn facing the other way on their spots.
constexpr Vec2 kFruitHomes[] = {{131, 158}, {148, 143}, {237, 165}, {311, 169}, {206, 146}};
constexpr Vec2 kFruitSpots[] = {{506, 758}, {261, 598}, {518, 375}, {229, 363}, {478, 562}};
constexpr bool kFlippedOnSpot[] = {true, false, false, true, false};
constexpr int kFruits = static_cast<int>(std::size(kFruitHomes));
static_assert(std::size(kFruitSpots) == kFruits && std::size(kFlippedOnSpot) == kFruits);
static_assert(kFruits + 1 == sizeof(Chores_Morvask::Fruits_M79) / sizeof(Sprite*));
constexpr Vec2 kBasketAt{217, 123};
constexpr Vec2 kFruitHintFrom{230, 128};

// Chore 81: each fish's start, turn and swim; its partner in the net, in the net's own space.
struct Fish_81 {
  Vec2 start{};
  float rotation = 0;
  bool flipped = false;
  Vec2 turn{};  // where it swims first
  float to_turn = 0;
  bool flipped_at_turn = false;
  float back = 0;  // the swim back to its start
  Vec2 in_net{};
};
constexpr Fish_81 kFish[] = {
    {.start = {459, 132}, .turn = {463, 520}, .to_turn = 6, .flipped_at_turn = true, .back = 4,
     .in_net = {48.599182f, 144.431152f}},
    {.start = {557, 517}, .rotation = -30, .turn = {320, 836}, .to_turn = 4, .flipped_at_turn = true, .back = 4,
     .in_net = {42.599121f, 123.698761f}},
    {.start = {625, 290}, .rotation = -90, .turn = {171, 316}, .to_turn = 5, .flipped_at_turn = true, .back = 4,
     .in_net = {103.799072f, 95.755096f}},
    {.start = {243, 549}, .flipped = true, .turn = {273, 155}, .to_turn = 6, .back = 5.5f,
     .in_net = {68.999084f, 132.712845f}},
    {.start = {296, 822}, .rotation = -90, .flipped = true, .turn = {515, 752}, .to_turn = 4, .back = 4,
     .in_net = {78.599121f, 130.910034f}},
    {.start = {295, 355}, .turn = {327, 569}, .to_turn = 5, .flipped_at_turn = true, .back = 3,
     .in_net = {91.799072f, 115.58609f}},
    {.start = {160, 285}, .rotation = 50, .turn = {602, 493}, .to_turn = 3, .flipped_at_turn = true, .back = 4,
     .in_net = {102.59906f, 102.064972f}},
    {.start = {473, 830}, .rotation = 50, .flipped = true, .turn = {272, 609}, .to_turn = 4, .back = 6,
     .in_net = {65.399109f, 149.839615f}},
};
constexpr int kFishCount = static_cast<int>(std::size(kFish));
static_assert(kFishCount + 1 == sizeof(Chores_Morvask::Fish_M81) / sizeof(Sprite*));
constexpr Vec2 kNetHome{649, 108};
constexpr Vec2 kNetMouth{-100, 100};  // the probe from the finger
constexpr double kFishShare = 12.5;
constexpr Hint kPoolHint{{635, 143}, {446, 456}, 0.3f};

// Chore 82.
constexpr Vec2 kDirtyFruits[] = {{223, 596}, {502, 381}, {536, 203}, {465, 764}, {223, 210}, {335, 564}};
constexpr int kDirtyCount = static_cast<int>(std::size(kDirtyFruits));
static_assert(kDirtyCount + 1 == sizeof(Chores_Morvask::Dirty_Fruits_M82) / sizeof(Sprite*));
constexpr Rect kBinMouth{625, 139, 10, 10};
constexpr double kDirtyShare = 16.66;

Action* slidesLeft() { return EaseBackInOut::create(MoveBy::create(1.0f, -kit::kSlide)); }

// Chore 79: a fruit is taken while Fresh and fits only its own spot, which pulses while the fruit is held.
constexpr kit::Drag_Row<M> kFruitDrag{
    .items = [](const M& m) { return kit::oneBased(m.Fruits_M79); },
    .home = [](const M&, int k) { return kFruitHomes[k - 1]; },
    .reached = [](const M& m, int k, const Sprite& fruit) {
      return kit::meets(fruit, m.Fruit_Spots_M79[k]->boundingBox());
    },
    .picked = [](M& m, int k) {
      m.Fruits_M79[k]->setFlippedX(kFlippedOnSpot[k - 1]);
      m.Fruit_Spots_M79[k]->stopAllActions();  // a pulse started again replaces the last one
      m.Fruit_Spots_M79[k]->runAction(
          RepeatForever::create(Sequence::create(FadeTo::create(0.7f, 150), FadeTo::create(0.7f, 10))));
    }};
// Chore 82: a shown dirty fruit goes over the others into the bin's mouth.
constexpr kit::Drag_Row<M> kDirtyDrag{
    .items = [](const M& m) { return kit::oneBased(m.Dirty_Fruits_M82); },
    .free = kit::Free_When::Shown,
    .home = [](const M&, int k) { return kDirtyFruits[k - 1]; },
    .reached = [](const M&, int, const Sprite& fruit) { return kit::meets(fruit, kBinMouth); },
    .picked = [](M& m, int k) { m.Dirty_Fruits_M82[k]->setLocalZOrder(3); }};

constexpr Chore_Row kFruitFishChores[] = {
    {.chore = 79, .waiting = kWaitingM79, .drag = kHeldM79, .tool = &M::Basket_Top_M79,
     .background = "new_fruit_apply_bg_Morvask.png",
     .arrival_hint = {kFruitHintFrom, {386, 507}, 1.3f}, .release_sound = Release_Sound::Rub,
     .build = &M::Build_Chore_79, .arrive = &M::Arrive_79, .step = &M::chores_79_process,
     .released = &M::Release_79, .rehint = &M::Rehint_79, .items = &kFruitDrag, .in_hand = &M::Dragged_Index},
    {.chore = 81, .waiting = kWaitingM81, .drag = kHeldM81, .tool = &M::Net_M81, .home = {643, 138},
     .background = "swimming_pool_fish_remove_bg_Morvask.png", .arrival_hint = {{635, 143}, {446, 456}, 1.3f},
     .release_hint = kPoolHint, .release_sound = Release_Sound::All, .build = &M::Build_Chore_81,
     .arrive = &M::Arrive_81, .step = &M::chores_81_process},
    {.chore = 82, .waiting = kWaitingM82, .drag = kHeldM82, .tool = nullptr,
     .background = "durty_fruit_remove_bg_Morvask.png",
     .arrival_wait = 0, .arrival_hint = {{269, 573}, {635, 143}, 1.3f}, .release_sound = Release_Sound::Rub,
     .build = &M::Build_Chore_82, .arrive = &M::Arrive_82, .step = &M::chores_82_process,
     .rehint = &M::Rehint_82, .items = &kDirtyDrag, .in_hand = &M::Dragged_Index},
};

}  // namespace

std::span<const Chore_Row> fruitFishChores() { return kFruitFishChores; }

// --- chore 79 ------------------------------------------------------------------------------------------------

void Chores_Morvask::Build_Chore_79(const Chore_Row&) {
  Basket_M79 = hiddenSprite(this, "basket_Morvask_Fruits.png", kBasketAt + kit::kSlide);
  for (int k = 1; k <= kFruits; ++k) {
    const std::string fruit = kit::numbered("fruit_%d_Morvask.png", k);
    Fruits_M79[k] = hiddenSprite(this, fruit, kFruitHomes[k - 1] + kit::kSlide);
    // A spot stays on view, invisible until its fruit is held.
    Sprite* spot = kit::sprite(fruit, kFruitSpots[k - 1]);
    spot->setOpacity(0);
    spot->setFlippedX(kFlippedOnSpot[k - 1]);
    addChild(spot, 0);
    Fruit_Spots_M79[k] = spot;
  }
  // Added after the fruits, so that it draws over them.
  Basket_Top_M79 = hiddenSprite(this, "basket_top_Morvask.png", kBasketAt + kit::kSlide);
}

void Chores_Morvask::Arrive_79(const Chore_Row&) {
  // The basket top slides in with the frame's arrival sound; the basket and its fruits come with it.
  for (int k = 1; k <= kFruits; ++k) Fruits_M79[k]->runAction(Sequence::create(Show::create(), slidesLeft()));
  Basket_M79->runAction(Sequence::create(Show::create(), slidesLeft()));
}

void Chores_Morvask::chores_79_process(const Chore_Row& chore) {
  const int k = Drag_Move(chore);
  if (k == 0) return;
  Sprite* fruit = Fruits_M79[k];
  Sprite* spot = Fruit_Spots_M79[k];
  const int done = Land(fruit, spot->position(), 20);
  fruit->runAction(landingFlourish(false));
  spot->stopAllActions();
  spot->setVisible(false);
  spot->setPosition(kit::kParked);
  if (done >= kFruits) {
    // The basket leaves while the completion starts.
    Basket_M79->runAction(Sequence::create(DelayTime::create(0.6f), slideWithSound(-kit::kSlide)));
    Basket_Top_M79->runAction(Sequence::create(DelayTime::create(0.6f), slidesLeft()));
    return Finish_After(0.6f);
  }
  const Vec2 at = fruit->position();
  Rearm_After(chore, 0.6f, [this, at] { ToolEnd(at); });
}

void Chores_Morvask::Release_79(const Chore_Row&) {
  const int k = Dragged_Index;
  if (!kit::inRange(k, kFruits)) return;
  Fruit_Spots_M79[k]->stopAllActions();
  Fruit_Spots_M79[k]->setOpacity(0);
  Fruits_M79[k]->setFlippedX(false);
}

void Chores_Morvask::Rehint_79(const Chore_Row&) {
  const int k = Dragged_Index;
  if (!kit::inRange(k, kFruits)) return;
  Overlays.hand().OneWayMove(kFruitHintFrom, Fruit_Spots_M79[k]->position(), 0, 0.3f, 1.0f, -1);
}

// --- chore 81 ------------------------------------------------------------------------------------------------

void Chores_Morvask::Build_Chore_81(const Chore_Row&) {
  Net_M81 = hiddenSprite(this, "fish_net_Morvask.png", kNetHome + kit::kSlide, 0, {0.8f, 0.2f});
  for (int i = 1; i <= kFishCount; ++i) {
    const Fish_81& f = kFish[i - 1];
    Fish_M81[i] = hiddenSprite(this, "fish_anim_1_Morvask.png", f.start);
    Fish_M81[i]->setRotation(f.rotation);
    Fish_M81[i]->setFlippedY(f.flipped);
    // Its partner waits behind the net until the fish is caught.
    Caught_Fish_M81[i] = hiddenSprite(Net_M81, "fish_anim_1_Morvask.png", f.in_net, -1);
    Caught_Fish_M81[i]->setRotation(f.rotation);
    Caught_Fish_M81[i]->setFlippedY(f.flipped);
  }
}

void Chores_Morvask::FishAnimation() {
  for (int i = 1; i <= kFishCount; ++i)
    Fish_M81[i]->runAction(RepeatForever::create(
        Animate::create({"fish_anim_1_Morvask.png", "fish_anim_2_Morvask.png", "fish_anim_2_Morvask.png"}, 0.5f)));
}

void Chores_Morvask::Arrive_81(const Chore_Row&) {
  FishAnimation();
  for (int i = 1; i <= kFishCount; ++i) {
    const Fish_81& f = kFish[i - 1];
    Fish_M81[i]->setVisible(true);
    Fish_M81[i]->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(f.to_turn, f.turn), FlipY::create(f.flipped_at_turn),
                         MoveTo::create(f.back, f.start), FlipY::create(!f.flipped_at_turn))));
  }
}

void Chores_Morvask::chores_81_process(const Chore_Row& chore) {
  // At most one fish a move: two under the net are caught one after the other. A caught one hides at once.
  const int i = kit::carryStep(*this, Net_M81, Tool_Probe, Touch_Pos, kit::oneBased(Fish_M81),
                               {.probe_offset = kNetMouth, .area = kit::Hit_Area::Scene_Box});
  if (i == 0) return;
  Sprite* fish = Fish_M81[i];
  const Vec2 caught_at = fish->position();
  Stage = kBusy;
  ++Done_Count;
  fish->stopAllActions();
  fish->runAction(Sequence::create(Spawn::create(Hide::create(), kit::soundStep("bubble_pop.mp3")),
                                   Place::create(kit::kParked)));
  Caught_Fish_M81[i]->setVisible(true);
  kit::addProgress(Progress_Bar, Percent_Label, kFishShare);
  if (Done_Count >= kFishCount) {
    Chore_Complete = true;
    Net_M81->runAction(Sequence::create(DelayTime::create(0.8f), CallFunc::create([this] { Complete_Bar(); }),
                                        MoveTo::create(0.2f, Tool_Home_Pos),
                                        CallFunc::create([this] { ViewCompleteParticle(0); })));
    return;
  }
  // The net stays held: the re-arm hands the netting back without a new pick-up.
  const int held = chore.drag;
  runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([this, caught_at, held] {
                               ToolEnd(caught_at);
                               Stage = held;
                             })));
}

// --- chore 82 ------------------------------------------------------------------------------------------------

void Chores_Morvask::Build_Chore_82(const Chore_Row&) {
  for (int k = 1; k <= kDirtyCount; ++k)
    Dirty_Fruits_M82[k] = hiddenSprite(this, kit::numbered("dirty_fruit_%d_Morvask.png", k), kDirtyFruits[k - 1]);
  Dustbin_M82 = hiddenSprite(this, "dustbin_Morvask.png", {675, 0});
}

void Chores_Morvask::Arrive_82(const Chore_Row&) {
  Dustbin_M82->setVisible(true);
  for (int k = 1; k <= kDirtyCount; ++k) Dirty_Fruits_M82[k]->setVisible(true);
}

void Chores_Morvask::chores_82_process(const Chore_Row& chore) {
  const int k = Drag_Move(chore);
  if (k == 0) return;
  Sprite* fruit = Dirty_Fruits_M82[k];
  const Vec2 mouth = kBinMouth.origin;
  const int done = Land(fruit, mouth, kDirtyShare, false);
  fruit->runAction(Sequence::create(Spawn::create(RotateTo::create(0.5f, 720), ScaleTo::create(0.5f, 0.5f),
                                                  MoveTo::create(0.5f, mouth), kit::soundStep("trash_.mp3")),
                                    Hide::create(), Place::create(kit::kParked)));
  if (done >= kDirtyCount) return Finish_After(0.6f, 0.3f);
  Rearm_After(chore, 0.6f, [this, mouth] { ToolEnd(mouth); });
}

void Chores_Morvask::Rehint_82(const Chore_Row&) {
  // Once the fifth fruit is binned no hint comes back.
  if (Dirty_Fruits_M82[5]->isVisible()) Overlays.hand().OneWayMove({232, 210}, {628, 136}, 0, 0.3f, 1.0f, -1);
}
