// The title screen: an 8.4 s intro in which a living room furnishes itself with sounds, then the title, Play and
// More pop up. Play opens the location chooser 0.6 s after the tap; the video button asks for the sponsor video.
#pragma once

#include "engine/events/event.h"
#include "engine/events/touch.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

class MainScreen : public eng::Layer {
 public:
  static eng::Scene* createScene();
  static MainScreen* create() { return eng::createAutoreleased<MainScreen>(); }
  bool init() override;

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void onKeyReleased(eng::KeyCode /*key*/, eng::Event* /*event*/) {}

  eng::Sprite* Play_Button = nullptr;
  eng::Sprite* More_Button = nullptr;
  eng::Sprite* Video_Button = nullptr;
  eng::Sprite* Icon_Ad_Frame = nullptr;
  eng::Vec2 Touch_Pos;
  int Ready_Flag = 0;  // 0 during the intro, 1 once it has ended, 100 once Play was accepted

 private:
  void buildIntro();
};
