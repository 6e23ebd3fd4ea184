// The scenes the renderer benchmarks draw, shared with the screenshot test that holds the renderer's output:
// 500 placeholder sprites of 100 x 100 (20 pictures) scattered over a 768 x 1024 frame, upright, faded or turned and
// scaled; and the soap chore (171) with the soapy hand over the liquid, its 300 bubbles rising.
// Relies on the engine's scene nodes, director and driver, and on the game's Process scene and shared globals.
#pragma once

#include <string>

#include "game/globals.h"
#include "chores/process/chores_process.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/resources/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/testing/driver.h"

namespace bench {

enum class Look { Upright, Faded, Turned };

inline eng::RefPtr<eng::Scene> scatteredSprites(Look look) {
  using namespace eng;
  View::instance().setDesignResolutionSize({768, 1024});
  View::instance().setFrameSize({768, 1024});
  seedRandom(1);
  RefPtr<Scene> scene = Scene::create();
  scene->addChild(LayerColor::create({30, 30, 60, 255}));
  for (int i = 0; i < 500; ++i) {
    RefPtr<Texture> texture = Texture::createPlaceholder("bench " + std::to_string(i % 20) + ".png", {100, 100});
    Sprite* s = Sprite::createWithTexture(texture.get());
    // One draw after the other: the order of a call's arguments is the compiler's choice.
    const float y = randomFloat(0, 1024);
    const float x = randomFloat(0, 768);
    s->setPosition(x, y);
    if (look == Look::Faded) s->setOpacity(200);
    if (look == Look::Turned) {
      s->setRotation(randomFloat(0, 360));
      s->setScale(randomFloat(0.8f, 1.2f));
    }
    scene->addChild(s);
  }
  AutoreleasePool::instance().drain();
  return scene;
}

// The soap chore running, the hand arrived and held over the liquid; each move() is one touch move and one frame,
// rocking the finger by one point so that every frame raises the bubbles.
class SoapPlay {
 public:
  SoapPlay() {
    eng::Director::instance().reset();
    eng::View::instance().setFrameSize({768, 1024});
    eng::View::instance().setDesignResolutionSize({768, 1024});
    ResetSharedGlobals();
    eng::seedRandom(1);
    whichChores = 171;
    scene_ = Chores_Process::createScene();
    eng::Director::instance().runWithScene(scene_);
    chore_ = dynamic_cast<Chores_Process*>(scene_->children().front());
    driver_.advance(4 * 60);  // the hand has arrived
    driver_.touchBegan(0, chore_->Tool_P171->position());
    driver_.advance();
    at_ = chore_->Liquid_P171->position() - eng::Vec2(0, 100);
  }
  ~SoapPlay() { eng::Director::instance().reset(); }
  SoapPlay(const SoapPlay&) = delete;
  SoapPlay& operator=(const SoapPlay&) = delete;

  void move() {
    driver_.touchMoved(0, at_ + eng::Vec2(static_cast<float>(++moves_ % 2), 0));
    driver_.advance();
  }
  // Far from its end: the liquid back to full, so that the bubbles keep rising.
  bool nearTheEnd() const { return chore_->Done_Count > 400; }
  void refill() {
    chore_->Done_Count = 0;
    chore_->Liquid_P171->setOpacity(255);
  }
  eng::Scene* scene() const { return scene_; }

 private:
  eng::Scene* scene_ = nullptr;
  Chores_Process* chore_ = nullptr;
  eng::Driver driver_;
  eng::Vec2 at_;
  int moves_ = 0;
};

}  // namespace bench
