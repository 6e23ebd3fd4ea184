// Horizontal scroll view: a view rect (its content size) that clips an inner container at least as large,
// dragged sideways by touch, with optional bounce past the ends, and jumps and timed linear scrolls to an end.
// Relies on the clipping node (the view rect is its stencil), move actions and the event dispatcher.
//
// Touches: a touch that begins inside the view is claimed (and swallowed). Buttons inside are asked first and
// take taps; a button shares its touch with the scroll view, and once the finger has travelled more than
// kDragThreshold sideways the scroll view takes over and the button gets Canceled.
#pragma once

#include "engine/base/ref.h"
#include "engine/events/event_listener.h"
#include "engine/scene/clipping_node.h"

namespace eng::ui {

class ScrollView : public ClippingNode {
 public:
  static constexpr float kDragThreshold = 10;   // design units
  static constexpr float kBounceBack = 0.25f;   // seconds to spring back to an end
  static constexpr int kScrollActionTag = 0x5C01;

  static ScrollView* create();
  bool init() override;
  const char* kind() const override { return "scroll"; }

  // The view size. The inner container is kept at least this large.
  void setContentSize(Size viewSize) override;
  // A request smaller than the view is raised to the view size, axis by axis (the request is kept, so the
  // order of the two calls does not matter).
  void setInnerContainerSize(Size size);
  Size innerContainerSize() const { return inner_->contentSize(); }
  Node* innerContainer() const { return inner_.get(); }
  // The inner container's lower-left corner in the view; x runs from 0 (left end) down to view - inner width
  // (right end); its top stays at the view's top.
  Vec2 innerContainerPosition() const { return inner_->position(); }
  void setInnerContainerPosition(Vec2 position);  // x clamped to the ends

  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  void setTouchEnabled(bool on) { touchEnabled_ = on; }
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowTouches(bool swallow) { listener_->setSwallowTouches(swallow); }

  // Children go into the inner container, placed in its space.
  using ClippingNode::addChild;
  void addChild(Node* child, int localZ, int tag) override;

  void jumpToLeft();
  void jumpToRight();
  // Linear over `seconds` (0 or less: at once). Runs as an action of the inner container; a drag stops it.
  void scrollToLeft(float seconds);
  void scrollToRight(float seconds);
  void stopScroll();
  bool isScrolling() const;
  bool isDragging() const { return dragging_; }

  // A world (design) point inside the view rect, through every ancestor's transform.
  bool viewContains(Vec2 world) const;

  // A button inside shares its claimed touch: began, then moved (true once the scroll view has taken the
  // drag over), then ended.
  void childTouchBegan(Touch* touch);
  bool childTouchMoved(Touch* touch);
  void childTouchEnded(int touchId);

  void onEnter() override;
  void onExit() override;

  ScrollView();
  ~ScrollView() override;

 private:
  bool touchBegan(Touch* touch);
  bool touchMoved(Touch* touch);
  void touchEnded();
  float leftEnd() const { return 0; }
  float rightEnd() const { return contentSize().width - inner_->contentSize().width; }
  void layout();
  void scrollTo(float x, float seconds);

  RefPtr<Node> inner_;
  RefPtr<EventListenerTouchOneByOne> listener_;
  Size requested_;
  int touchId_ = 0;
  float startX_ = 0;  // where the tracked touch began, in this node's space
  bool bounce_ = false;
  bool touchEnabled_ = true;
  bool tracking_ = false;
  bool dragging_ = false;
};

}  // namespace eng::ui
