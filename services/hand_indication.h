// The hint overlay: a layer with a pointing hand (slide, back and forth, tap, blink), rotating rings, bouncing
// arrows and particle bursts with praise voices (`app_cnt`); each operation starts one action sequence on a node.
// Relies on the engine's sprites, particle systems, actions and audio engine.
#pragma once

#include <array>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

class Hand_Indication : public eng::Layer {
 public:
  static constexpr int kRingCount = 20;   // Hint_Rings and Garden_Rings, numbered from 1
  static constexpr int kArrowCount = 15;  // Hint_Arrows, numbered from 1
  static constexpr eng::Vec2 kParked{10000, 10000};
  static constexpr float kPraiseGuard = 1.6f;  // no new praise line within this time of the last one

  static eng::Scene* createScene();
  static Hand_Indication* create();
  // How a scene mounts its overlay: a new overlay added to `parent` at `z` and kept in `*global`, which must be a
  // global (the scene class's overlay pointer). When the overlay is destroyed with its scene it nulls `*global`
  // again if that still points at it, so the global never outlives the scene. On failure both are null.
  static Hand_Indication* Mount(eng::Node* parent, int z, Hand_Indication** global);

  bool init() override;
  ~Hand_Indication() override;

  // Every operation below that starts an action on a node first ends the hint that node still runs, so a hint
  // started again replaces the old one instead of running alongside it. `repeat` is taken as an unsigned count:
  // -1 loops until the matching hide. Indices are 1-based; one out of range is ignored.

  // The hand slides from `from` to `to` (1 s), fades (0.5 s) and jumps back, `repeat` times; then it is parked.
  void OneWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int repeat);
  // The hand goes to `to` and back (1 s each way), staying visible, `repeat` times; then it is parked.
  void TowWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int repeat);
  // The hand at `pos` pulses between scale - 0.1 and scale (0.3 s each way). It stays where it is at the end.
  void TapEffect(eng::Vec2 pos, float delay, float scale, int repeat, int rotation);
  // The hand at `pos` fades between 255 and 100 (1 s each way); then it is parked.
  void Blink(eng::Vec2 pos, int rotation, float delay, float scale, int repeat);
  // Both hands stop, turn transparent and are parked.
  void HideHand();

  // Ring `index` (1-20) turns once in 5 s, `repeat` times; then it is parked. The last argument is unused.
  void Round1Indi1(eng::Vec2 pos, float delay, float scale, int repeat, int index, int unused);
  void HideAllRound1(int n);  // rings 1 to n
  void HideRound1(int index);

  // The single arrow hops in place (0.4 s a hop); then it is hidden and parked.
  void Arrow1Indi(eng::Vec2 pos, float delay, float scale, int repeat);
  void HideArrow1();
  // Arrow `index` (1-15) at opacity 255 hops in place (0.7 s a hop); then it is hidden and parked.
  void Arrow2Indi(eng::Vec2 pos, float delay, float scale, int repeat, int index);
  // Arrow `index` hops in place (0.4 s a hop) at the scale it already has, and stays at `pos` at the end.
  void MultiTapEffect(eng::Vec2 pos, float delay, float scale, int repeat, int index);
  void HideArrow2(int index);   // transparent and parked; its visibility is left as it is
  void HideAllArrow2(int n);    // arrows 1 to n, hidden and parked

  // A stopped burst read from `plist` at `pos`, which becomes the current burst. After `delay` the burst that is
  // current then starts, "tool_complete.mp3" plays and a praise line may follow.
  void Particle(eng::Vec2 pos, float scale, float delay, const std::string& plist);
  // The same on a slot of its own, with "NB_Full_Screen.mp3", and "cheer.mp3" 1 s after the burst.
  void Full_Screen_Particle(eng::Vec2 pos, float scale, float delay, const std::string& plist);
  // The next praise line of the `app_cnt` cycle, unless one was spoken less than 1.6 s ago.
  void Appriciation();

  // Operations the game's scenes do not call, kept with the overlay's set.
  void TwoMove(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, int rotation, float delay, float scale, int repeat);
  void RoundGarden(eng::Vec2 pos, float delay, float scale, int repeat, int index, int unused);
  void GardenHideRound(int index);
  void Particle1(eng::Vec2 pos, float scale, float delay, const std::string& plist);
  void ViewCompleteText();
  void OneWayMove_MoveTool(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int repeat);
  void OneWayMove_Blink(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int repeat);
  void OneWayMove_Rotate(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int repeat);

  // The overlay's nodes, all children of the overlay at z 0 (owned by it; null only before init).
  eng::Sprite* Debounce_Hand = nullptr;  // its running delay is the praise guard
  eng::Sprite* Hint_Hand = nullptr;
  eng::Sprite* Spare_Hand = nullptr;
  std::array<eng::Sprite*, kRingCount + 1> Hint_Rings{};  // [1..20]
  std::array<eng::Sprite*, kRingCount + 1> Garden_Rings{};
  eng::Sprite* Hint_Arrow = nullptr;
  std::array<eng::Sprite*, kArrowCount + 1> Hint_Arrows{};  // [1..15]
  eng::Sprite* Praise_Image = nullptr;
  // The latest burst of each kind. Earlier bursts stay children of the overlay; these hold the latest alive even
  // if it removes itself from the overlay.
  eng::RefPtr<eng::ParticleSystem> Particle_Burst;
  eng::RefPtr<eng::ParticleSystem> Full_Screen_Burst;
  eng::RefPtr<eng::ParticleSystem> Second_Burst;

 private:
  enum class Burst_Kind { Single, Full_Screen, Second };
  enum class Spare_Motion { Move_Tool, None, Rotate };

  eng::RefPtr<eng::ParticleSystem>& Burst_Slot(Burst_Kind kind);
  void Make_Burst(Burst_Kind kind, eng::Vec2 pos, float scale, const std::string& plist);
  void Start_Burst(Burst_Kind kind);
  // A burst with "tool_complete.mp3" and a praise line after `delay` (Particle, Particle1).
  void Tool_Burst(Burst_Kind kind, eng::Vec2 pos, float scale, float delay, const std::string& plist);
  void Spare_Hand_Move(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int repeat,
                       Spare_Motion motion);

  Hand_Indication** Global_Slot = nullptr;  // the scene global Mount filled, cleared by the destructor
};

