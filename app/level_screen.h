// The location chooser: six places, each with its progress (14 per cent per item with an owned option, 100 at
// seven). A tap on a place sets LEVELNO, opens its decoration screen and asks for an interstitial ad.
#pragma once

#include "engine/events/event.h"
#include "engine/events/touch.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

class coin_panal;

class Level_Screen : public eng::Layer {
 public:
  static eng::Scene* createScene();
  static Level_Screen* create() { return eng::createAutoreleased<Level_Screen>(); }
  ~Level_Screen() override;
  bool init() override;

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void onKeyReleased(eng::KeyCode, eng::Event*) {}

  eng::Sprite* Location_Buttons[6] = {};
  eng::ProgressSprite* Location_Bars[6] = {};
  eng::Label* Location_Labels[6] = {};
  int Owned_Item_Counts[6] = {};
  int Tap_Lock = 0;
  eng::Vec2 Touch_Pos;
  eng::Sprite* Icon_Ad_Frame = nullptr;
  eng::Sprite* Video_Button = nullptr;
  coin_panal* Own_Panel = nullptr;  // to tell whether coin_Level_Screen still names this screen's panel
};

// The chooser's coin panel, valid while the chooser runs.
extern coin_panal* coin_Level_Screen;

// A location's progress from its owned-item count: 14 per item, 100 at seven.
int LocationPercent(int ownedItems);
