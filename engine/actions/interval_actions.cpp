/*
 * Moves node properties from a starting value to an end value as the fraction t advances. The
 * create functions pass the duration through saneDuration, onStart records where the node stands,
 * and update writes the value for t. Starting values are read at the start of a run, not at
 * creation, so an action placed late in a sequence or run again works from the node as it then is.
 * Most updates treat t == 1 apart to land on the stored end.
 */
#include "engine/actions/interval_actions.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/targets.h"

namespace eng {
namespace {

// Rounding can miss `to` slightly at t = 1, which is why callers handle that case themselves. A t
// outside 0 to 1 goes on along the same line.
float lerp(float from, float to, float t) { return from + (to - from) * t; }

// The range is checked before the cast, since converting an out-of-range number would not clamp
// it: an eased 280 must become 255, not wrap to 24.
uint8_t channel(float value) {
  if (!(value > 0)) return 0;  // NaN reads as 0
  if (value > 255) return 255;
  return static_cast<uint8_t>(std::lround(value));
}

// Reduces the start into (-360, 360) keeping its sign and folds the difference once by 360 (see RotateTo).
void foldTurn(float current, float to, float& start, float& diff, float& end) {
  // The end moves with the difference so that start + diff still meets it. From 350 to 10 the
  // difference is -340, folded to 20, and the end becomes 370: a short turn forward, with no jump
  // at t = 1.
  start = current > 0 ? std::fmod(current, 360.0f) : std::fmod(current, -360.0f);
  diff = to - start;
  end = to;
  if (diff > 180) {
    diff -= 360;
    end = to - 360;
  } else if (diff < -180) {
    diff += 360;
    end = to + 360;
  }
}

}  // namespace

// --- delay

DelayTime* DelayTime::create(float duration) { return handOver(new DelayTime(saneDuration(duration))); }
// The stored duration already went through saneDuration, so clones hand it straight to the
// constructor.
DelayTime* DelayTime::clone() const { return finishClone(new DelayTime(duration_)); }

// --- position

void PositionAction::onStart() {
  origin_ = previous_ = target_->position();
  shift_ = {};
  // Must follow the line that sets origin_, as prepare computes end_ from it.
  prepare();
}

void PositionAction::update(float t) {
  // Whatever moved the node since the last step is added to the shift. A move by 100 from 0 that
  // is pushed by 10 on the way ends at 110, so two moves on one node add up.
  shift_ += target_->position() - previous_;
  Vec2 next = t == 1 ? end_ + shift_ : origin_ + shift_ + offsetAt(t);
  target_->setPosition(next);
  previous_ = next;
}

MoveBy* MoveBy::create(float duration, Vec2 delta) { return handOver(new MoveBy(saneDuration(duration), delta)); }
MoveBy* MoveBy::clone() const { return finishClone(new MoveBy(duration_, delta_)); }

MoveTo* MoveTo::create(float duration, Vec2 position) {
  return handOver(new MoveTo(saneDuration(duration), position));
}
// Passes the target point, not delta_, which prepare works out afresh at each start.
MoveTo* MoveTo::clone() const { return finishClone(new MoveTo(duration_, to_)); }

Vec2 JumpBy::offsetAt(float t) const {
  // The phase runs from 0 to 1 within each jump. With 2 jumps, t = 0.25 gives phase 0.5 and a lift
  // of the full height, and t = 0.5 gives phase 0, back on the line. With 0 jumps the phase stays
  // 0 and the path is straight.
  float phase = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  float lift = height_ * 4 * phase * (1 - phase);
  return {delta_.x * t, delta_.y * t + lift};
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
  return handOver(new JumpBy(saneDuration(duration), delta, height, jumps));
}
JumpBy* JumpBy::clone() const { return finishClone(new JumpBy(duration_, delta_, height_, jumps_)); }

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
  return handOver(new JumpTo(saneDuration(duration), position, height, jumps));
}
JumpTo* JumpTo::clone() const { return finishClone(new JumpTo(duration_, to_, height_, jumps_)); }

// --- scale

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
  return handOver(new ScaleTo(saneDuration(duration), sx, sy));
}
ScaleTo* ScaleTo::clone() const { return finishClone(new ScaleTo(duration_, argX_, argY_)); }

void ScaleTo::onStart() {
  startX_ = target_->scaleX();
  startY_ = target_->scaleY();
  // ScaleBy takes this same path with multiplies() true: a factor of 2 from scale 1.5 ends at 3,
  // and a second run from there ends at 6.
  endX_ = multiplies() ? startX_ * argX_ : argX_;
  endY_ = multiplies() ? startY_ * argY_ : argY_;
}

