// The tap chores. Chore 142: three strips are torn off a patch of hair, each flipping over and dropping away.
// Chore 143: a sandwich is made by recipe, tapping the ingredient whose button pulses, one layer a tap.
#include <iterator>
#include <type_traits>

#include "game/globals.h"
#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/sounds.h"
#include "chores/kit/squash.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"

using namespace eng;

namespace {

// Runs two tap chores that both count their steps in Done_Count but keep their own sprites and
// stage fields. Each Build method creates the sprites that the hint and tap methods index later,
// so it has to run first. Chore 142 looks for the strip under the finger and takes the strips in
// any order. Chore 143 accepts one spot at a time: Arrive_T143 sets up the first step, and each
// accepted tap prepares the one after it.
constexpr Vec2 kHair_T142{415, 684};
constexpr Vec2 kStrips_T142[] = {{458, 854}, {450, 623}, {340, 476}};
constexpr int kStripCount_T142 = static_cast<int>(std::size(kStrips_T142));
static_assert(kStripCount_T142 == std::extent_v<decltype(chores_Tuglet::Strips_T142)>);
// A strip is on while fully opaque; tearing it leaves it at this, so it is never torn twice.
constexpr uint8_t kOn_T142 = 255;
constexpr uint8_t kTorn_T142 = 250;

// The ingredients in the order they are laid out.
enum Ingredient_T143 { Cucumber, Leaf, Onion, Meat, Tomato };
struct Ingredient_Spot {
  const char* picture;
  Vec2 at;
  Vec2 zone;  // where the tap zone stands while the ingredient is due
};
// Indexed by Ingredient_T143, so the rows must keep the order of that enum. The assert below
// checks only the number of rows; two swapped rows would still compile and put the tap zone over
// the wrong ingredient.
constexpr Ingredient_Spot kIngredients_T143[] = {
    {"Cucumber_tg_143.png", {156, 273}, {143, 299}}, {"leaf_tg_143.png", {156, 101}, {143, 130}},
    {"Onion_tg_143.png", {412, 204}, {396, 234}},    {"Meat_tg_143.png", {638, 276}, {629, 308}},
    {"Tomota_tg_143.png", {638, 101}, {637, 132}},
};
static_assert(std::size(kIngredients_T143) == std::extent_v<decltype(chores_Tuglet::Ingredients_T143)>);

struct Filling {
  Ingredient_T143 ingredient;
  const char* layer;
  const char* button;
};
// Steps from the bottom up: step k shows layer k + 1 and owns button k. Onion, tomato and cucumber
// come twice, and each time has its own layer and button sprite, so a repeat never needs one
// already shown.
constexpr Filling kRecipe_T143[] = {
    {Cucumber, "cucumber_bread_tg_143.png", "Cucumber_btn_tg_143.png"},
    {Onion, "Onion_bread_tg_143.png", "Onion_btn_tg_143.png"},
    {Tomato, "Tomoto_bread_tg_143.png", "Tomota_btn_tg_143.png"},
    {Leaf, "leaf_bread_tg_143.png", "Leaf_btn_tg_143.png"},
    {Meat, "meat_bread_tg_143.png", "Meat_Button_btn_tg_143.png"},
    {Onion, "Onion_bread_tg_143.png", "Onion_btn_tg_143.png"},
    {Tomato, "Tomoto_bread_tg_143.png", "Tomota_btn_tg_143.png"},
    {Cucumber, "cucumber_bread_tg_143.png", "Cucumber_btn_tg_143.png"},
};
constexpr int kFillings_T143 = static_cast<int>(std::size(kRecipe_T143));
static_assert(kFillings_T143 == std::extent_v<decltype(chores_Tuglet::Recipe_Buttons_T143)>);
// The two extra layers are the breads: index 0 lies at the bottom, 1 to 8 are the fillings and 9
// is the top.
static_assert(kFillings_T143 + 2 == std::extent_v<decltype(chores_Tuglet::Sandwich_Layers_T143)>);
constexpr Vec2 kPlate_T143{384, 712};
constexpr Vec2 kSandwich_T143{389, 712};
constexpr Vec2 kTopWaits_T143{389, 1200};
constexpr Vec2 kPanel_T143{384, 420};
constexpr float kZoneScale_T143 = 1.5f;

// The action never ends by itself, so whoever runs it has to stop it.
Action* pulse() {
  return RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f)));
}

}  // namespace

void chores_Tuglet::Build_T142(int) {
  for (int k = 0; k < kStripCount_T142; ++k) {
    Hair_Patches_T142[k] = Add_Sprite(kit::numbered("Hair_%d_tg_142.png", k + 1), kHair_T142);
  }
  for (int k = 0; k < kStripCount_T142; ++k) {
    Strips_T142[k] = Add_Sprite(kit::numbered("Pati_Use_%d_tg_142.png", k + 1), kStrips_T142[k]);
  }
}

void chores_Tuglet::Hint_T142(int) { TapEffect(Strips_T142[0]->position(), 0, 1, tuglet::kForever, 0); }

