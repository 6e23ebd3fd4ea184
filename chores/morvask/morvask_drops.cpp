// The item drop chores of the Morvask scene: 58, five books from the floor back onto the shelf; 61, twelve dry
// fruits fed into the cutter in three batches of four, each batch brought and taken away by its bowl; 65, four
// eggs broken into a bowl. An item is taken, carried, and lands when it meets its target: it snaps there, hops
// and adds its share; the chore's last item starts the completion.
#include "chores/kit/completion.h"
#include "chores/kit/drag_row.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sounds.h"
#include "chores/morvask/morvask_rows.h"
#include "chores/morvask/morvask_stages.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace morvask_stage;

namespace {

using M = Chores_Morvask;

constexpr Vec2 kFloor[] = {{414, 157}, {654, 135}, {91, 127}, {285, 45}, {543, 45}};
constexpr Vec2 kShelf[] = {{658, 588}, {215, 767}, {329, 768}, {132, 409}, {409, 590}};
constexpr int kBooks = static_cast<int>(std::size(kFloor));
static_assert(std::size(kShelf) == std::size(kFloor));
static_assert(kBooks + 1 == sizeof(Chores_Morvask::Floor_Books_M58) / sizeof(Sprite*));

// Chore 61: per batch its items, their places in the bowl as set up (1000 to the right of the screen) and what
// the bowl's departure after the fourth calls.
using Items_61 = Sprite* (Chores_Morvask::*)[5];
struct Batch_61 {
  int waiting = 0;
  Items_61 items = nullptr;
  const char* picture = nullptr;
  Vec2 places[4];
  float next_case = 0;  // 0: the completion
};
constexpr Batch_61 kBatches[] = {
    {.waiting = kWalnutsWaitingM61, .items = &M::Walnuts_M61, .picture = "akhrot_image_Morvask.png",
     .places = {{1587, 124}, {1632, 140}, {1628, 114}, {1671, 128}}, .next_case = 7},
    {.waiting = kDropsWaitingM61, .items = &M::Drop_Pieces_M61, .picture = "drop_image_Morvask.png",
     .places = {{1586, 127}, {1611, 132}, {1638, 134}, {1667, 133}}, .next_case = 8},
    {.waiting = kAlmondsWaitingM61, .items = &M::Almonds_M61, .picture = "badam_image_Morvask.png",
     .places = {{1591, 125}, {1623, 118}, {1659, 117}, {1598, 114}}},
};
constexpr int kBatchItems = 4;
static_assert(kBatchItems + 1 == sizeof(Chores_Morvask::Walnuts_M61) / sizeof(Sprite*));
constexpr Vec2 kBowlIn{-1000, 0};
constexpr Rect kCutterMouth{{467, 766}, {30, 30}};
constexpr double kFruitShare = 8.33;
constexpr Hint kFruitHint{{638, 106}, {476, 740}, 1.1f};
constexpr Hint kFruitBackHint{kFruitHint.from, kFruitHint.to, 0.3f};

// The batch a row of chore 61 waits in; the first for any other.
const Batch_61& batchOf(const Chore_Row& row) {
  for (const Batch_61& b : kBatches)
    if (b.waiting == row.waiting) return b;
  return kBatches[0];
}

// A batch's items are taken while shown and land when they meet the cutter's mouth; one let go flies back to
// its place in the bowl.
template <std::size_t B>
constexpr kit::Drag_Row<M> fruitDrag() {
  return {.items = [](const M& m) { return kit::oneBased(m.*kBatches[B].items); },
          .free = kit::Free_When::Shown,
          .home = [](const M&, int i) { return kBatches[B].places[i - 1] + kBowlIn; },
          .reached = [](const M&, int, const Sprite& item) { return kit::meets(item, kCutterMouth); }};
}
constexpr kit::Drag_Row<M> kFruitDrags[] = {fruitDrag<0>(), fruitDrag<1>(), fruitDrag<2>()};
static_assert(std::size(kFruitDrags) == std::size(kBatches));

// Chore 65: the plate eggs as set up, the bowl's mouth and the path of a broken egg.
constexpr Vec2 kPlateEggs[] = {{1591, 143}, {1673, 142}, {1590, 58}, {1674, 61}};
constexpr int kEggs = static_cast<int>(std::size(kPlateEggs));
static_assert(kEggs + 1 == sizeof(Chores_Morvask::Plate_Eggs_M65) / sizeof(Sprite*));
constexpr Rect kBowlMouth{{383, 509}, {20, 20}};
constexpr double kEggShare = 25;
constexpr Hint kEggHint{{641, 98}, {395, 461}, 1.2f};
constexpr Hint kEggBackHint{kEggHint.from, kEggHint.to, 0.3f};

// A plate egg is taken until it broke (its box stays while hidden); the held egg follows the finger to the bowl.
constexpr kit::Drag_Row<M> kEggDrag{
    .items = [](const M& m) { return kit::oneBased(m.Plate_Eggs_M65); },
    .free = kit::Free_When::Always,
    .takes = [](const M& m, int i) { return !m.Broken_Eggs_M65[i]; },
    .held = [](const M& m, int i) { return m.Held_Eggs_M65[i]; },
    .home = [](const M&, int i) { return kPlateEggs[i - 1] + kBowlIn; },
    .reached = [](const M&, int, const Sprite& egg) { return kit::meets(egg, kBowlMouth); },
    .picked = [](M& m, int i) {
      m.Plate_Eggs_M65[i]->setVisible(false);
      m.Held_Eggs_M65[i]->setVisible(true);
      m.Held_Eggs_M65[i]->setLocalZOrder(2);
    },
    .hide_at_home = true,
    .item_again = true};

Action* easedBy(Vec2 by) { return EaseBackInOut::create(MoveBy::create(1.0f, by)); }


constexpr double kBookShare = 20;

// A floor book is taken while shown; its shelf copy follows the finger until it meets its own slot.
constexpr kit::Drag_Row<M> kBookDrag{
    .items = [](const M& m) { return kit::oneBased(m.Floor_Books_M58); },
    .free = kit::Free_When::Shown,
    .held = [](const M& m, int i) { return m.Held_Books_M58[i]; },
    .home = [](const M&, int i) { return kFloor[i - 1]; },
    .reached = [](const M& m, int i, const Sprite& book) {
      return kit::meets(book, m.Shelf_Slots_M58[i]->boundingBox());
    },
    .picked = [](M& m, int i) {
      m.Floor_Books_M58[i]->setVisible(false);
      m.Held_Books_M58[i]->setVisible(true);
      m.Held_Books_M58[i]->setLocalZOrder(2);
    },
    .hide_at_home = true,
    .item_again = true};

// Nothing slides in: the books lie on the floor and the layer hands them over after 0.3 s.
constexpr Chore_Row kDropChores[] = {
    {.chore = 58, .waiting = kWaitingM58, .drag = kHeldM58, .tool = nullptr,
     .background = "book_setup_color_bg_Morvask.png",
     .arrival_wait = 0.3f, .arrival_hint = {kFloor[0], kShelf[0], 0.4f}, .release_hint_none = true,
     .build = &M::Build_Chore_58, .arrive = &M::Arrive_58, .step = &M::chores_58_process,
     .send_back = &M::Release_58, .items = &kBookDrag, .in_hand = &M::Dragged_Index},
    // The bowl brings each batch; the later two come through their own arrival cases.
    {.chore = 61, .waiting = kWalnutsWaitingM61, .drag = kWalnutsHeldM61, .tool = nullptr,
     .background = "drai_fruit_cutter_bg_Morvask.png",
     .arrival_wait = kArrivesItself, .arrival_hint = kFruitHint, .release_hint = kFruitBackHint,
     .build = &M::Build_Chore_61, .arrive = &M::Arrive_61, .step = &M::chores_61_1_process,
     .items = &kFruitDrags[0], .in_hand = &M::Dragged_Index_M61},
    {.chore = 61, .waiting = kDropsWaitingM61, .drag = kDropsHeldM61, .arrival_case = 7, .tool = nullptr,
     .arrival_wait = kArrivesItself, .shows_panel = false,
     .arrival_hint = kFruitHint, .release_hint = kFruitBackHint, .arrive = &M::Arrive_61,
     .step = &M::chores_61_2_process, .items = &kFruitDrags[1], .in_hand = &M::Dragged_Index_M61},
    {.chore = 61, .waiting = kAlmondsWaitingM61, .drag = kAlmondsHeldM61, .arrival_case = 8, .tool = nullptr,
     .arrival_wait = kArrivesItself, .shows_panel = false,
     .arrival_hint = kFruitHint, .release_hint = kFruitBackHint, .arrive = &M::Arrive_61,
     .step = &M::chores_61_3_process, .items = &kFruitDrags[2], .in_hand = &M::Dragged_Index_M61},
    {.chore = 65, .waiting = kWaitingM65, .drag = kHeldM65, .tool = nullptr, .background = "egg_broken_bg_Morvask.png",
     .arrival_wait = kArrivesItself, .arrival_hint = kEggHint, .release_hint = kEggBackHint,
     .build = &M::Build_Chore_65, .arrive = &M::Arrive_65, .step = &M::chores_65_process,
     .items = &kEggDrag},
};

}  // namespace

