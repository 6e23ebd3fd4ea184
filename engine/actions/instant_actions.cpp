/*
 * Applies a single change to the target, or makes a single call, whenever update reaches act,
 * whatever fraction is passed. Nothing is read from the node beforehand, so these actions need no
 * onStart of their own, and a clone needs only the constructor values or the closures.
 */
#include "engine/actions/instant_actions.h"

#include "engine/scene/node.h"
#include "engine/scene/targets.h"

namespace eng {
namespace {

}  // namespace

Place* Place::create(Vec2 position) { return handOver(new Place(position)); }
Place* Place::clone() const { return finishClone(new Place(position_)); }
// A PositionAction running on the same node takes this jump for an outside move and shifts its own
// path and end by it.
void Place::act() { target_->setPosition(position_); }

Show* Show::create() { return handOver(new Show()); }
Show* Show::clone() const { return finishClone(new Show()); }
void Show::act() { target_->setVisible(true); }

Hide* Hide::create() { return handOver(new Hide()); }
Hide* Hide::clone() const { return finishClone(new Hide()); }
void Hide::act() { target_->setVisible(false); }

FlipX* FlipX::create(bool flipped) { return handOver(new FlipX(flipped)); }
FlipX* FlipX::clone() const { return finishClone(new FlipX(flipped_)); }
void FlipX::act() {
  if (auto* sprite = dynamic_cast<FlipTarget*>(target_)) sprite->setFlippedX(flipped_);
}

FlipY* FlipY::create(bool flipped) { return handOver(new FlipY(flipped)); }
FlipY* FlipY::clone() const { return finishClone(new FlipY(flipped_)); }
void FlipY::act() {
  if (auto* sprite = dynamic_cast<FlipTarget*>(target_)) sprite->setFlippedY(flipped_);
}

CallFunc* CallFunc::create(std::function<void()> callback) {
  auto* action = new CallFunc();
  action->plain_ = std::move(callback);
  return handOver(action);
}

CallFunc* CallFunc::createWithNode(std::function<void(Node*)> callback) {
  auto* action = new CallFunc();
  action->withNode_ = std::move(callback);
  return handOver(action);
}

// Copying a std::function copies its closure, so values captured by copy are separate in the
// clone, while captured pointers and references still lead to the same objects.
CallFunc* CallFunc::clone() const {
  auto* copy = new CallFunc();
  copy->plain_ = plain_;
  copy->withNode_ = withNode_;
  return finishClone(copy);
}

void CallFunc::act() {
  // The action manager keeps this action and its node alive until the call returns, even if it stops them.
  if (plain_) {
    plain_();
  } else if (withNode_) {
    withNode_(target_);
  }
}

}  // namespace eng
