// The colouring page of chore 19: a colour-by-number picture inside a pan-and-zoom layer, with the fill layer over
// the line art and ten colour buttons along the bottom. A button selects its colour and greys its regions; a tap
// paints a grey region; a colour's button leaves after its last region, and the 28th region ends the page with a
// burst, the coin panel's praise and its coin pop-up.
// Relies on the fill layer and the pan layer beside it, the engine's scene graph, actions, events and audio, the
// chore kit's overlays and screen opening, and the shared colouring state.
#pragma once

#include <string>

#include "chores/kit/overlays.h"
#include "colouring/pan_zoom_layer.h"
#include "colouring/sprite_flood_fill.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/events/event.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

class coin_panal;
class Hand_Indication;

// This page's coin panel and hint overlay while it runs; null once it is gone.
extern coin_panal* coin_panal_TC;
extern Hand_Indication* Hand_Indication_TC;

class chores_tug_19_color : public eng::Layer {
 public:
  static constexpr int kColourCount = 10;
  static constexpr int kFinished = 5000;  // Select_BtnColor once the page is done
  static constexpr int kButtonDone = 100;  // a colour button's tag once its colour is done

  static eng::Scene* createScene();
  static chores_tug_19_color* create();
  ~chores_tug_19_color() override;

  bool init() override;
  virtual void onKeyReleased(eng::KeyCode /*key*/, eng::Event* /*event*/) {}
  virtual bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
  virtual void onTouchesMoved(eng::Touch* touch, eng::Event* event);
  virtual void onTouchesEnded(eng::Touch* touch, eng::Event* event);

  void Get_Tatto_Data();
  void set_button_gap();
  void createTexture_ForPixelPoint();
  // The same, reading the seed picture into `dots`, whose buffer the build's other pictures used before it.
  void createTexture_ForPixelPoint(eng::Image& dots);
  void Enter_Panal();
  void Apply_Color();
  void Call_Level_Complete();
  void EnabledKeyBack();
  void Touch_Enable();
  void Touch_Disable();

  eng::Sprite* Background = nullptr;
  eng::Sprite* Tap_Guard = nullptr;
  PanZoomLayer* Pan_Layer = nullptr;
  eng::Sprite* Line_Art = nullptr;
  SpriteFloodFill* Fill_Layer = nullptr;
  eng::Sprite* Number_Overlays[kColourCount] = {};
  int Color_Count = 0;
  eng::Sprite* Color_Buttons[kColourCount] = {};
  eng::Sprite* Button_Fills[kColourCount] = {};
  eng::Label* Button_Labels[kColourCount] = {};
  eng::Vec2 Button_Homes[kColourCount] = {};
  eng::Sprite* Entry_Timer = nullptr;
  eng::Color4B Palette_RGBA[20] = {};
  int Seed_Counts[20] = {};
  eng::Vec2 Pan_Touch_Pos;
  eng::Vec2 Touch_Pos;
  // No picture from any folder lets every region be highlighted and painted on its own: taps count regions.
  bool No_Page = false;

 private:
  // Why the page cannot be played as drawn; empty when every region has a seed of its own that the fill reaches.
  std::string unusablePage() const;
  void countTapAsRegion(int sel);
  kit::Overlays Own_Overlays{&coin_panal_TC, &Hand_Indication_TC};
  eng::ParticleSystem* Own_Particle = nullptr;
  eng::EventListenerTouchOneByOne* Touch_Listener = nullptr;
  eng::EventListenerKeyboard* Key_Listener = nullptr;
};
