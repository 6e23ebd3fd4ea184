/*
 * Scrolls a container sideways behind a clipping rectangle; children added to the view go into
 * that container and move with it. Touches arrive from the view's own listener or, through the
 * childTouch methods, from a child that holds the touch. Both routes share one tracking state, so
 * a single finger drives the view at a time. Timed scrolls and the bounce back run as one tagged
 * move action, which the start of a drag stops.
 */
#include "engine/scene/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/interval_actions.h"
#include "engine/director/director.h"
#include "engine/render/canvas.h"

namespace eng::ui {

namespace {

// The stencil: a filled rect over its content size, kept the size of the view.
class ViewRect : public Node {
 public:
  static ViewRect* create() { return createAutoreleased<ViewRect>(); }
  void draw(Canvas& canvas, const DrawState& state) const override {
    Size s = contentSize();
    const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}};
    canvas.fillPolygon(corners, 4, state.transform, Color4B{255, 255, 255, 255});
  }
};

// Dragging past an end moves the content at this fraction of the finger, up to this fraction of the view.
constexpr float kOvershootDrag = 0.5f;
constexpr float kMaxOvershoot = 0.25f;

}  // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

ScrollView::ScrollView() {
  listener_ = EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* touch, Event*) {
    // Holds the view until the handler returns, in case something it sets off releases the view.
    RefPtr<ScrollView> keep(this);
    return touchBegan(touch);
  };
  listener_->onTouchMoved = [this](Touch* touch, Event*) {
    RefPtr<ScrollView> keep(this);
    touchMoved(touch);
  };
  auto end = [this](Touch* touch, Event*) {
    RefPtr<ScrollView> keep(this);
    if (touch->id() == touchId_) touchEnded();
  };
  // A cancelled touch ends like a lifted one, so content left past an end still moves back.
  listener_->onTouchEnded = end;
  listener_->onTouchCancelled = end;
}

ScrollView::~ScrollView() = default;

bool ScrollView::init() {
  inner_ = Node::create();
  // Calls the base version by name, because this class's addChild() would add the container to
  // itself.
  Node::addChild(inner_.get(), 0, -1);
  setStencil(ViewRect::create());
  return true;
}

void ScrollView::setContentSize(Size viewSize) {
  Node::setContentSize(viewSize);
  // The checks let a size be set before init() has made the stencil and the container.
  if (stencil()) stencil()->setContentSize(viewSize);
  if (inner_) layout();
}

void ScrollView::setInnerContainerSize(Size size) {
  requested_ = size;
  layout();
}

void ScrollView::layout() {
  Size view = contentSize();
  // The requested size is kept apart from the applied one. A request 300 wide in a view of 400
  // gives 400; if the view shrinks to 200, the container returns to 300.
  inner_->setContentSize({std::max(requested_.width, view.width), std::max(requested_.height, view.height)});
  setInnerContainerPosition(inner_->position());
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
  float x = std::clamp(position.x, rightEnd(), leftEnd());
  // Only x is taken from the argument. y lines up the top edges: a view 300 high with a container
  // of 500 gives -200.
  inner_->setPosition(x, contentSize().height - inner_->contentSize().height);
}

void ScrollView::addChild(Node* child, int localZ, int tag) { inner_->addChild(child, localZ, tag); }

void ScrollView::jumpToLeft() { scrollTo(leftEnd(), 0); }
void ScrollView::jumpToRight() { scrollTo(rightEnd(), 0); }
void ScrollView::scrollToLeft(float seconds) { scrollTo(leftEnd(), seconds); }
void ScrollView::scrollToRight(float seconds) { scrollTo(rightEnd(), seconds); }

void ScrollView::scrollTo(float x, float seconds) {
  // Ends the earlier move first, or two actions would set the position against each other.
  stopScroll();
  Vec2 to(x, inner_->position().y);
  // Zero, negative and NaN durations all jump at once.
  if (!(seconds > 0)) {
    inner_->setPosition(to);
    return;
  }
  // A move action: exact frame timing, and it halts with the director's pause as other motion does.
  Action* move = MoveTo::create(seconds, to);
  move->setTag(kScrollActionTag);
  inner_->runAction(move);
}

void ScrollView::stopScroll() { inner_->stopActionByTag(kScrollActionTag); }
bool ScrollView::isScrolling() const { return inner_->actionByTag(kScrollActionTag) != nullptr; }

bool ScrollView::viewContains(Vec2 world) const {
  Size size = contentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(world));
}

void ScrollView::onEnter() {
  ClippingNode::onEnter();
  if (!listener_->isRegistered())
    Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void ScrollView::onExit() {
  Director::instance().eventDispatcher().removeEventListener(listener_.get());
  // A touch cut off by leaving the scene must not stay tracked, or touchBegan() would refuse every
  // touch after the view returns.
  tracking_ = dragging_ = false;
  ClippingNode::onExit();
}

bool ScrollView::touchBegan(Touch* touch) {
  if (tracking_ || !touchEnabled_ || !isRunning() || !isShown() || !viewContains(touch->location())) return false;
  tracking_ = true;
  dragging_ = false;
  touchId_ = touch->id();
  startX_ = convertToNodeSpace(touch->location()).x;
  return true;
}

bool ScrollView::touchMoved(Touch* touch) {
  if (!tracking_ || touch->id() != touchId_) return false;
  Vec2 now = convertToNodeSpace(touch->location());
  if (!dragging_) {
    // Until the finger has moved far enough the answer is false, which tells a caller of
    // childTouchMoved() that no drag has begun. Once begun, a drag goes on even if the finger
    // comes back.
    if (!(std::fabs(now.x - startX_) > kDragThreshold)) return false;
    dragging_ = true;
    stopScroll();
  }
  // Both points are converted to node space, so the content keeps up with the finger when the view
  // is scaled.
  float dx = now.x - convertToNodeSpace(touch->previousLocation()).x;
  // A step that is not finite is dropped, since it would spoil the container's position.
  if (!std::isfinite(dx)) return true;
  float x = inner_->position().x;
  if (bounce_) {
    // Damping depends on where the content was before this step. Already past an end, a 20 unit
    // move shifts it 10, and a view 400 wide lets it go at most 100 past.
    if (x > leftEnd() || x < rightEnd()) dx *= kOvershootDrag;
    float over = contentSize().width * kMaxOvershoot;
    x = std::clamp(x + dx, rightEnd() - over, leftEnd() + over);
  } else {
    x = std::clamp(x + dx, rightEnd(), leftEnd());
  }
  inner_->setPositionX(x);
  return true;
}

void ScrollView::touchEnded() {
  tracking_ = dragging_ = false;
  float x = inner_->position().x;
  float back = std::clamp(x, rightEnd(), leftEnd());
  // Inside the range the clamp changes nothing, so no action is started.
  if (back != x) scrollTo(back, kBounceBack);
}

// Unlike touchBegan(), makes no check of the touch's place or the view's visibility, and does
// nothing if another touch is tracked.
void ScrollView::childTouchBegan(Touch* touch) {
  if (tracking_ || !touchEnabled_ || !isRunning()) return;
  tracking_ = true;
  dragging_ = false;
  touchId_ = touch->id();
  startX_ = convertToNodeSpace(touch->location()).x;
}

bool ScrollView::childTouchMoved(Touch* touch) { return isRunning() && touchMoved(touch); }

void ScrollView::childTouchEnded(int touchId) {
  // touchId_ keeps its last value after a touch ends, so tracking_ has to be tested too.
  if (tracking_ && touchId == touchId_) touchEnded();
}

}  // namespace eng::ui
