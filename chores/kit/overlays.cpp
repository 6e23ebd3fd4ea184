// The coin panel and hint overlay of the chore scenes.
#include "chores/kit/overlays.h"

#include "services/coin_panal.h"

namespace kit {

void Overlays::mount(eng::Node* scene, const Overlay_Placement& placement) {
  auto mountCoin = [&] {
    own_coin_ = coin_panal::create();
    if (coin_global_) *coin_global_ = own_coin_;
    if (own_coin_) scene->addChild(own_coin_, placement.coin_z);
  };
  if (placement.coin_first) mountCoin();
  if (placement.with_hand) own_hand_ = Hand_Indication::Mount(scene, placement.hand_z, hand_global_);
  if (!placement.coin_first) mountCoin();
}

Overlays::~Overlays() {
  // The globals must not outlive the scene, but a newer scene's own values are not ours to clear.
  if (own_coin_ && coin_global_ && *coin_global_ == own_coin_) *coin_global_ = nullptr;
  if (own_hand_ && hand_global_ && *hand_global_ == own_hand_) *hand_global_ = nullptr;
}

}  // namespace kit
