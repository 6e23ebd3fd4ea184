// The colouring page's pan-and-zoom layer: one finger moves the picture, two zoom it about their midpoint, a flick
// glides on, and the bounds always cover the view. A gesture whose last finger lifts without a pinch is a tap: the
// colouring page under it colours the region there; a finger the system cancels ends its part of the gesture and
// colours nothing. Holding() freezes it once the page is finished.
// Relies on the engine's colour layer, all-at-once touch listener and scheduler, and the flags Extar_Var and
// _isHolding of the shared colouring state.
#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/events/event.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "engine/scene/scene.h"

class PanZoomLayer : public eng::LayerColor {
 public:
  static PanZoomLayer* create();
  ~PanZoomLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
  void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
  void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);
  void onTouchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event);

  // Both keep the bounds covering the view.
  void setScale(float s);
  void setPosition(eng::Vec2 p);
  using eng::Node::scale;

  void SetPanBoundsRect(eng::Rect rect);
  void SetMinScale(float s) { Min_Scale = s; }
  void SetMaxScale(float s) { Max_Scale = s; }
  float GetMinScale() const { return Min_Scale; }
  float GetMaxScale() const { return Max_Scale; }
  void Holding();
  void UnHolding();
  void SetProductFactor(float f) { Product_Factor = f; }

  size_t touchCount() const { return Touches.size(); }
  double speed() const { return Speed; }
  eng::Vec2 momentum() const { return Momentum; }

  // The frame-length rule: a frame longer than this is skipped, so a stall never throws the picture far.
  static constexpr float kLongestFrame = 0.0181818f;

 private:
  // What the layer keeps of a finger while it is down: a copy, so that a touch the engine has let go of is never
  // read through.
  struct Held_Touch {
    int id = 0;
    eng::Vec2 location, previous;  // GL (design) coordinates
  };
  Held_Touch* held(int id);
  void clamp();

  std::vector<Held_Touch> Touches;
  eng::Vec2 Momentum;
  eng::Vec2 Last_Delta;
  double Speed = 0;
  eng::Rect Pan_Bounds;
  float Max_Scale = 2.0f;
  float Min_Scale = 0.1f;
  float Product_Factor = 55;
  eng::RefPtr<eng::EventListenerTouchAllAtOnce> Listener;
};
