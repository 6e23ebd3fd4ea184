// The exit pop-up the coin panel opens (its location button, the back key): Yes leaves for the location chooser,
// No closes it and brings the icon ad or the top banner back, More asks for the host's more-apps page. It draws
// and takes touches above everything else (global z 100). Relies on the ads bridge, the audio engine, the
// director's pause and the scene routes.
#pragma once

#include "engine/base/geometry.h"
#include "engine/events/event.h"
#include "engine/events/touch.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui_button.h"
#include "services/vantaro.h"

class Exit_PopUp_Ad_View : public eng::Layer {
 public:
  static constexpr float kGlobalZ = 100;

  static Exit_PopUp_Ad_View* create() { return eng::createAutoreleased<Exit_PopUp_Ad_View>(); }
  bool init() override;
  ~Exit_PopUp_Ad_View() override = default;
  // A scene replaced while the pop-up is open takes it away: it takes its pause, its paused sounds, its
  // rectangle ad and open_check along, or the next screen would stand still for good, and puts back the icon ad
  // and the banner it hid, as they were last asked for.
  void onExit() override;

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);

  // Each acts on the touch's start only: the finger landing on the button decides.
  void Yes_touchEvent(eng::Ref* sender, eng::ui::TouchEventType type);
  void No_touchEvent(eng::Ref* sender, eng::ui::TouchEventType type);
  void More_touchEvent(eng::Ref* sender, eng::ui::TouchEventType type);
  void touchEvent(eng::Ref* /*sender*/, eng::ui::TouchEventType /*type*/) {}  // the backdrop only keeps touches away

  eng::Size Win_Size;
  eng::ui::Button* Exit_Dim_Button = nullptr;
  eng::Sprite* Exit_Panel = nullptr;
  eng::ui::Button* Exit_Yes_Button = nullptr;
  eng::ui::Button* Exit_No_Button = nullptr;
  eng::ui::Button* Exit_More_Button = nullptr;
  eng::Vec2 Touch_Pos;

 private:
  // Wakes what the opening paused: every sound and the scene manager.
  void resumeWhatItPaused();

  // The set-up paused the music itself (it was playing), so No wakes it again.
  bool Paused_Music = false;
  // From the set-up until Yes or No.
  bool Is_Open = false;
  // The icon ad and the banner as asked for before the set-up hid them, and just after.
  Ads_Asked Ads_Before;
  Ads_Asked Ads_Hidden;
};
