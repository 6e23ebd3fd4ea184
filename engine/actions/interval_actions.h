// Actions that change one property of a node over a duration: delay, move, jump, scale, rotate, fade, tint and
// progress. Each ends on its exact end value; values an ease drives past their range are clamped when set.
// Relies on: Action (actions/action.h), Node (scene/node.h), ProgressTarget (scene/targets.h).
#pragma once

#include <cstdint>

#include "engine/actions/action.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace eng {

class ProgressTarget;

class DelayTime : public Action {
 public:
  static DelayTime* create(float duration);
  DelayTime* clone() const override;

 protected:
  using Action::Action;
};

// Position actions running together add up: each applies only its own change since its previous step, so a
// move made by anything else (another action, game code) carries over.
class PositionAction : public Action {
 public:
  void update(float t) override;

 protected:
  using Action::Action;
  void onStart() override;
  virtual void prepare() = 0;  // sets end_ from origin_
  virtual Vec2 offsetAt(float t) const = 0;

  Vec2 origin_;    // the position when the action started
  Vec2 end_;       // where it ends when nothing else moves the node
  Vec2 previous_;  // the position this action last set
  Vec2 shift_;     // what others moved the node by since the start
};

class MoveBy : public PositionAction {
 public:
  static MoveBy* create(float duration, Vec2 delta);
  MoveBy* clone() const override;

 protected:
  MoveBy(double duration, Vec2 delta) : PositionAction(duration), delta_(delta) {}
  void prepare() override { end_ = origin_ + delta_; }
  Vec2 offsetAt(float t) const override { return delta_ * t; }
  Vec2 delta_;
};

// A move by the difference between the target point and the position when it starts.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, Vec2 position);
  MoveTo* clone() const override;

 protected:
  MoveTo(double duration, Vec2 position) : MoveBy(duration, {}), to_(position) {}
  void prepare() override {
    delta_ = to_ - origin_;
    end_ = to_;
  }
  Vec2 to_;
};

// `jumps` arcs of `height` above the straight line from start to start + delta; (0, 0) bounces in place.
class JumpBy : public PositionAction {
 public:
  static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
  JumpBy* clone() const override;

 protected:
  JumpBy(double duration, Vec2 delta, float height, int jumps)
      : PositionAction(duration), delta_(delta), height_(height), jumps_(jumps > 0 ? jumps : 0) {}
  void prepare() override { end_ = origin_ + delta_; }
  Vec2 offsetAt(float t) const override;
  Vec2 delta_;
  float height_;
  int jumps_;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, Vec2 position, float height, int jumps);
  JumpTo* clone() const override;

 protected:
  JumpTo(double duration, Vec2 position, float height, int jumps)
      : JumpBy(duration, {}, height, jumps), to_(position) {}
  void prepare() override {
    delta_ = to_ - origin_;
    end_ = to_;
  }
  Vec2 to_;
};

// Scales each axis from its own starting value.
class ScaleTo : public Action {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  ScaleTo* clone() const override;
  void update(float t) override;

 protected:
  ScaleTo(double duration, float sx, float sy) : Action(duration), argX_(sx), argY_(sy) {}
  void onStart() override;
  virtual bool multiplies() const { return false; }
  float argX_, argY_;
  float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Multiplies the scale at the start by the factors.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float factor);
  static ScaleBy* create(float duration, float factorX, float factorY);
  ScaleBy* clone() const override;

 protected:
  using ScaleTo::ScaleTo;
  bool multiplies() const override { return true; }
};

// Turns each axis (x, y) to an angle. The starting angle is reduced into (-360, 360) and the difference folded once
// by 360 into [-180, 180], so a node turns the short way and a turn "to 720" from 0 makes one full clockwise turn
// (repeated for ever it keeps spinning).
class RotateTo : public Action {
 public:
  static RotateTo* create(float duration, float degrees);
  static RotateTo* create(float duration, float degreesX, float degreesY);
  RotateTo* clone() const override;
  void update(float t) override;

 protected:
  RotateTo(double duration, float ax, float ay) : Action(duration), toX_(ax), toY_(ay) {}
  void onStart() override;
  float toX_, toY_;
  float startX_ = 0, startY_ = 0, diffX_ = 0, diffY_ = 0, endX_ = 0, endY_ = 0;
};

// Turns each axis by an angle (clockwise positive).
class RotateBy : public Action {
 public:
  static RotateBy* create(float duration, float degrees);
  static RotateBy* create(float duration, float degreesX, float degreesY);
  RotateBy* clone() const override;
  void update(float t) override;

 protected:
  RotateBy(double duration, float ax, float ay) : Action(duration), byX_(ax), byY_(ay) {}
  void onStart() override;
  float byX_, byY_;
  float startX_ = 0, startY_ = 0;
};

// Opacity from its value at the start to `opacity`; 0 s sets it at once. Set through Node::setOpacityClamped.
class FadeTo : public Action {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  FadeTo* clone() const override;
  void update(float t) override;

 protected:
  FadeTo(double duration, uint8_t opacity) : Action(duration), to_(opacity) {}
  void onStart() override;
  uint8_t to_;
  float from_ = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;

 protected:
  using FadeTo::FadeTo;
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;

 protected:
  using FadeTo::FadeTo;
};

class TintTo : public Action {
 public:
  static TintTo* create(float duration, Color3B colour);
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, Color3B{r, g, b}); }
  TintTo* clone() const override;
  void update(float t) override;

 protected:
  TintTo(double duration, Color3B colour) : Action(duration), to_(colour) {}
  void onStart() override;
  Color3B to_;
  Color3B from_;
};

// Percentage of a progress target, from its value at the start; the end sets the target value exactly.
// On a node that is no progress target it only takes its time.
class ProgressTo : public Action {
 public:
  static ProgressTo* create(float duration, float percent);
  ProgressTo* clone() const override;
  void update(float t) override;

 protected:
  ProgressTo(double duration, float percent) : Action(duration), to_(percent) {}
  void onStart() override;
  ProgressTarget* bar_ = nullptr;
  float from_ = 0;
  float to_;
};

class ProgressFromTo : public ProgressTo {
 public:
  static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
  ProgressFromTo* clone() const override;

 protected:
  ProgressFromTo(double duration, float from, float to) : ProgressTo(duration, to), start_(from) {}
  void onStart() override;
  float start_;
};

}  // namespace eng
