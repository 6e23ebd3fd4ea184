// The scene-graph node: transform (position, anchor, scale, rotation), children ordered by local and global z,
// visibility and opacity, bounding box and space conversions; the door to actions, timers and pause.
// Relies on the director for its action manager and scheduler.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace eng {

class Action;
class Canvas;
struct DrawState;

using TimerCallback = std::function<void(float)>;
// Timers scheduled with this repeat run until unscheduled.
constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

class Node : public Ref {
 public:
  static Node* create();
  virtual bool init() { return true; }

  // What a scene dump calls this node ("node", "sprite", ...), and its picture or description file.
  virtual const char* kind() const { return "node"; }
  virtual std::string resourceName() const { return {}; }
  // What the node shows as text (labels), and its percentage (progress sprites; -1 for other kinds).
  virtual std::string text() const { return {}; }
  virtual float percentage() const { return -1; }

  // --- tree
  virtual void addChild(Node* child, int localZ, int tag);
  void addChild(Node* child) { addChild(child, child ? child->localZ_ : 0, child ? child->tag_ : -1); }
  void addChild(Node* child, int localZ) { addChild(child, localZ, child ? child->tag_ : -1); }
  void addChild(Node* child, int localZ, const std::string& name);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  Node* childByTag(int tag) const;
  Node* childByName(const std::string& name) const;
  const std::vector<Node*>& children() const { return children_; }
  Node* parent() const { return parent_; }
  // The node whose space this one stands in: its parent, or for a clipping node's stencil (outside the tree) the
  // clipping node that draws it. Transforms and conversions go through it.
  const Node* spaceParent() const { return parent_ ? parent_ : stencilOf_; }
  // Children ordered for drawing: by local z, equal z in order of arrival.
  std::vector<Node*> sortedChildren() const;
  // The same order, kept from one call to the next until a child is added, removed or given a new local z: the
  // renderer and touch dispatch walk it every frame. Valid until the children change.
  const std::vector<Node*>& childrenInDrawOrder() const;
  // The order sortedChildren() puts siblings in: local z, then arrival.
  static bool drawsBefore(const Node* a, const Node* b) {
    if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
    return a->arrival_ < b->arrival_;
  }

  void setLocalZOrder(int z);  // moves the node after its equals
  int localZOrder() const { return localZ_; }
  void setGlobalZOrder(float z) {
    if (z != globalZ_) ++orderVersion_;
    globalZ_ = z;
  }
  float globalZOrder() const { return globalZ_; }
  uint64_t orderOfArrival() const { return arrival_; }
  // Changes whenever any draw order may have: a child added or removed, a local or global z set, a node gone.
  // What is worked out from a draw order (touch dispatch's listener order) is kept while it stands still.
  static uint64_t orderVersion() { return orderVersion_; }

  // --- properties
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  void setPositionX(float x) { position_.x = x; }
  void setPositionY(float y) { position_.y = y; }
  Vec2 position() const { return position_; }

  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  Vec2 anchorPoint() const { return anchor_; }
  Vec2 anchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
  // When set, the position names the lower-left corner and the anchor is only the pivot (layers).
  void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
  bool ignoresAnchorPointForPosition() const { return ignoreAnchor_; }

  virtual void setContentSize(Size s) { size_ = s; }
  Size contentSize() const { return size_; }

  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  float scale() const { return scaleX_; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }

  // Degrees, clockwise positive, kept as given. The x and y rotations turn the node's two axes apart (skew).
  void setRotation(float degrees) { rotationX_ = rotationY_ = degrees; }
  void setRotationX(float degrees) { rotationX_ = degrees; }
  void setRotationY(float degrees) { rotationY_ = degrees; }
  float rotation() const { return rotationX_; }
  float rotationX() const { return rotationX_; }
  float rotationY() const { return rotationY_; }

  void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  // True when this node and every ancestor are visible.
  bool isShown() const;

  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t opacity() const { return opacity_; }
  // Clamps to 0-255 (eases that overshoot drive values past the range).
  void setOpacityClamped(float o);
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

  virtual void setColor(Color3B c) { color_ = c; }
  Color3B color() const { return color_; }

  // Set by ClippingNode, so that the renderer finds the clips of a tree without a cast per node.
  bool isClippingNode() const { return clipping_; }

  void setTag(int tag) { tag_ = tag; }
  int tag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& name() const { return name_; }

  // --- transforms and boxes
  AffineTransform nodeToParentTransform() const;
  AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const;  // a singular one on the way gives no point (NaN): in no box
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  Vec2 convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - anchorPointInPoints(); }
  Vec2 convertToWorldSpaceAR(Vec2 local) const { return convertToWorldSpace(local + anchorPointInPoints()); }
  // The content rect in the parent's space; children not included. Scale 0 gives a one-point box.
  Rect boundingBox() const;

  // --- life in the running scene
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Stops this node's actions and timers and those of its children.
  virtual void cleanup();

  // --- actions
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* actionByTag(int tag) const;
  int numberOfRunningActions() const;  // a paused action still counts

  // --- timers (keyed by name; scheduling a key again replaces it and restarts its timing)
  void schedule(TimerCallback callback, const std::string& key);  // every frame
  void schedule(TimerCallback callback, const std::string& key, float interval, unsigned repeat = kRepeatForever,
                float delay = 0);
  void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;
  void scheduleUpdate(int priority = 0);  // calls update() every frame
  void unscheduleUpdate();
  virtual void update(float /*dt*/) {}

  // Freezes this node's actions and timers where they stand, and its listeners.
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  // --- drawing (the renderer calls this in draw order)
  virtual void draw(Canvas& /*canvas*/, const DrawState& /*state*/) const {}
  // Names to the canvas the picture draw() will read; the renderer calls it before the draw in front of this one
  // (Canvas::foresee).
  virtual void foresee(Canvas& /*canvas*/) const {}

  // Public so that createAutoreleased can make subclasses; use create() and release(), never delete.
  Node();
  ~Node() override;

 private:
  friend class ClippingNode;
  void detachChild(Node* child, bool cleanup);

  Node* parent_ = nullptr;
  Node* stencilOf_ = nullptr;  // not retained: the clipping node clears it when it lets this stencil go
  std::vector<Node*> children_;  // retained, in order of addition
  mutable std::vector<Node*> drawnChildren_;  // children_ in drawing order, when that is not their own order
  mutable bool childOrderKnown_ = false;     // drawnChildren_ (or children_ being in order) holds
  mutable bool childrenInOrder_ = true;      // children_ itself is in drawing order
  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotationX_ = 0, rotationY_ = 0;
  float globalZ_ = 0;
  int localZ_ = 0;
  uint64_t arrival_ = 0;
  int tag_ = -1;
  std::string name_;
  Color3B color_;
  uint8_t opacity_ = 255;
  bool visible_ = true;
  bool ignoreAnchor_ = false;
  bool cascadeOpacity_ = false;
  bool running_ = false;
  bool paused_ = false;
  bool updateScheduled_ = false;
  bool clipping_ = false;
  static inline uint64_t orderVersion_ = 0;  // the scene graph lives on the frame loop's thread alone
};

}  // namespace eng
