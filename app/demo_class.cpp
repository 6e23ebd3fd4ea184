#include "app/demo_class.h"

#include "app/screen.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "services/coin_panal.h"

using namespace eng;

coin_panal* coin_Demo_Class = nullptr;

Scene* Demo_Class::createScene() { return makeScreenScene<Demo_Class>("Demo_Class"); }

// The global must not outlive the panel it names.
Demo_Class::~Demo_Class() {
  if (Own_Panel && coin_Demo_Class == Own_Panel) coin_Demo_Class = nullptr;
}

bool Demo_Class::init() {
  if (!Layer::init()) return false;
  Own_Panel = coin_panal::create();
  coin_Demo_Class = Own_Panel;
  if (Own_Panel) addChild(Own_Panel, 10);

  auto* touches = EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  touches->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  touches->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  touches->onTouchCancelled = touches->onTouchEnded;
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
  return true;
}

bool Demo_Class::onTouchBegan(Touch* touch, Event*) {
  Touch_Pos = convertToNodeSpace(touch->location());
  return true;
}

void Demo_Class::onTouchMoved(Touch* touch, Event*) { Touch_Pos = convertToNodeSpace(touch->location()); }

void Demo_Class::onTouchEnded(Touch* touch, Event*) { Touch_Pos = convertToNodeSpace(touch->location()); }
