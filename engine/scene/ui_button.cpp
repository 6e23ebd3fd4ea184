/*
 * Turns one finger's touch into button events and draws the picture that fits the current state.
 * The listener's callbacks lead to touchBegan, touchMoved and touchEnded, which share the
 * tracking, highlight and hand-over flags and the id of the followed touch. Inside a scroll view
 * the touch is passed on to it as well, and the button falls silent once the scroll view takes the
 * drag. State is updated before the handler is called, because the handler may change or remove
 * the button.
 */
#include "engine/scene/ui_button.h"

#include "engine/director/director.h"
#include "engine/scene/scroll_view.h"

namespace eng::ui {

namespace {

// Walks up from the parent and gives the nearest scroll view, or null when there is none.
ScrollView* enclosingScrollView(const Node* node) {
  for (Node* p = node->parent(); p; p = p->parent())
    if (auto* scroll = dynamic_cast<ScrollView*>(p)) return scroll;
  return nullptr;
}

}  // namespace

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  return createAutoreleased<Button>(normal, pressed, disabled);
}

Button::Button() {
  listener_ = EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(true);
  // A handler may release the button (remove it, replace the scene): keep it alive to the end of the call.
  listener_->onTouchBegan = [this](Touch* touch, Event*) {
    RefPtr<Button> keep(this);
    return touchBegan(touch);
  };
  listener_->onTouchMoved = [this](Touch* touch, Event*) {
    RefPtr<Button> keep(this);
    touchMoved(touch);
  };
  listener_->onTouchEnded = [this](Touch* touch, Event*) {
    RefPtr<Button> keep(this);
    touchEnded(touch, false);
  };
  listener_->onTouchCancelled = [this](Touch* touch, Event*) {
    RefPtr<Button> keep(this);
    touchEnded(touch, true);
  };
}

Button::~Button() = default;

bool Button::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  init();
  loadTextures(normal, pressed, disabled);
  return true;
}

RefPtr<Sprite> Button::load(const std::string& name) {
  // A null sprite marks a state without a picture, which shownSprite relies on to fall back to the
  // normal one.
  if (name.empty()) return {};
  Sprite* sprite = Sprite::create();
  sprite->setPicture(name);  // a sprite frame, else the file (a placeholder when missing)
  return sprite;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  loadTextureNormal(normal);
  loadTexturePressed(pressed);
  loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& name) {
  normal_ = load(name);
  normalName_ = name;
  // Only the normal picture sets the size, and with it the touch area; the pressed and disabled
  // ones are centred on it whatever their own size.
  setContentSize(normal_ ? normal_->contentSize() : Size());
}

void Button::loadTexturePressed(const std::string& name) {
  pressed_ = load(name);
  pressedName_ = name;
}

void Button::loadTextureDisabled(const std::string& name) {
  disabled_ = load(name);
  disabledName_ = name;
}

// With the default scale of 0.1 a pressed button is drawn at 1.1.
float Button::pressZoom() const { return highlighted_ && pressedAction_ ? 1 + zoomScale_ : 1; }

void Button::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Tracking is kept, so a touch already under way is still followed to its end and then reports
  // Canceled.
  if (!enabled) highlighted_ = false;
}

bool Button::hitTest(Vec2 world) const {
  // The test uses the content rect, so the press zoom does not widen the touch area.
  Size size = contentSize();
  if (!Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(world))) return false;
  // What a scroll view clips away is not there to be touched.
  for (Node* p = parent(); p; p = p->parent())
    if (auto* scroll = dynamic_cast<ScrollView*>(p); scroll && !scroll->viewContains(world)) return false;
  return true;
}

void Button::onEnter() {
  Node::onEnter();
  // Guards against registering the same listener twice.
  if (!listener_->isRegistered())
    Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Button::onExit() {
  Director::instance().eventDispatcher().removeEventListener(listener_.get());
  // Leaving in mid-touch must release the scroll view's share of it. The handler gets no event for
  // a touch cut off this way.
  if (tracking_ && scroller_) scroller_->childTouchEnded(touchId_);
  scroller_ = nullptr;
  tracking_ = handedOver_ = highlighted_ = false;
  Node::onExit();
}

bool Button::touchBegan(Touch* touch) {
  if (!enabled_ || !touchEnabled_ || !isShown() || !hitTest(touch->location())) return false;
  // Another finger on a button that follows one is taken too, so nothing below gets it, but presses nothing.
  if (tracking_) return true;
  tracking_ = highlighted_ = true;
  handedOver_ = false;
  touchId_ = touch->id();
  // Looked up once per touch and held by reference, so moves and the end go to the same scroll
  // view that saw the beginning.
  scroller_ = enclosingScrollView(this);
  if (scroller_) scroller_->childTouchBegan(touch);
  notify(TouchEventType::Began);
  return true;
}

void Button::touchMoved(Touch* touch) {
  if (!tracking_ || touch->id() != touchId_) return;
  // The scroll view is asked on each move, before the button reacts, since it decides when the
  // drag becomes its own. Canceled is sent on the first such move only.
  if (scroller_ && scroller_->childTouchMoved(touch)) {
    if (handedOver_) return;
    // The finger is dragging the scroll view: this touch is no longer a tap.
    handedOver_ = true;
    highlighted_ = false;
    notify(TouchEventType::Canceled);
    return;
  }
  if (handedOver_) return;
  // The highlight follows the finger: sliding off drops the pressed look and sliding back restores
  // it.
  highlighted_ = enabled_ && hitTest(touch->location());
  notify(TouchEventType::Moved);
}

void Button::touchEnded(Touch* touch, bool cancelled) {
  if (!tracking_ || touch->id() != touchId_) return;
  // The fields are cleared before any outside call. If the handler then removes the button, onExit
  // finds tracking off and does not end the shared touch a second time.
  RefPtr<ScrollView> scroller = std::move(scroller_);
  bool handedOver = handedOver_;
  tracking_ = handedOver_ = highlighted_ = false;
  if (scroller) scroller->childTouchEnded(touch->id());
  // Canceled was already reported at the hand-over.
  if (handedOver) return;
  bool inside = !cancelled && enabled_ && isShown() && hitTest(touch->location());
  notify(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Button::notify(TouchEventType type) {
  if (!handler_) return;
  TouchHandler handler = handler_;  // the call may replace the handler
  handler(this, type);
}

const Sprite* Button::shownSprite() const {
  if (!enabled_ && disabled_) return disabled_.get();
  if (highlighted_ && pressed_) return pressed_.get();
  return normal_.get();
}

void Button::draw(Canvas& canvas, const DrawState& state) const {
  const Sprite* sprite = shownSprite();
  if (!sprite) return;
  // The picture sits centred on the content rect and zooms about that centre.
  Size box = contentSize();
  Size picture = sprite->contentSize();
  float zoom = pressZoom();
  // Applied right to left. An 80 by 40 picture on a 100 by 40 box at zoom 1.1 has its lower-left
  // corner moved to (-40, -20), scaled to (-44, -22) and placed at (6, -2).
  AffineTransform place = AffineTransform::translation(box.width / 2, box.height / 2) *
                          AffineTransform{zoom, 0, 0, zoom, 0, 0} *
                          AffineTransform::translation(-picture.width / 2, -picture.height / 2);
  sprite->drawPicture(canvas, state.transform * place, color(), state.opacity);
}

}  // namespace eng::ui