std::span<const Chore_Row> dropChores() { return kDropChores; }

void Chores_Morvask::Build_Chore_58(const Chore_Row&) {
  for (int i = 1; i <= kBooks; ++i) {
    Floor_Books_M58[i] = hiddenSprite(this, kit::numbered("FloorBook_%d_Morvask.png", i), kFloor[i - 1], 2);
    Held_Books_M58[i] = hiddenSprite(this, kit::numbered("ShellBook_%d_Morvask.png", i), kShelf[i - 1]);
    Shelf_Slots_M58[i] = hiddenSprite(this, kit::numbered("ShellBook_%d_Morvask.png", i), kShelf[i - 1]);
  }
}

void Chores_Morvask::Arrive_58(const Chore_Row&) {
  for (int i = 1; i <= kBooks; ++i) Floor_Books_M58[i]->setVisible(true);
}

void Chores_Morvask::chores_58_process(const Chore_Row& chore) {
  const int i = Drag_Move(chore);
  if (i == 0) return;
  Sprite* book = Held_Books_M58[i];
  Sprite* slot = Shelf_Slots_M58[i];
  const int done = Land(book, slot->position(), kBookShare);
  book->runAction(JumpBy::create(0.5f, {0, 0}, 50, 1));
  ToolEnd(slot->position());
  // Only a landed book moves the chore on; the last one starts the completion.
  if (done >= kBooks)
    Finish_After(0.6f);
  else
    Rearm_After(chore, 0.6f);
}

