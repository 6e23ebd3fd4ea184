// UI button: a normal, a pressed and a disabled picture ("" for none), drawn like a sprite; a press zooms the
// picture about its centre; its own swallowing single-touch listener takes every finger that lands on it and
// reports began, moved, ended (released inside) and cancelled of the first. Relies on sprite.h for pictures and the director's event dispatcher.
#pragma once

#include <functional>
#include <string>

#include "engine/base/ref.h"
#include "engine/events/event_listener.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace eng::ui {

class ScrollView;

enum class TouchEventType { Began, Moved, Ended, Canceled };

class Button : public Node {
 public:
  using TouchHandler = std::function<void(Ref* sender, TouchEventType type)>;
  static constexpr float kDefaultZoomScale = 0.1f;

  static Button* create();
  // "" for a state without a picture; that state then shows the normal one.
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "");
  bool init() override;
  bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

  const char* kind() const override { return "button"; }
  std::string resourceName() const override { return normalName_; }

  // A missing file is the texture cache's placeholder; content size becomes the normal picture's.
  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
  void loadTextureNormal(const std::string& name);
  void loadTexturePressed(const std::string& name);
  void loadTextureDisabled(const std::string& name);

  // The press zoom: the picture is drawn at 1 + zoom while pressed. 0 keeps it still.
  void setZoomScale(float zoom) { zoomScale_ = zoom; }
  float zoomScale() const { return zoomScale_; }
  void setPressedActionEnabled(bool on) { pressedAction_ = on; }
  bool isPressedActionEnabled() const { return pressedAction_; }
  // The scale the picture is drawn at now, on top of the node's own (1 unless pressed).
  float pressZoom() const;

  // A disabled button shows its disabled picture and takes no touches.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  void setTouchEnabled(bool on) { touchEnabled_ = on; }
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowTouches(bool swallow) { listener_->setSwallowTouches(swallow); }
  // True from a claimed touch until it ends, while the finger is over the button.
  bool isHighlighted() const { return highlighted_; }

  void addTouchEventListener(TouchHandler handler) { handler_ = std::move(handler); }

  // A world (design) point over the button: inside its content rect through every ancestor's transform, and
  // inside the view of every scroll view it sits in.
  bool hitTest(Vec2 world) const;

  void onEnter() override;
  void onExit() override;
  void draw(Canvas& canvas, const DrawState& state) const override;

  Button();
  ~Button() override;

 private:
  bool touchBegan(Touch* touch);
  void touchMoved(Touch* touch);
  void touchEnded(Touch* touch, bool cancelled);
  void notify(TouchEventType type);
  static RefPtr<Sprite> load(const std::string& name);
  const Sprite* shownSprite() const;

  RefPtr<Sprite> normal_, pressed_, disabled_;  // null for ""; never in the tree
  std::string normalName_, pressedName_, disabledName_;
  RefPtr<EventListenerTouchOneByOne> listener_;
  RefPtr<ScrollView> scroller_;  // the scroll view a claimed touch is shared with
  TouchHandler handler_;
  float zoomScale_ = kDefaultZoomScale;
  bool pressedAction_ = true;
  bool enabled_ = true;
  bool touchEnabled_ = true;
  int touchId_ = 0;
  bool tracking_ = false;
  bool handedOver_ = false;  // a drag turned the touch over to the scroll view
  bool highlighted_ = false;
};

}  // namespace eng::ui