void chores_Tuglet::Tap_142(int) {
  int k = 0;
  // Ends on the lowest-numbered strip that is still opaque and under the finger, so one tap tears
  // at most one strip even where two overlap. k equal to the count means none was hit.
  while (k < kStripCount_T142 &&
         !(Strips_T142[k]->opacity() == kOn_T142 && Strips_T142[k]->boundingBox().containsPoint(Touch_Pos)))
    ++k;
  if (k == kStripCount_T142) return;
  Sprite* strip = Strips_T142[k];
  Stage_T142 = tuglet::kTapped;
  TapSound();
  kit::playOnce("bandage.mp3");
  // Counts this tear first, so the third one gives 3 >= 3 and is the last.
  const bool last = ++Done_Count >= kStripCount_T142;
  Hair_Patches_T142[k]->setVisible(false);
  strip->setOpacity(kTorn_T142);
  // Turning its two axes apart flips the strip over before it drops off the bottom.
  strip->runAction(Sequence::create(RotateTo::create(0.5f, 180, 90),
                                    CallFunc::create([this, strip] { toolEndParticle(strip->position()); }),
                                    RotateTo::create(0, 0), MoveTo::create(0.5f, {strip->position().x, -500})));
  // 1.0 matches the strip's own time: 0.5 s to flip and 0.5 s to drop.
  Rearm_Or_Leave(1.0f, last);
}

void chores_Tuglet::Build_T143(int) {
  Plate_T143 = Add_Sprite("Plate_tg_143.png", kPlate_T143);
  Sandwich_Layers_T143[0] = kit::sprite("Bread_tg_143.png", kSandwich_T143);
  for (int k = 1; k <= kFillings_T143; ++k) {
    Sandwich_Layers_T143[k] = kit::sprite(kRecipe_T143[k - 1].layer, kSandwich_T143);
    Sandwich_Layers_T143[k]->setScale(0);
  }
  Sandwich_Layers_T143[kFillings_T143 + 1] = kit::sprite("Bread_1_tg_143.png", kSandwich_T143);
  // Added in index order, as the layers share one point and each has to lie over the one before
  // it.
  for (Sprite* layer : Sandwich_Layers_T143) addChild(layer, 0);
  Sandwich_Layers_T143[kFillings_T143 + 1]->setPosition(kTopWaits_T143);
  for (std::size_t i = 0; i < std::size(kIngredients_T143); ++i) {
    Ingredients_T143[i] = Add_Sprite(kIngredients_T143[i].picture, kIngredients_T143[i].at);
  }
  Recipe_Panel_T143 = Add_Sprite("Panal_tg_143.png", kPanel_T143);
  for (int k = 0; k < kFillings_T143; ++k) {
    Recipe_Buttons_T143[k] = Add_Sprite(kRecipe_T143[k].button, {60 + 90 * static_cast<float>(k), 420});
  }
}

void chores_Tuglet::Arrive_T143(int) {
  Recipe_Buttons_T143[0]->runAction(pulse());
  Tool_Probe->setScale(kZoneScale_T143);
  Tool_Probe->setPosition(kIngredients_T143[kRecipe_T143[0].ingredient].zone);
}

void chores_Tuglet::Hint_T143(int) {
  TapEffect(Ingredients_T143[kRecipe_T143[0].ingredient]->position(), 0, 1, tuglet::kForever, 0);
}

void chores_Tuglet::Tap_143(int) {
  // Only the zone over the ingredient that is due is live.
  if (!Touch_On(Tool_Probe, tuglet::kTapped)) return;
  // n is the number of the layer now being laid, from 1. The first tap gives n = 1: layer 1
  // (cucumber) pops in, button 0 stops, button 1 starts to pulse and the zone moves to the onion
  // at (396, 234).
  const int n = ++Done_Count;
  if (!kit::inRange(n, kFillings_T143)) return;
  toolEndParticle(Sandwich_Layers_T143[0]->position());
  // After the eighth filling there is no recipe row n to read.
  if (n < kFillings_T143) Tool_Probe->setPosition(kIngredients_T143[kRecipe_T143[n].ingredient].zone);
  // Its pulse ends wherever it stands, up to 1.1.
  Recipe_Buttons_T143[n - 1]->stopAllActions();
  Sandwich_Layers_T143[n]->runAction(kit::squash());  // it pops in from nothing
  if (n < kFillings_T143) {
    Recipe_Buttons_T143[n]->runAction(pulse());
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { Stage_T143 = tuglet::kWaiting; })));
    return;
  }
  for (Sprite* button : Recipe_Buttons_T143) button->stopAllActions();
  Sandwich_Layers_T143[kFillings_T143 + 1]->runAction(
      Sequence::create(MoveTo::create(0.5f, kSandwich_T143), RotateTo::create(0.2f, -5), RotateTo::create(0.2f, 5),
                       RotateTo::create(0.2f, 0)));
  // The top bread needs 0.5 + 0.6 = 1.1 s, so the finished sandwich stands for 0.9 s before the
  // chore leaves. The stage is not put back to waiting on this path.
  runAction(Sequence::create(DelayTime::create(2.0f),
                             CallFunc::create([this] { toolGo(static_cast<float>(whichChores)); })));
}
