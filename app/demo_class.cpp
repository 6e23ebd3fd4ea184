/*
 * Builds an otherwise empty layer around one coin panel, publishes that panel through a global
 * while the layer lives, and only records where touches land.
 */
#include "app/demo_class.h"

#include "game/screen.h"
#include "services/coin_panal.h"

using namespace eng;

coin_panal* coin_Demo_Class = nullptr;

Scene* Demo_Class::createScene() { return makeScreenScene<Demo_Class>("Demo_Class"); }

// The global must not outlive the panel it names.
Demo_Class::~Demo_Class() {
  // A newer instance may already have stored its own panel here, so the global is cleared only
  // while it still names this one.
  if (Own_Panel && coin_Demo_Class == Own_Panel) coin_Demo_Class = nullptr;
}

bool Demo_Class::init() {
  if (!Layer::init()) return false;
  Own_Panel = coin_panal::create();
  coin_Demo_Class = Own_Panel;
  if (Own_Panel) addChild(Own_Panel, 10);

  BindScreenInput(this, true);
  return true;
}

bool Demo_Class::onTouchBegan(Touch* touch, Event*) {
  Touch_Pos = convertToNodeSpace(touch->location());
  return true;
}

void Demo_Class::onTouchMoved(Touch* touch, Event*) { Touch_Pos = convertToNodeSpace(touch->location()); }

void Demo_Class::onTouchEnded(Touch* touch, Event*) { Touch_Pos = convertToNodeSpace(touch->location()); }
