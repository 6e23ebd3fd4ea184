// Eases: reshape the time of an inner action (back in, back out, back in-out, elastic out, and plain). Every
// curve gives exactly 0 at the start and 1 at the end; back and elastic overshoot in between, and the values they
// drive past a range (opacity, progress) are clamped where they are set.
// Relies on: Action (actions/action.h).
#pragma once

#include "engine/actions/action.h"

namespace eng {

class ActionEase : public Action {
 public:
  void update(float t) override;
  void stepTo(double elapsed) override;
  Action* inner() const { return inner_.get(); }
  std::span<const RefPtr<Action>> members() const override { return {&inner_, 1}; }

  // The eased fraction for fraction t of the duration.
  virtual float ease(float t) const = 0;

 protected:
  explicit ActionEase(Action* inner) : Action(inner->duration()), inner_(inner) {}
  void onStart() override { inner_->start(target_); }
  void onStop() override { inner_->stop(); }
  RefPtr<Action> inner_;
};

// Each create returns null (and logs) for a null inner action.
class EaseLinear : public ActionEase {
 public:
  static EaseLinear* create(Action* inner);
  EaseLinear* clone() const override;
  float ease(float t) const override { return t; }

 protected:
  using ActionEase::ActionEase;
};

class EaseBackIn : public ActionEase {
 public:
  static EaseBackIn* create(Action* inner);
  EaseBackIn* clone() const override;
  float ease(float t) const override;

 protected:
  using ActionEase::ActionEase;
};

class EaseBackOut : public ActionEase {
 public:
  static EaseBackOut* create(Action* inner);
  EaseBackOut* clone() const override;
  float ease(float t) const override;

 protected:
  using ActionEase::ActionEase;
};

class EaseBackInOut : public ActionEase {
 public:
  static EaseBackInOut* create(Action* inner);
  EaseBackInOut* clone() const override;
  float ease(float t) const override;

 protected:
  using ActionEase::ActionEase;
};

class EaseElasticOut : public ActionEase {
 public:
  static EaseElasticOut* create(Action* inner, float period = 0.3f);
  EaseElasticOut* clone() const override;
  float ease(float t) const override;

 protected:
  EaseElasticOut(Action* inner, float period) : ActionEase(inner), period_(period > 0 ? period : 0.3f) {}
  float period_;
};

}  // namespace eng
