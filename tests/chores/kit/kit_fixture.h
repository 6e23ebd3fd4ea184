// A small stage for the chore kit's tests: a fresh game world, one running scene with an empty layer to build
// on, the frame driver and a recorder of what was played. Times are frames of 1/60 s.
// Relies on the director, the driver, the recorder and the shared fresh-world helper.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/host/desktop_host.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/testing/driver.h"
#include "engine/testing/recorder.h"
#include "tests/support/fresh_world.h"

class KitTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world_.open("chore-kit", &host_));
    eng::View::instance().setDesignResolutionSize({768, 1024});
    scoped_ = std::make_unique<eng::ScopedRecorder>(recorder_);
    scene_ = eng::Scene::create();
    layer_ = eng::Layer::create();
    scene_->addChild(layer_);
    eng::Director::instance().runWithScene(scene_);
    driver_.advance();
  }

  void TearDown() override {
    eng::Director::instance().reset();
    eng::AutoreleasePool::instance().drain();
    scoped_.reset();
    world_.close();
  }

  // A sprite of the placeholder picture at `at`, added to the layer.
  eng::Sprite* sprite(eng::Vec2 at, const char* picture = "CloseSelected.png") {
    eng::Sprite* s = eng::Sprite::create(picture);
    s->setPosition(at);
    layer_->addChild(s);
    return s;
  }

  int timesPlayed(const std::string& file) const {
    int n = 0;
    for (const eng::TraceEvent& e : recorder_.eventsOf("play")) n += e.str("file") == file;
    return n;
  }
  std::vector<uint64_t> playFrames(const std::string& file) const {
    std::vector<uint64_t> out;
    for (const eng::TraceEvent& e : recorder_.eventsOf("play"))
      if (e.str("file") == file) out.push_back(e.frame);
    return out;
  }

  Fresh_World world_;
  eng::host::DesktopHost host_;
  eng::Recorder recorder_;
  std::unique_ptr<eng::ScopedRecorder> scoped_;
  eng::Driver driver_;
  eng::Scene* scene_ = nullptr;
  eng::Layer* layer_ = nullptr;
};

inline bool near(eng::Vec2 a, eng::Vec2 b, float tolerance = 0.5f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}