void Chores_Morvask::Release_58(const Chore_Row& chore) {
  const int i = Dragged_Index;
  const int waiting = chore.waiting;
  kit::dragRelease(*this, kBookDrag, Drag_Of(chore, Dragged_Index), Chore_Complete, [this, i, waiting] {
    Held_Books_M58[i]->setLocalZOrder(1);
    Stage = waiting;
  });
}

// --- chore 61 ------------------------------------------------------------------------------------------------

void Chores_Morvask::Build_Chore_61(const Chore_Row&) {
  Bowl_Shadow_M61 = hiddenSprite(this, "bowl_shadow_Morvask.png", {1622, 121});
  Fruit_Bowl_M61 = hiddenSprite(this, "drai_fruit_bowl_Morvask.png", {1622, 121});
  Mix_Bowl_M61 = hiddenSprite(this, "mix_bowl_Morvask.png", {256, 219});
  // Not hidden: it cannot be seen until the first walnut scales it up.
  Fruit_Mix_M61 = hiddenSprite(this, "drai_fruit_mix_Morvask.png", {227, 226});
  Fruit_Mix_M61->setScale(0);
  Fruit_Mix_M61->setVisible(true);
  Mix_Fall_M61 = hiddenSprite(this, "drai_fruit_mix_drop_anim_1_Morvask.png", {304, 306});
  Mix_Fall_M61->runAction(RepeatForever::create(
      Animate::create({"drai_fruit_mix_drop_anim_1_Morvask.png", "drai_fruit_mix_drop_anim_2_Morvask.png"}, 0.25f)));
  for (int i = 1; i <= kBatchItems; ++i)
    for (const Batch_61& b : kBatches) (this->*b.items)[i] = hiddenSprite(this, b.picture, b.places[i - 1]);
  Fruit_Bowl_Top_M61 = hiddenSprite(this, "drai_fruit_bowl_top_view_Morvask.png", {1640, 111});
  Fruit_Bowl_Top_M61->setScale(0.9f);
  Mix_Bowl_Top_M61 = hiddenSprite(this, "drai_fruit_bowl_top_view_Morvask.png", {254, 220});
}

