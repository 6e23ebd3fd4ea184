// Chores 140 and 153: things fall from above the screen over and over, each with its own timing drawn once, and a
// catcher dragged along the bottom edge catches what it touches. Chore 140 catches seven toys in a box; chore 153
// feeds a flower four fertiliser bags, while a fly it catches only makes it look ill.
#include <iterator>
#include <type_traits>

#include "game/globals.h"
#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sounds.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"
#include "engine/base/random.h"

using namespace eng;

namespace {

// Whole seconds, both bounds included.
struct Span {
  int low;
  int high;
};
struct Fall_Timing {
  Span first_wait;
  Span fall;
  Span bottom_wait;
};
constexpr Fall_Timing kToys_T140{.first_wait = {7, 15}, .fall = {9, 13}, .bottom_wait = {3, 6}};
constexpr Fall_Timing kBags_T153{.first_wait = {2, 6}, .fall = {9, 13}, .bottom_wait = {2, 6}};
constexpr Fall_Timing kFlies_T153{.first_wait = {1, 5}, .fall = {10, 14}, .bottom_wait = {3, 7}};
constexpr float kTop = 1200;

constexpr Vec2 kBox_T140{389, 150};
constexpr float kToyX_T140[] = {635, 478, 321, 201, 72, 282, 586};
static_assert(std::size(kToyX_T140) == std::extent_v<decltype(chores_Tuglet::Toys_T140)>);
constexpr int kToyCount_T140 = static_cast<int>(std::size(kToyX_T140));
constexpr double kShare_T140 = 14.2857142857;

constexpr Vec2 kFlower_T153{389, 250};
constexpr float kBagX_T153[] = {635, 478, 321, 201, 250, 72, 282, 586, 635};
constexpr float kFlyX_T153[] = {250, 72, 282, 586};
static_assert(std::size(kBagX_T153) == std::extent_v<decltype(chores_Tuglet::Fertiliser_Bags_T153)>);
static_assert(std::size(kFlyX_T153) == std::extent_v<decltype(chores_Tuglet::Flies_T153)>);
constexpr int kBagsNeeded_T153 = 4;
constexpr int kFlowerLooks_T153 = 3;
constexpr double kShare_T153 = 25;
constexpr float kProbeScale_T153 = 1.5f;
constexpr float kProbeBelow_T153 = 60;

// The item falls from (x, 1200) to (x, x - 1500), waits, jumps back and falls again, for ever, with the three
// times drawn here once. The end height follows the item's x, not its height, as the falls were tuned that way:
// every item still ends below the screen. A fly shows again at the start of each fall.
void fallForEver(Sprite* item, const Fall_Timing& timing, bool shows_again) {
  const float x = item->position().x;
  const int a = randomInt(timing.first_wait.low, timing.first_wait.high);
  const int b = randomInt(timing.fall.low, timing.fall.high);
  const int c = randomInt(timing.bottom_wait.low, timing.bottom_wait.high);
  Action* wait = DelayTime::create(static_cast<float>(a));
  Action* fall = MoveTo::create(static_cast<float>(b), {x, x - 1500});
  Action* rest = DelayTime::create(static_cast<float>(c));
  Action* back = MoveTo::create(0, {x, kTop});
  Action* once = shows_again ? Sequence::create(wait, Show::create(), fall, rest, back)
                             : Sequence::create(wait, fall, rest, back);
  item->runAction(RepeatForever::create(once));
}

// Keeps `x` within [low, high] the way the catchers do: past an edge it is set a little inside it.
struct Edge_Rule {
  float below;
  float set_low;
  float above;
  float set_high;
};
float confined(float v, const Edge_Rule& rule) {
  if (v < rule.below) v = rule.set_low;
  if (v > rule.above) v = rule.set_high;
  return v;
}
constexpr Edge_Rule kBoxX_T140{.below = 118, .set_low = 120, .above = 650, .set_high = 645};
constexpr Edge_Rule kFlowerX_T153{.below = 82, .set_low = 85, .above = 690, .set_high = 685};
// Between these heights the catcher stays at the finger's height; anywhere else it sits at `rest`.
struct Height_Rule {
  float above;
  float below;
  float rest;
};
constexpr Height_Rule kBoxY_T140{.above = 150, .below = 145, .rest = 149};
constexpr Height_Rule kFlowerY_T153{.above = 250, .below = 245, .rest = 249};
bool offBand(float y, const Height_Rule& rule) { return y > rule.above || y < rule.below; }

}  // namespace

void chores_Tuglet::Build_T140(int) {
  for (int k = 0; k < 2; ++k) {
    Boxes_T140[k] = Add_Sprite(kit::numbered("Box_Use_%d_tg_140.png", k + 1), kBox_T140);
  }
  for (int i = 0; i < kToyCount_T140; ++i) {
    Toys_T140[i] = Add_Sprite(kit::numbered("Toy_%d_tg_140.png", i + 1), {kToyX_T140[i], kTop});
  }
  for (Sprite* toy : Toys_T140) fallForEver(toy, kToys_T140, false);
}

void chores_Tuglet::Hint_T140(int) { TapEffect(Boxes_T140[0]->position(), 0, 1, tuglet::kForever, 0); }

