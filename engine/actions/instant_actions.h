// Actions that take no time: place, show, hide, flip (set-flags, not toggles) and call-backs. They happen in the
// frame they are reached, in order; one that leads an action run from a touch happens in that same frame.
// Relies on: Action (actions/action.h), Node (scene/node.h), FlipTarget (scene/targets.h).
#pragma once

#include <functional>

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace eng {

class InstantAction : public Action {
 public:
  void update(float /*t*/) override { act(); }

 protected:
  InstantAction() = default;
  virtual void act() = 0;
};

class Place : public InstantAction {
 public:
  static Place* create(Vec2 position);
  Place* clone() const override;

 protected:
  explicit Place(Vec2 position) : position_(position) {}
  void act() override;
  Vec2 position_;
};

class Show : public InstantAction {
 public:
  static Show* create();
  Show* clone() const override;

 protected:
  void act() override;
};

class Hide : public InstantAction {
 public:
  static Hide* create();
  Hide* clone() const override;

 protected:
  void act() override;
};

// Sets the horizontal flip of a flip target (a sprite) to the given value; other nodes are left alone.
class FlipX : public InstantAction {
 public:
  static FlipX* create(bool flipped);
  FlipX* clone() const override;

 protected:
  explicit FlipX(bool flipped) : flipped_(flipped) {}
  void act() override;
  bool flipped_;
};

class FlipY : public InstantAction {
 public:
  static FlipY* create(bool flipped);
  FlipY* clone() const override;

 protected:
  explicit FlipY(bool flipped) : flipped_(flipped) {}
  void act() override;
  bool flipped_;
};

// Calls a copyable closure; createWithNode passes the node the action runs on. The closure may stop this action,
// every action of the node, or remove the node.
class CallFunc : public InstantAction {
 public:
  static CallFunc* create(std::function<void()> callback);
  static CallFunc* createWithNode(std::function<void(Node*)> callback);
  CallFunc* clone() const override;

 protected:
  CallFunc() = default;
  void act() override;
  std::function<void()> plain_;
  std::function<void(Node*)> withNode_;
};

}  // namespace eng