void Chores_Morvask::Arrive_61(const Chore_Row& row) {
  const Batch_61& batch = batchOf(row);
  Dragged_Index_M61 = 0;
  if (&batch == &kBatches[0])
    for (Sprite* s : {Fruit_Bowl_Top_M61, Fruit_Bowl_M61, Bowl_Shadow_M61, Mix_Bowl_Top_M61, Mix_Bowl_M61})
      s->setVisible(true);
  for (int i = 1; i <= kBatchItems; ++i) {
    Sprite* item = (this->*batch.items)[i];
    item->setVisible(true);
    item->runAction(easedBy(kBowlIn));
  }
  Fruit_Bowl_M61->runAction(slideWithSound(kBowlIn));
  Fruit_Bowl_Top_M61->runAction(easedBy(kBowlIn));
  const int waiting = row.waiting;
  Bowl_Shadow_M61->runAction(Sequence::create(easedBy(kBowlIn), CallFunc::create([this, waiting] { Stage = waiting; })));
}

void Chores_Morvask::chores_61_1_process(const Chore_Row& row) { Move_61(row); }
void Chores_Morvask::chores_61_2_process(const Chore_Row& row) { Move_61(row); }
void Chores_Morvask::chores_61_3_process(const Chore_Row& row) { Move_61(row); }

void Chores_Morvask::Move_61(const Chore_Row& row) {
  const int i = Drag_Move(row);
  if (i == 0) return;
  const Batch_61& batch = batchOf(row);
  const bool first = &batch == &kBatches[0], last = &batch == &kBatches[std::size(kBatches) - 1];
  Sprite* item = (this->*batch.items)[i];
  const int done = Land(item, kCutterMouth.origin, kFruitShare);
  item->runAction(Sequence::create(JumpBy::create(0.5f, {0, 0}, 50, 1), Hide::create()));
  // One machine sound per batch, from its first landing to its end: a second start would leave the first
  // looping with no id to stop it by.
  Mix_Fall_M61->runAction(Sequence::create(DelayTime::create(0.7f), Show::create(), CallFunc::create([this] {
    if (AudioEngine::instance().state(Loop_Sound_Id) != AudioState::kPlaying)
      Loops.start(Loop_Sound_Id, "machine_vibration.mp3");
  })));
  if (first) Fruit_Mix_M61->runAction(Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0.4f, 1.0f)));

  if (done < kBatchItems) return Rearm_After(row, 0.6f);
  ToolEnd({475, 758});
  Mix_Fall_M61->runAction(Sequence::create(DelayTime::create(1.0f), Hide::create(), CallFunc::create([this, last] {
    kit::Loop_Sounds::stop(Loop_Sound_Id);
    if (last) AudioEngine::instance().stopAll();
  })));
  constexpr Vec2 kBowlOut{1000, 0};
  if (last)
    Fruit_Bowl_M61->runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([this] { Complete_Bar(); }),
                                               slideWithSound(kBowlOut)));
  else
    Fruit_Bowl_M61->runAction(Sequence::create(DelayTime::create(0.6f), slideWithSound(kBowlOut)));
  Fruit_Bowl_Top_M61->runAction(Sequence::create(DelayTime::create(0.6f), easedBy(kBowlOut)));
  const float next = batch.next_case;
  Bowl_Shadow_M61->runAction(Sequence::create(DelayTime::create(0.6f), easedBy(kBowlOut), CallFunc::create([this, next] {
    if (next != 0)
      ToolCome(next);
    else
      ViewCompleteParticle(0);
  })));
}

