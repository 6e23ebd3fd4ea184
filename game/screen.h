// What every screen and chore scene shares: the scene that holds one layer of its class (named after the class
// for the trace), the jelly press of a touched button, the pulse, and the screen's input wiring.
#pragma once

#include "engine/actions/actions.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

// A new scene holding one new layer of T; the scene carries T's class name.
template <class T>
eng::Scene* makeScreenScene(const char* className) {
  eng::Scene* scene = eng::Scene::create();
  scene->setClassName(className);
  if (T* layer = T::create()) scene->addChild(layer);
  return scene;
}

// The jelly press: six 0.1 s scale steps to absolute scales, 0.6 s in all.
inline eng::Action* JellyPress() {
  return eng::Sequence::create(eng::ScaleTo::create(0.1f, 0.8f, 1.0f), eng::ScaleTo::create(0.1f, 1.0f, 0.8f),
                               eng::ScaleTo::create(0.1f, 1.0f, 1.0f), eng::ScaleTo::create(0.1f, 1.2f, 0.8f),
                               eng::ScaleTo::create(0.1f, 0.8f, 1.0f), eng::ScaleTo::create(0.1f, 1.0f, 1.0f));
}

// A pulse that runs for ever between two uniform scales, each way over `half` seconds.
inline eng::Action* Pulse(float from, float to, float half) {
  return eng::RepeatForever::create(
      eng::Sequence::create(eng::ScaleTo::create(half, to), eng::ScaleTo::create(half, from)));
}

// Binds a screen's touch handlers (a system cancel ends the touch like a release) and its key handler to listeners
// with the screen's scene-graph priority.
template <class T>
void BindScreenInput(T* screen, bool swallow) {
  auto* touches = eng::EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(swallow);
  touches->onTouchBegan = [screen](eng::Touch* t, eng::Event* e) { return screen->onTouchBegan(t, e); };
  touches->onTouchMoved = [screen](eng::Touch* t, eng::Event* e) { screen->onTouchMoved(t, e); };
  touches->onTouchEnded = [screen](eng::Touch* t, eng::Event* e) { screen->onTouchEnded(t, e); };
  touches->onTouchCancelled = touches->onTouchEnded;
  eng::EventDispatcher& dispatcher = eng::Director::instance().eventDispatcher();
  dispatcher.addEventListenerWithSceneGraphPriority(touches, screen);
  auto* keys = eng::EventListenerKeyboard::create();
  keys->onKeyReleased = [screen](eng::KeyCode key, eng::Event* e) { screen->onKeyReleased(key, e); };
  dispatcher.addEventListenerWithSceneGraphPriority(keys, screen);
}

// The banner squash every chore scene runs on its own layer: at once and then every second for as long as the node
// runs its actions. Defined by the application (app/), which owns the music and the frame height it squashes by;
// declared here so that the scenes and the kit need nothing of app/.
void viewScale(eng::Node* node);
// The tag of the squash's action, so that what looks for a chore's own work on the layer can tell it apart.
inline constexpr int kBannerSquashTag = 0x5a5a;
