// A chore scene's coin panel and hint overlay: made and mounted into the scene, kept in the scene class's two
// globals while it runs, and cleared from those globals when the scene goes, but only while they still name
// this scene's own (a newer scene built before the old one is freed keeps its values).
// Relies on the coin panel and hint overlay of services/. A scene holds one Overlays member, built with the
// addresses of its globals, calls mount() in its set-up and reaches the overlay through hand() (safe when the
// overlay could not be made).
#pragma once

#include "engine/scene/node.h"
#include "services/hand_indication.h"

class coin_panal;

namespace kit {

struct Overlay_Placement {
  int coin_z = 200;
  int hand_z = 100;
  bool coin_first = true;  // which of the two is made and added first
  bool with_hand = true;   // false: a scene that drives its own hint hand mounts the coin panel only
};

class Overlays {
 public:
  Overlays(coin_panal** coin_global, Hand_Indication** hand_global)
      : coin_global_(coin_global), hand_global_(hand_global) {}
  ~Overlays();
  Overlays(const Overlays&) = delete;
  Overlays& operator=(const Overlays&) = delete;

  // Makes both, adds them to `scene` and writes the globals (null for one that could not be made).
  void mount(eng::Node* scene, const Overlay_Placement& placement = {});

  coin_panal* coin() const { return own_coin_; }
  Hand_Indication* overlay() const { return own_hand_; }
  // Calls through the hint overlay global, skipped once it is null.
  Safe_Hand hand() const { return Safe_Hand(hand_global_ ? *hand_global_ : nullptr); }

 private:
  coin_panal** coin_global_;
  Hand_Indication** hand_global_;
  coin_panal* own_coin_ = nullptr;
  Hand_Indication* own_hand_ = nullptr;
};

}  // namespace kit
