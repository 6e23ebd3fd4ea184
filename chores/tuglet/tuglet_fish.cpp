// Chore 186: three small fish in a bowl, each tapped in turn leaps in an arc into the big tank, growing as it
// flies, and lands with a splash at its own place there. A fish's opacity records that it has moved (250); the
// third accepted tap ends the chore once that fish has landed. No tool, no drag, no release.
#include <iterator>
#include <type_traits>

#include "game/globals.h"
#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/opacity_states.h"
#include "chores/kit/sounds.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"

using namespace eng;

namespace {

struct Fish {
  Vec2 in_bowl;
  Vec2 in_tank;
};
constexpr Fish kFish_T186[] = {{{174, 568}, {596, 699}}, {{125, 590}, {414, 652}}, {{174, 617}, {516, 594}}};
static_assert(std::size(kFish_T186) + 1 == std::extent_v<decltype(chores_Tuglet::Fish_T186)>);
constexpr int kFishTotal_T186 = static_cast<int>(std::size(kFish_T186));
constexpr float kSmall_T186 = 0.6f;
constexpr uint8_t kMoved_T186 = 250;

}  // namespace

void chores_Tuglet::Build_T186(int) {
  Bowl_Back_T186 = Add_Sprite("Bowl_Back_tg_186.png", {154, 587});
  // The bowl's front and the tank's glass lie above every fish.
  Bowl_Front_T186 = Add_Sprite("Bowl_Frpnt_tg_186.png", {154, 587}, 1);
  Tank_T186 = Add_Sprite("Fish-Tank_1_tg_186.png", {497, 680});
  Tank_Glass_T186 = Add_Sprite("Glass_tg_186.png", {497, 680}, 1);
  Splash_T186 = kit::particles("water_splash_186.plist", {464, 768});
  Splash_T186->setVisible(false);
  addChild(Splash_T186, 0);
  for (std::size_t k = 0; k < std::size(kFish_T186); ++k) {
    Fish_T186[k + 1] = kit::sprite(kit::numbered("fish_%d_tg_186.png", static_cast<int>(k) + 1), kFish_T186[k].in_bowl);
    Fish_T186[k + 1]->setScale(kSmall_T186);
    addChild(Fish_T186[k + 1], 0);
  }
}

void chores_Tuglet::Hint_T186(int) { TapEffect(Fish_T186[1]->position(), 0, 1, tuglet::kForever, 0); }

void chores_Tuglet::Tap_186(int) {
  // Where fish overlap the lower number is taken, unless it has moved already.
  const int k = kit::freeItemAt(kit::oneBased(Fish_T186), Touch_Pos);
  if (k == 0) return;
  Sprite* fish = Fish_T186[k];
  Stage_T186 = tuglet::kTapped;
  TapSound();
  ++Done_Count;
  fish->setOpacity(kMoved_T186);
  toolEndParticle(fish->position());
  const Vec2 target = kFish_T186[k - 1].in_tank;
  fish->runAction(Sequence::create(
      Spawn::create(JumpTo::create(1.0f, target, 320, 1), ScaleTo::create(1.0f, 1.0f)), CallFunc::create([this, target] {
        Splash_T186->setVisible(true);
        kit::playOnce("water_Splash.mp3");
        toolEndParticle(target);
      }),
      DelayTime::create(0.25f), CallFunc::create([this] { Splash_T186->setVisible(false); })));
  // Chosen now: the third tap ends the chore as its fish lands.
  const bool last = Done_Count >= kFishTotal_T186;
  Rearm_Or_Leave(1.0f, last);
}