// Calls through a scene's overlay global that do nothing when the global is null (its scene is gone, or the
// overlay could not be made): Safe_Hand(HandIndication_Chores_Process).HideHand();
class Safe_Hand {
 public:
  explicit Safe_Hand(Hand_Indication* overlay) : overlay_(overlay) {}

  void OneWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int repeat) const {
    if (overlay_) overlay_->OneWayMove(from, to, rotation, delay, scale, repeat);
  }
  void TowWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int repeat) const {
    if (overlay_) overlay_->TowWayMove(from, to, rotation, delay, scale, repeat);
  }
  void TapEffect(eng::Vec2 pos, float delay, float scale, int repeat, int rotation) const {
    if (overlay_) overlay_->TapEffect(pos, delay, scale, repeat, rotation);
  }
  void Blink(eng::Vec2 pos, int rotation, float delay, float scale, int repeat) const {
    if (overlay_) overlay_->Blink(pos, rotation, delay, scale, repeat);
  }
  void HideHand() const {
    if (overlay_) overlay_->HideHand();
  }
  void Round1Indi1(eng::Vec2 pos, float delay, float scale, int repeat, int index, int unused) const {
    if (overlay_) overlay_->Round1Indi1(pos, delay, scale, repeat, index, unused);
  }
  void HideAllRound1(int n) const {
    if (overlay_) overlay_->HideAllRound1(n);
  }
  void Arrow1Indi(eng::Vec2 pos, float delay, float scale, int repeat) const {
    if (overlay_) overlay_->Arrow1Indi(pos, delay, scale, repeat);
  }
  void HideArrow1() const {
    if (overlay_) overlay_->HideArrow1();
  }
  void Arrow2Indi(eng::Vec2 pos, float delay, float scale, int repeat, int index) const {
    if (overlay_) overlay_->Arrow2Indi(pos, delay, scale, repeat, index);
  }
  void MultiTapEffect(eng::Vec2 pos, float delay, float scale, int repeat, int index) const {
    if (overlay_) overlay_->MultiTapEffect(pos, delay, scale, repeat, index);
  }
  void HideArrow2(int index) const {
    if (overlay_) overlay_->HideArrow2(index);
  }
  void HideAllArrow2(int n) const {
    if (overlay_) overlay_->HideAllArrow2(n);
  }
  void Particle(eng::Vec2 pos, float scale, float delay, const std::string& plist) const {
    if (overlay_) overlay_->Particle(pos, scale, delay, plist);
  }
  void Full_Screen_Particle(eng::Vec2 pos, float scale, float delay, const std::string& plist) const {
    if (overlay_) overlay_->Full_Screen_Particle(pos, scale, delay, plist);
  }
  void Appriciation() const {
    if (overlay_) overlay_->Appriciation();
  }

 private:
  Hand_Indication* overlay_;
};
