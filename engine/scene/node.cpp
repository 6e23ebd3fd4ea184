#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/action_manager.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scheduler/scheduler.h"

namespace eng {
namespace {

uint64_t nextArrival() {
  static uint64_t counter = 0;
  return ++counter;
}

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() : arrival_(nextArrival()) {}

Node::~Node() {
  ++orderVersion_;  // its children leave their tree, and its address may come back as another node's
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
  children_.clear();
  // A node released without cleanup must not leave timers that point at it.
  Director::instance().scheduler().unscheduleAllForTarget(this);
  Director::instance().eventDispatcher().removeListenersForNode(this);
}

void Node::addChild(Node* child, int localZ, int tag) {
  if (!child || child->parent_) return;
  // A node under itself makes the tree a cycle: walks up or down it would never end. A clip under its own
  // stencil is one too, through the stencil's space.
  for (const Node* n = this; n; n = n->spaceParent()) {
    if (n == child) {
      logf("node", "addChild refused: the child is this node or one of its ancestors");
      return;
    }
  }
  child->retain();
  child->parent_ = this;
  child->localZ_ = localZ;
  child->tag_ = tag;
  child->arrival_ = nextArrival();
  children_.push_back(child);
  childOrderKnown_ = false;
  ++orderVersion_;
  if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
  if (!child) return;
  child->name_ = name;
  addChild(child, localZ, child->tag_);
}

void Node::detachChild(Node* child, bool cleanup) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  if (running_) child->onExit();
  if (cleanup) child->cleanup();
  children_.erase(it);
  childOrderKnown_ = false;
  ++orderVersion_;
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) { detachChild(child, cleanup); }

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = childByTag(tag)) detachChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->detachChild(this, cleanup);
}

Node* Node::childByTag(int tag) const {
  for (Node* child : children_)
    if (child->tag_ == tag) return child;
  return nullptr;
}

Node* Node::childByName(const std::string& name) const {
  for (Node* child : children_)
    if (child->name_ == name) return child;
  return nullptr;
}

std::vector<Node*> Node::sortedChildren() const {
  std::vector<Node*> sorted = children_;
  std::stable_sort(sorted.begin(), sorted.end(), drawsBefore);
  return sorted;
}

const std::vector<Node*>& Node::childrenInDrawOrder() const {
  if (!childOrderKnown_) {
    childOrderKnown_ = true;
    childrenInOrder_ = std::is_sorted(children_.begin(), children_.end(), drawsBefore);
    drawnChildren_.clear();
    if (!childrenInOrder_) drawnChildren_ = sortedChildren();
  }
  return childrenInOrder_ ? children_ : drawnChildren_;
}

void Node::setLocalZOrder(int z) {
  localZ_ = z;
  arrival_ = nextArrival();
  ++orderVersion_;
  // The parent's kept order has this child where its old z put it.
  if (parent_) parent_->childOrderKnown_ = false;
}

bool Node::isShown() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

void Node::setOpacityClamped(float o) {
  if (!(o > 0)) o = 0;  // NaN reads as 0
  if (o > 255) o = 255;
  setOpacity(static_cast<uint8_t>(std::lround(o)));
}

AffineTransform Node::nodeToParentTransform() const {
  constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
  // Clockwise positive: the x axis turns by -rotationX, the y axis by -rotationY.
  float rx = -rotationX_ * kRadians;
  float ry = -rotationY_ * kRadians;
  // Most nodes stand upright: no libm call for them, with the very values it gives (sin keeps the zero's sign).
  const float cosY = ry == 0 ? 1.0f : std::cos(ry), sinY = ry == 0 ? ry : std::sin(ry);
  const float cosX = rx == 0 ? 1.0f : std::cos(rx), sinX = rx == 0 ? rx : std::sin(rx);
  AffineTransform t;
  t.a = cosY * scaleX_;
  t.b = sinY * scaleX_;
  t.c = -sinX * scaleY_;
  t.d = cosX * scaleY_;
  Vec2 pivot = anchorPointInPoints();
  Vec2 origin = ignoreAnchor_ ? position_ + pivot : position_;
  // Translate so that the pivot lands on origin: origin - M * pivot.
  t.tx = origin.x - (t.a * pivot.x + t.c * pivot.y);
  t.ty = origin.y - (t.b * pivot.x + t.d * pivot.y);
  return t;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  for (const Node* p = spaceParent(); p; p = p->spaceParent()) t = p->nodeToParentTransform() * t;
  return t;
}

AffineTransform Node::worldToNodeTransform() const {
  // Invert step by step so that a singular ancestor is caught where it is.
  std::vector<const Node*> chain;
  for (const Node* n = this; n; n = n->spaceParent()) chain.push_back(n);
  AffineTransform t;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    AffineTransform local = (*it)->nodeToParentTransform();
    // A far-away point would still lie in a box of infinite size: a collapsed space gives no point at all.
    if (!local.invertible()) return AffineTransform::nowhere();
    t = local.inverse() * t;
  }
  return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const {
  if (scaleX_ == 0 || scaleY_ == 0) {
    Vec2 origin = ignoreAnchor_ ? position_ + anchorPointInPoints() : position_;
    return {origin, Size(0, 0)};
  }
  return nodeToParentTransform().apply(Rect(0, 0, size_.width, size_.height));
}

void Node::onEnter() {
  running_ = true;
  // Copy: a child's onEnter may add or remove siblings.
  std::vector<Node*> snapshot = children_;
  for (Node* child : snapshot) child->retain();
  for (Node* child : snapshot) {
    if (child->parent_ == this && !child->running_) child->onEnter();
    child->release();
  }
}

void Node::onExit() {
  running_ = false;
  std::vector<Node*> snapshot = children_;
  for (Node* child : snapshot) child->retain();
  for (Node* child : snapshot) {
    if (child->parent_ == this && child->running_) child->onExit();
    child->release();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (Node* child : children_) child->cleanup();
}

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  Director::instance().actionManager().addAction(action, this, paused_);
  return action;
}

void Node::stopAllActions() { Director::instance().actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
  if (action) Director::instance().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeActionByTag(tag, this); }

Action* Node::actionByTag(int tag) const { return Director::instance().actionManager().actionByTag(tag, this); }

int Node::numberOfRunningActions() const {
  return Director::instance().actionManager().numberOfRunningActionsInTarget(this);
}

void Node::schedule(TimerCallback callback, const std::string& key) {
  schedule(std::move(callback), key, 0, kRepeatForever, 0);
}

void Node::schedule(TimerCallback callback, const std::string& key, float interval, unsigned repeat, float delay) {
  Director::instance().scheduler().schedule(std::move(callback), this, key, interval, repeat, delay, paused_);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
  schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(key, this); }

void Node::unscheduleAllCallbacks() {
  Director::instance().scheduler().unscheduleAllForTarget(this);
  updateScheduled_ = false;
}

bool Node::isScheduled(const std::string& key) const { return Director::instance().scheduler().isScheduled(key, this); }

void Node::scheduleUpdate(int priority) {
  Director::instance().scheduler().scheduleUpdate(this, priority, paused_);
  updateScheduled_ = true;
}

void Node::unscheduleUpdate() {
  Director::instance().scheduler().unscheduleUpdate(this);
  updateScheduled_ = false;
}

void Node::pause() {
  paused_ = true;
  Director::instance().actionManager().pauseTarget(this);
  Director::instance().scheduler().pauseTarget(this);
}

void Node::resume() {
  paused_ = false;
  Director::instance().actionManager().resumeTarget(this);
  Director::instance().scheduler().resumeTarget(this);
}

}  // namespace eng
