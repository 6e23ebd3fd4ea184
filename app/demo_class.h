// The demo scene: an empty layer with only a coin panel, whose location button and the back key open the exit
// pop-up. Reached from one chore scene's location-button touch. Relies on the coin panel.
#pragma once

#include "engine/base/geometry.h"
#include "engine/events/event.h"
#include "engine/events/touch.h"
#include "engine/scene/scene.h"

class coin_panal;

class Demo_Class : public eng::Layer {
 public:
  static eng::Scene* createScene();
  static Demo_Class* create() { return eng::createAutoreleased<Demo_Class>(); }
  bool init() override;
  ~Demo_Class() override;

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void onKeyReleased(eng::KeyCode /*key*/, eng::Event* /*event*/) {}

  eng::Vec2 Touch_Pos;

 private:
  coin_panal* Own_Panel = nullptr;  // to tell whether coin_Demo_Class still names this scene's panel
};

// This scene's coin panel while it runs; null otherwise.
extern coin_panal* coin_Demo_Class;
