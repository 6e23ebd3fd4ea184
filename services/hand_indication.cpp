// The hint overlay's set-up, mounting, and its hand operations.
#include "services/hand_indication.h"

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "services/hand_indication_steps.h"

using eng::FadeTo;
using eng::MoveBy;
using eng::MoveTo;
using eng::Repeat;
using eng::RotateBy;
using eng::RotateTo;
using eng::ScaleTo;
using eng::Sequence;
using eng::Vec2;
using hand_steps::End_Hint;
using hand_steps::Fade_And_Park;
using hand_steps::Loops;

namespace {

constexpr const char* kHandPicture = "pointing.png";
constexpr const char* kRingPicture = "red_ring.png";
constexpr const char* kArrowPicture = "errow.png";
constexpr Vec2 kHandAnchor{0.5f, 0.9f};  // the point a hand is placed at sits near its fingertip

// Adds a sprite to the overlay at z 0; null when the picture could not be made at all.
eng::Sprite* Add_Sprite(eng::Node* overlay, const char* picture) {
  eng::Sprite* sprite = eng::Sprite::create(picture);
  if (sprite) overlay->addChild(sprite, 0);
  return sprite;
}

// A parked hand is hidden twice over, by scale 0 and by opacity 0, so a hint has to raise both.
// Place_Hand sets the scale, while the opacity comes from the FadeTo steps of the hint itself.
eng::Sprite* Add_Parked_Hand(eng::Node* overlay) {
  eng::Sprite* hand = Add_Sprite(overlay, kHandPicture);
  if (!hand) return nullptr;
  hand->setScale(0);
  // Scaling and turning pivot on the anchor, so the fingertip stays on its target while TapEffect
  // shrinks the hand or a hint rotates it.
  hand->setAnchorPoint(kHandAnchor);
  hand->setPosition(Hand_Indication::kParked);
  hand->setOpacity(0);
  return hand;
}

eng::Sprite* Add_Parked_Ring(eng::Node* overlay) {
  eng::Sprite* ring = Add_Sprite(overlay, kRingPicture);
  if (!ring) return nullptr;
  ring->setScale(0);
  ring->setPosition(Hand_Indication::kParked);
  ring->setOpacity(0);
  return ring;
}

// Unlike hands and rings, a parked arrow keeps scale 1 and its opacity, and is hidden by its
// visible flag. Showing one takes a position and setVisible(true), not a fade.
eng::Sprite* Add_Parked_Arrow(eng::Node* overlay, Vec2 anchor) {
  eng::Sprite* arrow = Add_Sprite(overlay, kArrowPicture);
  if (!arrow) return nullptr;
  arrow->setScale(1);
  arrow->setAnchorPoint(anchor);
  arrow->setPosition(Hand_Indication::kParked);
  arrow->setVisible(false);
  return arrow;
}

// A hand placed for a hint: at `pos`, turned and scaled, its previous hint ended.
void Place_Hand(eng::Sprite* hand, Vec2 pos, int rotation, float scale) {
  // This comes before the new placement, since a move still running from the last hint would drag
  // the hand away from `pos`.
  End_Hint(hand);
  hand->setPosition(pos);
  hand->setRotation(static_cast<float>(rotation));
  hand->setScale(scale);
}

}  // namespace

eng::Scene* Hand_Indication::createScene() {
  eng::Scene* scene = eng::Scene::create();
  if (!scene) return nullptr;
  // A failed overlay still yields a scene, only an empty one; null means the scene itself could
  // not be made.
  if (Hand_Indication* overlay = create()) scene->addChild(overlay);
  return scene;
}

Hand_Indication* Hand_Indication::create() { return eng::createAutoreleased<Hand_Indication>(); }

// Returns null when there is no parent or the overlay cannot be made. `global` may be null for a
// caller that keeps no pointer; otherwise it must outlive the overlay, whose destructor reads and
// may write it.
Hand_Indication* Hand_Indication::Mount(eng::Node* parent, int z, Hand_Indication** global) {
  Hand_Indication* overlay = parent ? create() : nullptr;
  if (!parent) eng::logf("Hand_Indication", "overlay not mounted: no parent");
  if (overlay) {
    parent->addChild(overlay, z);
    overlay->Global_Slot = global;
  }
  // Written on failure too, so the global becomes null rather than keeping a pointer to an earlier
  // overlay.
  if (global) *global = overlay;
  return overlay;
}