void ScaleTo::update(float t) {
  if (t == 1) {
    target_->setScale(endX_, endY_);
  } else {
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
  }
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }
ScaleBy* ScaleBy::create(float duration, float fx, float fy) {
  return handOver(new ScaleBy(saneDuration(duration), fx, fy));
}
ScaleBy* ScaleBy::clone() const { return finishClone(new ScaleBy(duration_, argX_, argY_)); }

// --- rotation

RotateTo* RotateTo::create(float duration, float degrees) { return create(duration, degrees, degrees); }
RotateTo* RotateTo::create(float duration, float ax, float ay) {
  return handOver(new RotateTo(saneDuration(duration), ax, ay));
}
RotateTo* RotateTo::clone() const { return finishClone(new RotateTo(duration_, toX_, toY_)); }

void RotateTo::onStart() {
  foldTurn(target_->rotationX(), toX_, startX_, diffX_, endX_);
  foldTurn(target_->rotationY(), toY_, startY_, diffY_, endY_);
}

void RotateTo::update(float t) {
  if (t == 1) {
    target_->setRotationX(endX_);
    target_->setRotationY(endY_);
  } else {
    target_->setRotationX(startX_ + diffX_ * t);
    target_->setRotationY(startY_ + diffY_ * t);
  }
}

RotateBy* RotateBy::create(float duration, float degrees) { return create(duration, degrees, degrees); }
RotateBy* RotateBy::create(float duration, float ax, float ay) {
  return handOver(new RotateBy(saneDuration(duration), ax, ay));
}
RotateBy* RotateBy::clone() const { return finishClone(new RotateBy(duration_, byX_, byY_)); }

void RotateBy::onStart() {
  startX_ = target_->rotationX();
  startY_ = target_->rotationY();
}

// The angle is not folded, so 720 makes two full turns. The formula itself gives the end at t = 1,
// so no separate case is needed.
void RotateBy::update(float t) {
  target_->setRotationX(startX_ + byX_ * t);
  target_->setRotationY(startY_ + byY_ * t);
}

// --- opacity and colour

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return handOver(new FadeTo(saneDuration(duration), opacity));
}
FadeTo* FadeTo::clone() const { return finishClone(new FadeTo(duration_, to_)); }

void FadeTo::onStart() { from_ = target_->opacity(); }

// An overshooting ease can leave the opacity range: fading 255 to 0 at t = 1.1 gives -25.5. The
// float is passed on as it is, for the clamped setter to limit.
void FadeTo::update(float t) { target_->setOpacityClamped(t == 1 ? to_ : lerp(from_, to_, t)); }

// Fades from the current opacity, as FadeTo::onStart reads it, so a node that is already opaque
// shows no change.
FadeIn* FadeIn::create(float duration) { return handOver(new FadeIn(saneDuration(duration), 255)); }
FadeIn* FadeIn::clone() const { return finishClone(new FadeIn(duration_, to_)); }

FadeOut* FadeOut::create(float duration) { return handOver(new FadeOut(saneDuration(duration), 0)); }
FadeOut* FadeOut::clone() const { return finishClone(new FadeOut(duration_, to_)); }

TintTo* TintTo::create(float duration, Color3B colour) { return handOver(new TintTo(saneDuration(duration), colour)); }
TintTo* TintTo::clone() const { return finishClone(new TintTo(duration_, to_)); }

void TintTo::onStart() { from_ = target_->color(); }

void TintTo::update(float t) {
  if (t == 1) {
    target_->setColor(to_);
    return;
  }
  target_->setColor({channel(lerp(from_.r, to_.r, t)), channel(lerp(from_.g, to_.g, t)),
                     channel(lerp(from_.b, to_.b, t))});
}

// --- progress

ProgressTo* ProgressTo::create(float duration, float percent) {
  return handOver(new ProgressTo(saneDuration(duration), percent));
}
ProgressTo* ProgressTo::clone() const { return finishClone(new ProgressTo(duration_, to_)); }

void ProgressTo::onStart() {
  bar_ = dynamic_cast<ProgressTarget*>(target_);
  // The cast gives null for a node that is no progress target; update then skips it while the time
  // still runs.
  from_ = bar_ ? bar_->percentage() : 0;
}

void ProgressTo::update(float t) {
  if (bar_) bar_->setPercentage(t == 1 ? to_ : lerp(from_, to_, t));
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
  return handOver(new ProgressFromTo(saneDuration(duration), from, to));
}
// Copies start_ rather than from_, which is only filled in when a run starts.
ProgressFromTo* ProgressFromTo::clone() const { return finishClone(new ProgressFromTo(duration_, start_, to_)); }

// Replaces the base version so the bar's current percentage is not used. The bar itself changes
// only at the first update.
void ProgressFromTo::onStart() {
  bar_ = dynamic_cast<ProgressTarget*>(target_);
  from_ = start_;
}

}  // namespace eng
