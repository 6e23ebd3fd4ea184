// The drop chores: an item dragged until its box meets its slot drops there. Chore 100 loads four clothes into a
// washing machine in a fixed order (the machine's picture of each cloth marks its arrival: 255, then 254), then
// the machine spins for five seconds; chore 103 bins nine pieces of garbage in any order (a binned piece stands
// at 0, under the bin, and still answers a touch). One row per chore; what only one chore does after its drop is
// a hook of its row in the placing family (ombrix_place_rows.h).
// Relies on the placing family's row, the kit's completion steps and eased moves, and the frame's completion.
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/loop_sounds.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/rows.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/ombrix/chores_ombrix.h"
#include "chores/ombrix/ombrix_place_rows.h"
#include "engine/actions/actions.h"
#include "engine/actions/animate.h"
#include "engine/audio/audio_engine.h"
#include "services/coin_panal.h"

using namespace eng;
using namespace ombrix_stage;

namespace {

using C = Chores_ombrix;
using Items = std::span<Sprite* const>;

// The next turn after a drop: the hint, and the child may take an item again.
void nextTurn(C& c, int hint) {
  c.OneWayHand(hint);
  c.Busy_Flag = 0;
  c.Stage = kWaiting;
}

// --- chore 100
constexpr Vec2 kMachineClothesP100[] = {{400, 483}, {362, 456}, {407, 471}, {415, 443}};
constexpr Vec2 kClothesP100[] = {{377, 104}, {378, 101}, {376, 104}, {389, 86}};
constexpr int kClothCount = static_cast<int>(std::size(kClothesP100));
static_assert(kClothCount + 1 == sizeof(C::Clothes_P100) / sizeof(Sprite*) &&
              kClothCount + 1 == sizeof(C::Machine_Clothes_P100) / sizeof(Sprite*));
constexpr int kLoadHint = 10;
constexpr int kBasketOut = 17;

void buildP100(C& c) {
  c.Machine_P100 = kit::sprite("Machine_open_p100.png", {338, 300});
  c.addChild(c.Machine_P100);
  for (int k = 1; k <= kClothCount; ++k) {
    c.Machine_Clothes_P100[k] = Sprite::create(kit::numbered("cloth_machine_%d_p100.png", k));
    c.Machine_Clothes_P100[k]->setScale(1);
    c.Machine_Clothes_P100[k]->setVisible(false);
    c.addChild(c.Machine_Clothes_P100[k]);
  }
  for (int k = 1; k <= kClothCount; ++k) c.Machine_Clothes_P100[k]->setPosition(kMachineClothesP100[k - 1]);
  c.Basket_Back_P100 = kit::sprite("basket_back_p100.png", {384, 110});
  c.addChild(c.Basket_Back_P100);
  // Added from the last to the first, so cloth 1 lies on top.
  for (int k = kClothCount; k >= 1; --k) {
    c.Clothes_P100[k] = Sprite::create(kit::numbered("cloth_%d_p100.png", k));
    c.Clothes_P100[k]->setScale(1);
    c.addChild(c.Clothes_P100[k]);
  }
  for (int k = kClothCount; k >= 1; --k) c.Clothes_P100[k]->setPosition(kClothesP100[k - 1]);
  c.Basket_Front_P100 = kit::sprite("basket_up_p100.png", {384, 110});
  c.addChild(c.Basket_Front_P100);
  c.Current_Cloth_P100 = 1;
}

// The machine's picture of the cloth marks its arrival.
bool inMachineP100(const C& c, int k, const Sprite& cloth) {
  const Sprite* inside = c.Machine_Clothes_P100[k];
  return kit::hasMark(inside, kit::Mark::Fresh) && kit::meets(cloth, inside->boundingBox());
}

void droppedP100(C& c, Sprite* cloth, int k) {
  Sprite* inside = c.Machine_Clothes_P100[k];
  kit::setMark(inside, kit::Mark::Taken);
  c.Intersects_Sound();
  cloth->runAction(Sequence::create(JumpTo::create(0.5f, inside->position(), 25, 1), Hide::create()));
  inside->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
  auto bar = [&c, k] {
    c.Progress_Bar->setPercentage(static_cast<float>(25 * k));
    kit::writePercent(c.Percent_Label, c.Progress_Bar->percentage());
  };
  if (k < kClothCount) {
    kit::runTimedSteps(&c, {{0.5f, bar}, {0.6f, [&c] {
                                            ++c.Current_Cloth_P100;
                                            nextTurn(c, kLoadHint);
                                          }}});
    return;
  }
  c.Chore_Complete = true;
  kit::runTimedSteps(&c, {{0.5f, bar},
                          {0.6f, [&c] { c.wasing_method(); }},
                          {5.6f,
                           [&c] {
                             // The end of the wash silences every sound, whatever else is playing.
                             kit::Loop_Sounds::stop(c.Wash_Sound_Id_P100);
                             AudioEngine::instance().stopAll();
                             c.Machine_P100->stopAllActions();
                             c.Machine_P100->setRotation(0);
                             c.Put_Panel_Away();
                             if (coin_panal* coins = c.Overlays.coin()) coins->ViewCompleteText();
                             c.ToolOut(kBasketOut);
                           }},
                          {6.6f, [&c] { c.ViewComplete(0); }}});
}

// --- chore 103
constexpr Vec2 kGarbageP103[] = {{430, 474}, {514, 487}, {604, 169}, {257, 166}, {326, 62},
                                 {513, 78},  {702, 107}, {353, 482}, {600, 447}};
constexpr int kGarbageCount = static_cast<int>(std::size(kGarbageP103));
static_assert(kGarbageCount + 1 == sizeof(C::Garbage_P103) / sizeof(Sprite*));
constexpr Vec2 kBinAt{100, 75};
constexpr int kBinHint = 9;
constexpr int kBinOut = 14;

void buildP103(C& c) {
  c.Dustbin_P103 = kit::sprite("Dustbin_p103.png", kBinAt);
  c.addChild(c.Dustbin_P103);
  for (int k = 1; k <= kGarbageCount; ++k) {
    c.Garbage_P103[k] = Sprite::create(kit::numbered("Garbage_%d_p103.png", k));
    c.Garbage_P103[k]->setScale(1);
    c.addChild(c.Garbage_P103[k]);
  }
  for (int k = 1; k <= kGarbageCount; ++k) c.Garbage_P103[k]->setPosition(kGarbageP103[k - 1]);
  c.Dustbin_Front_P103 = kit::sprite("Dustbin_Uper_p103.png", kBinAt);
  c.addChild(c.Dustbin_Front_P103);
}

Action* wobble() {
  return Sequence::create(DelayTime::create(0.7f),
                          Spawn::create(ScaleTo::create(0.1f, 1.05f), RotateTo::create(0.1f, -5)),
                          Spawn::create(ScaleTo::create(0.1f, 1.1f), RotateTo::create(0.1f, 5)),
                          Spawn::create(ScaleTo::create(0.1f, 1.0f), RotateTo::create(0.1f, 0)));
}

// A binned piece is no longer Fresh: taken again, it never counts twice.
bool inBinP103(const C& c, int, const Sprite& piece) {
  return kit::hasMark(&piece, kit::Mark::Fresh) && kit::meets(piece, c.Dustbin_Front_P103->boundingBox());
}

void droppedP103(C& c, Sprite* piece, int k) {
  c.Intersects_Sound();
  ++c.Done_Count_P103;
  c.Dustbin_P103->runAction(wobble());
  c.Dustbin_Front_P103->runAction(wobble());
  const float shrink = k == 5 || k == 6 ? 0.5f : 1.0f;
  piece->runAction(Sequence::create(
      JumpTo::create(0.5f, {100, 200}, 100, 1), kit::soundStep("item_dust.mp3"),
      Spawn::create(MoveTo::create(0.25f, {100, 125}), ScaleTo::create(0.25f, shrink), RotateBy::create(0.25f, 360)),
      Spawn::create(MoveTo::create(0.25f, {100, 0}), RotateBy::create(0.25f, 360)), CallFunc::create([&c, piece] {
        piece->setOpacity(0);
        // The count as it stands when the piece lands: after the last drop it reads past nine and fills the bar.
        c.Progress_Bar->setPercentage(static_cast<float>(11.11 * c.Done_Count_P103));
        kit::writePercent(c.Percent_Label, c.Progress_Bar->percentage());
      })));
  if (c.Done_Count_P103 < kGarbageCount) {
    kit::runTimedSteps(&c, {{1.1f, [&c] { nextTurn(c, kBinHint); }}});
    return;
  }
  c.Done_Count_P103 = kGarbageCount + 1;
  c.Chore_Complete = true;
  c.Finish_After(1.1f, kBinOut, true);
}

// Chore 100's clothes are drawn over everything while held.
void raise(C& c, int k) { c.Clothes_P100[k]->setGlobalZOrder(1); }

const ombrix_place::Place_Chore kDropChores[] = {
    {.chore = 100,
     .drag = {.items = [](const C& c) { return kit::oneBased(c.Clothes_P100); }, .free = kit::Free_When::Always,
              .takes = [](const C& c, int k) { return k == c.Current_Cloth_P100; }, .to_finger = false,
              .reached = inMachineP100, .picked = raise},
     .held = &C::Current_Cloth_P100, .panel = true, .raised = true, .hint = kLoadHint, .build = buildP100,
     .landed = droppedP100},
    // Every piece under the finger is taken in turn, each with its pick-up sound, so the highest-numbered one ends
    // in hand; the others stay where they lie. A binned piece may be taken again and goes back under the bin when
    // let go.
    {.chore = 103,
     .drag = {.items = [](const C& c) { return kit::oneBased(c.Garbage_P103); }, .free = kit::Free_When::Always,
              .every = true, .to_finger = false, .reached = inBinP103},
     .held = &C::Dragged_Index_P103, .panel = true, .hint = kBinHint, .build = buildP103, .landed = droppedP103},
};

}  // namespace

const ombrix_place::Place_Chore* ombrix_place::dropOf(int chore) { return kit::rowOf(kDropChores, chore); }

void Chores_ombrix::wasing_method() {
  for (Sprite* inside : kit::oneBased(Machine_Clothes_P100)) inside->setVisible(false);
  Machine_P100->setPicture("Cloth_Spin_1_p100.png");
  kit::runTimedSteps(this, {{0.5f, [this] { wasing_2_method(); }}});
}

void Chores_ombrix::wasing_2_method() {
  const std::vector<std::string> spin{"Cloth_Spin_2_p100.png", "Cloth_Spin_3_p100.png"};
  Machine_P100->runAction(RepeatForever::create(Animate::create(spin, 0.25f)));
  // Kept so that leaving the scene mid-wash stops it too.
  Loops.start(Wash_Sound_Id_P100, "P031_wash_machine.mp3");
  Machine_P100->runAction(
      RepeatForever::create(Sequence::create(RotateTo::create(0.5f, -1), RotateTo::create(0.5f, 1))));
}