// The comparison covers remounting: if a newer overlay has already taken the same global,
// destroying the older one leaves the newer pointer in place.
Hand_Indication::~Hand_Indication() {
  // The scene's global must not outlive the scene: later calls through it are then skipped (Safe_Hand).
  if (Global_Slot && *Global_Slot == this) *Global_Slot = nullptr;
}

// Gives up at the first sprite that cannot be made. After a true return both hands exist, which is
// why the hint methods use them without null checks.
bool Hand_Indication::init() {
  if (!Layer::init()) return false;

  Debounce_Hand = Add_Sprite(this, kHandPicture);
  if (!Debounce_Hand) return false;
  Debounce_Hand->setScale(0);
  Debounce_Hand->setVisible(false);

  // Rings and arrows are numbered from 1 to their count, so slot 0 is not filled here.
  for (int i = 1; i <= kRingCount; ++i) {
    if (!(Hint_Rings[i] = Add_Parked_Ring(this))) return false;
  }
  for (int i = 1; i <= kRingCount; ++i) {
    if (!(Garden_Rings[i] = Add_Parked_Ring(this))) return false;
  }

  if (!(Hint_Arrow = Add_Parked_Arrow(this, {0.5f, 0.9f}))) return false;
  for (int i = 1; i <= kArrowCount; ++i) {
    if (!(Hint_Arrows[i] = Add_Parked_Arrow(this, {0.5f, 0}))) return false;
  }

  // Added after the rings and arrows, so the hands are drawn above them.
  if (!(Hint_Hand = Add_Parked_Hand(this))) return false;
  if (!(Spare_Hand = Add_Parked_Hand(this))) return false;

  Praise_Image = Add_Sprite(this, "ViewEndIMage_1_Quasp.png");
  if (!Praise_Image) return false;
  Praise_Image->setPosition(384, 512);
  Praise_Image->setScale(0);
  Praise_Image->setVisible(false);
  return true;
}

void Hand_Indication::OneWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeat) {
  Place_Hand(Hint_Hand, from, rotation, scale);
  // One round takes 1.5 s: a 1 s slide, then a 0.5 s fade. The jump back to `from` comes after the
  // fade, so it is not seen, and the next round starts by restoring full opacity.
  auto* slide = Sequence::create(FadeTo::create(0, 255), MoveTo::create(1.0f, to), FadeTo::create(0.5f, 0),
                                 MoveTo::create(0, from));
  Hint_Hand->runAction(
      Sequence::create(eng::DelayTime::create(delay), Repeat::create(slide, Loops(repeat)), Fade_And_Park()));
}

void Hand_Indication::TowWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeat) {
  Place_Hand(Hint_Hand, from, rotation, scale);
  // Each round ends where it began, so rounds join without a jump. That lets the fade-in stand
  // outside the repeat and run once, after the delay.
  auto* there_and_back = Sequence::create(MoveTo::create(1.0f, to), MoveTo::create(1.0f, from));
  Hint_Hand->runAction(Sequence::create(eng::DelayTime::create(delay), FadeTo::create(0, 255),
                                        Repeat::create(there_and_back, Loops(repeat)), Fade_And_Park()));
}

void Hand_Indication::TapEffect(Vec2 pos, float delay, float scale, int repeat, int rotation) {
  // The scale is left as it is: the first press starts from wherever the hand stands.
  End_Hint(Hint_Hand);
  Hint_Hand->setPosition(pos);
  // Keeps the hand unseen at its new place until the delay has passed.
  Hint_Hand->setOpacity(0);
  Hint_Hand->setRotation(static_cast<float>(rotation));
  // With scale 1 a press shrinks the hand to 0.9 and brings it back to 1, in 0.6 s. No parking
  // step follows the repeat, so the hand stays in view at `pos` until another hint or HideHand
  // takes it.
  auto* tap = Sequence::create(ScaleTo::create(0.3f, scale - 0.1f), ScaleTo::create(0.3f, scale));
  Hint_Hand->runAction(
      Sequence::create(eng::DelayTime::create(delay), FadeTo::create(0, 255), Repeat::create(tap, Loops(repeat))));
}