// --- chore 65 ------------------------------------------------------------------------------------------------

void Chores_Morvask::Build_Chore_65(const Chore_Row&) {
  Egg_Plate_M65 = hiddenSprite(this, "egg_plate_Morvask.png", {1640, 93});
  for (int i = 1; i <= kEggs; ++i) {
    Plate_Eggs_M65[i] = hiddenSprite(this, "plate_egg_Morvask.png", kPlateEggs[i - 1]);
    Held_Eggs_M65[i] = hiddenSprite(this, "egg_1_Morvask.png", {1000, 143});
    Yolks_M65[i] = hiddenSprite(this, "egg_Morvask.png", {392, 511});
    Yolks_M65[i]->setScale(0.5f);
  }
}

void Chores_Morvask::Arrive_65(const Chore_Row& row) {
  for (int i = 1; i <= kEggs; ++i)
    Plate_Eggs_M65[i]->runAction(Sequence::create(Show::create(), slideWithSound(kBowlIn)));
  const int waiting = row.waiting;
  Egg_Plate_M65->runAction(Sequence::create(Show::create(), slideWithSound(kBowlIn),
                                            CallFunc::create([this, waiting] { Stage = waiting; })));
}

void Chores_Morvask::chores_65_process(const Chore_Row& row) {
  // Only an egg that reached the bowl breaks; every move short of it just carries the egg.
  const int i = Drag_Move(row);
  if (i == 0) return;
  Sprite* egg = Held_Eggs_M65[i];
  const int done = Land(egg, kBowlMouth.origin, kEggShare);
  Broken_Eggs_M65[i] = true;
  Sprite* yolk = Yolks_M65[i];
  egg->runAction(Sequence::create(
      JumpTo::create(0.5f, {391, 686}, 50, 1), CallFunc::create([egg] {
        egg->setPicture("egg_2_Morvask.png");
        kit::playOnce("egg_1_Crack.mp3");
      }),
      MoveTo::create(0.2f, kBowlMouth.origin), CallFunc::create([yolk] {
        kit::playOnce("egg_drop.mp3");
        yolk->runAction(Spawn::create(Show::create(), ScaleTo::create(0.5f, 1.0f), MoveTo::create(0.5f, {388, 493})));
      }),
      DelayTime::create(0.5f), MoveTo::create(0.2f, {-617, 509}), Hide::create()));

  if (done < kEggs)
    return Rearm_After(row, 1.3f, [this, yolk] {
      ToolEnd(yolk->position());
      Overlays.hand().OneWayMove(kEggBackHint.from, kEggBackHint.to, 0, kEggBackHint.delay, 1.0f, -1);
    });
  Chore_Complete = true;
  Egg_Plate_M65->runAction(Sequence::create(DelayTime::create(1.3f), slideWithSound({1000, 0}),
                                            CallFunc::create([this] {
                                              ViewCompleteParticle(0);
                                              Complete_Bar();
                                            })));
}