void chores_Tuglet::Pick_Up_140(int) {
  if (!Touch_On(Boxes_T140[1], tuglet::kHeld)) return;
  // Over the toys while held.
  Boxes_T140[0]->setGlobalZOrder(1);
  Boxes_T140[1]->setGlobalZOrder(3);
}

void chores_Tuglet::choresCall_140(int) {
  for (Sprite* box : Boxes_T140) box->setPosition(Touch_Pos);
  Vec2 at = Boxes_T140[1]->position();
  at.x = confined(at.x, kBoxX_T140);
  if (offBand(at.y, kBoxY_T140)) at.y = kBoxY_T140.rest;
  for (Sprite* box : Boxes_T140) box->setPosition(at);
  // The back picture catches; the front one is what the finger takes.
  const Rect catcher = Boxes_T140[0]->boundingBox();
  // Every toy in the box is caught; a caught one hides.
  const auto shown = [](const Sprite& toy) { return toy.isVisible(); };
  while (const int k = kit::itemMeeting(std::span<Sprite* const>(Toys_T140), catcher, shown)) {
    ++Done_Count;
    Toys_T140[k - 1]->setVisible(false);
    toolEndParticle(Boxes_T140[1]->position());
    kit::addProgress(Progress_Bar, Percent_Label, kShare_T140);
    if (Done_Count != kToyCount_T140) continue;
    Stage_T140 = tuglet::kDoneT140;
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
                                 for (Sprite* box : Boxes_T140) box->setGlobalZOrder(0);
                                 toolGo(static_cast<float>(whichChores));
                               })));
  }
}

void chores_Tuglet::Release_140(int) {
  // The box stays held: every later move drags it, wherever the finger comes down. It only draws behind again.
  for (Sprite* box : Boxes_T140) box->setGlobalZOrder(0);
}

void chores_Tuglet::Build_T153(int) {
  Flower_T153 = Add_Sprite("Flower_1_tg_153.png", kFlower_T153);
  for (std::size_t i = 0; i < std::size(kBagX_T153); ++i) {
    Fertiliser_Bags_T153[i] = Add_Sprite("Khatar_Bag_tg_153.png", {kBagX_T153[i], kTop});
  }
  for (std::size_t j = 0; j < std::size(kFlyX_T153); ++j) {
    Flies_T153[j] = Add_Sprite("fly_anim_1_tg.png", {kFlyX_T153[j], kTop});
  }
  for (Sprite* bag : Fertiliser_Bags_T153) fallForEver(bag, kBags_T153, false);
  for (Sprite* fly : Flies_T153) fallForEver(fly, kFlies_T153, true);
}

void chores_Tuglet::Hint_T153(int) { TapEffect(Flower_T153->position(), 0, 1, tuglet::kForever, 0); }

void chores_Tuglet::Pick_Up_153(int) {
  Touch_On(Flower_T153, tuglet::kHeld);
}

void chores_Tuglet::choresCall_153(int) {
  Flower_T153->setPosition(Touch_Pos);
  Tool_Probe->setPosition(Touch_Pos);
  Tool_Probe->setScale(kProbeScale_T153);
  Vec2 flower = Flower_T153->position();
  Vec2 probe = Tool_Probe->position();
  flower.x = probe.x = confined(flower.x, kFlowerX_T153);
  if (offBand(flower.y, kFlowerY_T153)) {
    flower.y = kFlowerY_T153.rest;
    probe.y = kFlowerY_T153.rest - kProbeBelow_T153;
  }
  Flower_T153->setPosition(flower);
  Tool_Probe->setPosition(probe);
  const Rect catcher = Tool_Probe->boundingBox();
  const auto shown = [](const Sprite& item) { return item.isVisible(); };

  // One bag a move, and a bag caught spares the flies.
  if (const int k = kit::itemMeeting(std::span<Sprite* const>(Fertiliser_Bags_T153), catcher, shown)) {
    Sprite* bag = Fertiliser_Bags_T153[k - 1];
    ++Done_Count;
    bag->setVisible(false);
    toolEndParticle(Tool_Probe->position());
    kit::addProgress(Progress_Bar, Percent_Label, kShare_T153);
    if (Done_Count <= kFlowerLooks_T153)
      Flower_T153->setPicture(kit::numbered("Flower_%d_tg_153.png", Done_Count));
    if (Done_Count == kBagsNeeded_T153) {
      Stage_T153 = tuglet::kDoneT153;
      for (Sprite* item : Fertiliser_Bags_T153) item->setVisible(false);
      for (Sprite* item : Flies_T153) item->setVisible(false);
      Flower_T153->setPicture(kit::numbered("Flower_%d_tg_153.png", kFlowerLooks_T153));
      runAction(Sequence::create(DelayTime::create(1.0f),
                                 CallFunc::create([this] { toolGo(static_cast<float>(whichChores)); })));
    }
    return;
  }
  if (const int k = kit::itemMeeting(std::span<Sprite* const>(Flies_T153), catcher, shown)) {
    Flies_T153[k - 1]->setVisible(false);
    kit::playOnce("wrongcookie.mp3");
    const int look = Done_Count >= 1 && Done_Count <= kFlowerLooks_T153 ? Done_Count : 1;
    Flower_T153->setPicture(kit::numbered("bad_Flower_%d_tg_153.png", look));
  }
}