void Hand_Indication::Blink(Vec2 pos, int rotation, float delay, float scale, int repeat) {
  Place_Hand(Hint_Hand, pos, rotation, scale);
  // The low point is 100, not 0, so the hand pulses between rounds instead of vanishing; the
  // closing step after the repeat takes it away.
  auto* blink = Sequence::create(FadeTo::create(1.0f, 255), FadeTo::create(1.0f, 100));
  Hint_Hand->runAction(
      Sequence::create(eng::DelayTime::create(delay), Repeat::create(blink, Loops(repeat)), Fade_And_Park()));
}

void Hand_Indication::HideHand() {
  for (eng::Sprite* hand : {Hint_Hand, Spare_Hand}) {
    // Actions stop first, or a running fade or move would undo the two lines below. The scale is
    // left alone, and rings and arrows are not touched.
    hand->stopAllActions();
    hand->setOpacity(0);
    hand->setPosition(kParked);
  }
}

void Hand_Indication::TwoMove(Vec2 a, Vec2 b, Vec2 c, int rotation, float delay, float scale, int repeat) {
  Place_Hand(Hint_Hand, a, rotation, scale);
  // The path is a to b to c, 1 s a leg, then a 0.5 s fade, making 2.5 s a round. The return to `a`
  // happens while the hand is invisible.
  auto* legs = Sequence::create(FadeTo::create(0, 255), MoveTo::create(1.0f, b), MoveTo::create(1.0f, c),
                                FadeTo::create(0.5f, 0), MoveTo::create(0, a));
  Hint_Hand->runAction(
      Sequence::create(eng::DelayTime::create(delay), Repeat::create(legs, Loops(repeat)), Fade_And_Park()));
}

// Works on Spare_Hand alone, so a hint running on Hint_Hand carries on beside it. The three public
// variants below differ only in the motion they pass.
void Hand_Indication::Spare_Hand_Move(Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeat,
                                      Spare_Motion motion) {
  Place_Hand(Spare_Hand, from, rotation, scale);
  eng::Action* extra = nullptr;  // null steps are skipped by the sequence
  if (motion == Spare_Motion::Move_Tool) {
    // The nudges cancel out (+10, -10, +10, -10), so after 0.8 s the hand is back exactly on `to`.
    extra = Sequence::create(RotateTo::create(0, 0), MoveBy::create(0.2f, {10, 0}), MoveBy::create(0.2f, {-10, 0}),
                             MoveBy::create(0.2f, {10, 0}), MoveBy::create(0.2f, {-10, 0}));
  } else if (motion == Spare_Motion::Rotate) {
    // Each wiggle turns 5 degrees and back in 0.4 s, so three of them take 1.2 s and leave the
    // rotation at 0.
    auto* wiggle = Sequence::create(RotateBy::create(0.2f, 5), RotateBy::create(0.2f, -5));
    extra = Sequence::create(RotateTo::create(0, 0), Repeat::create(wiggle, 3));
  }
  // The extra motion sits between the slide and the fade, so it plays at `to` while the hand is
  // still visible. Opacity 150 keeps this hand fainter than Hint_Hand, which slides at 255.
  auto* loop = Sequence::create(FadeTo::create(0, 150), MoveTo::create(1.0f, to), extra, FadeTo::create(0.5f, 0),
                                MoveTo::create(0, from));
  Spare_Hand->runAction(
      Sequence::create(eng::DelayTime::create(delay), Repeat::create(loop, Loops(repeat)), Fade_And_Park()));
}

// With the 0.8 s shake a round lasts 2.3 s.
void Hand_Indication::OneWayMove_MoveTool(Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeat) {
  Spare_Hand_Move(from, to, rotation, delay, scale, repeat, Spare_Motion::Move_Tool);
}

// No extra step is added, so the spare hand follows the same path and 1.5 s timing as OneWayMove.
void Hand_Indication::OneWayMove_Blink(Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeat) {
  Spare_Hand_Move(from, to, rotation, delay, scale, repeat, Spare_Motion::None);
}

// With the 1.2 s of wiggles a round lasts 2.7 s.
void Hand_Indication::OneWayMove_Rotate(Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeat) {
  Spare_Hand_Move(from, to, rotation, delay, scale, repeat, Spare_Motion::Rotate);
}
