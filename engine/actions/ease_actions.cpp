/*
 * Bends the progress of an inner action by passing it ease(t) in place of t. The ease takes over
 * the inner duration and starts and stops the inner action with itself; from then on the inner
 * action is driven through update, not by its own clock. An endless inner action has no fraction
 * to bend and is stepped with plain time. Results may lie below 0 or above 1, so inner actions
 * must cope with both.
 */
#include "engine/actions/ease_actions.h"

#include <cmath>
#include <numbers>

#include "engine/base/log.h"

namespace eng {
namespace {

constexpr float kBackOvershoot = 1.70158f;
// The in-out curve halves each part; the larger constant keeps its overshoot near the same 10
// percent.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

bool present(const Action* inner, const char* name) {
  if (!inner) logf("actions", "%s of no action ignored", name);
  return inner != nullptr;
}

}  // namespace

void ActionEase::update(float t) {
  // The curves' own arithmetic misses 0 and 1 by a rounding; the ends are exact by rule.
  if (t == 0 || t == 1) {
    inner_->update(t);
  } else {
    inner_->update(ease(t));
  }
}

void ActionEase::stepTo(double elapsed) {
  if (duration_ == kForever) {  // nothing to reshape: pass the time through
    inner_->stepTo(elapsed);
    // Action::stepTo is bypassed on this path, so the end has to be copied from the inner action.
    done_ = inner_->isDone();
    return;
  }
  Action::stepTo(elapsed);
}

EaseLinear* EaseLinear::create(Action* inner) {
  return present(inner, "ease") ? handOver(new EaseLinear(inner)) : nullptr;
}
EaseLinear* EaseLinear::clone() const { return finishClone(new EaseLinear(inner_->clone())); }

EaseBackIn* EaseBackIn::create(Action* inner) {
  return present(inner, "ease back in") ? handOver(new EaseBackIn(inner)) : nullptr;
}
EaseBackIn* EaseBackIn::clone() const { return finishClone(new EaseBackIn(inner_->clone())); }
// Negative until t reaches about 0.63, which pulls back first: t = 0.5 gives about -0.088.
float EaseBackIn::ease(float t) const { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }

EaseBackOut* EaseBackOut::create(Action* inner) {
  return present(inner, "ease back out") ? handOver(new EaseBackOut(inner)) : nullptr;
}
EaseBackOut* EaseBackOut::clone() const { return finishClone(new EaseBackOut(inner_->clone())); }
float EaseBackOut::ease(float t) const {
  t -= 1;
  return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

EaseBackInOut* EaseBackInOut::create(Action* inner) {
  return present(inner, "ease back in-out") ? handOver(new EaseBackInOut(inner)) : nullptr;
}
EaseBackInOut* EaseBackInOut::clone() const { return finishClone(new EaseBackInOut(inner_->clone())); }
float EaseBackInOut::ease(float t) const {
  constexpr float s = kBackInOutOvershoot;
  t *= 2;
  // Both halves meet at 0.5: for t = 0.5 the doubled value is 1, so the second half takes it with
  // t = -1 and gives -0.5 + 1.
  if (t < 1) return t * t * ((s + 1) * t - s) / 2;
  t -= 2;
  return t * t * ((s + 1) * t + s) / 2 + 1;
}

EaseElasticOut* EaseElasticOut::create(Action* inner, float period) {
  return present(inner, "ease elastic out") ? handOver(new EaseElasticOut(inner, period)) : nullptr;
}
EaseElasticOut* EaseElasticOut::clone() const { return finishClone(new EaseElasticOut(inner_->clone(), period_)); }
float EaseElasticOut::ease(float t) const {
  // A quarter period of shift puts the sine at -1 for t = 0, so the curve starts at 0. At t = 1 a
  // ripple of up to 2^-10 would remain, which ActionEase::update avoids by skipping the curve
  // there.
  float shift = period_ / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - shift) * 2 * std::numbers::pi_v<float> / period_) + 1;
}

}  // namespace eng
