// The loading screen, the first scene: the title flips, a bar fills in five seconds while a label counts 2 to 100,
// then Play (overlay ad, title screen) and More Games slide in. Any key quits.
#pragma once

#include "engine/events/event.h"
#include "engine/events/touch.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

class Loding_Screen_Brightloft : public eng::Layer {
 public:
  static eng::Scene* createScene();
  static Loding_Screen_Brightloft* create() { return eng::createAutoreleased<Loding_Screen_Brightloft>(); }
  bool init() override;

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchesMoved(eng::Touch* touch, eng::Event* event);
  void onTouchesEnded(eng::Touch* touch, eng::Event* event);
  void onKeyReleased(eng::KeyCode key, eng::Event* event);
  void progress_done(float dt);

  eng::Size Win_Size;
  eng::Sprite* Background = nullptr;
  eng::Sprite* Title_Sprite = nullptr;
  eng::Sprite* Progress_Back = nullptr;
  eng::ProgressSprite* Progress_Bar = nullptr;
  eng::Label* Percent_Label = nullptr;
  int Percent_Count = 0;
  eng::Sprite* Play_Button = nullptr;
  eng::Sprite* More_Games_Button = nullptr;
  bool Play_Taken = false;  // Play acts once: a second tap while the title screen is on its way does nothing
};
