// A fresh Plinder chore scene for each test: an empty data folder with its settings store, the frame loop, audio
// engine and analytics reset, every global at its start value and a recorder of what the game did, with touch
// and frame helpers. Times are counted from the opening of the scene.
// Relies on the director, the driver, the recorder and Chores_Plinder.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "chores/plinder/chores_plinder.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/host/desktop_host.h"
#include "engine/scene/scene.h"
#include "engine/testing/driver.h"
#include "engine/testing/recorder.h"
#include "tests/support/fresh_world.h"

class PlinderTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world_.open("chores-plinder", &host_));
    eng::seedRandom(26);
    eng::View::instance().setDesignResolutionSize({768, 1024});
    scoped_ = std::make_unique<eng::ScopedRecorder>(recorder_);
  }

  void TearDown() override {
    eng::Director::instance().reset();
    eng::AutoreleasePool::instance().drain();
    scoped_.reset();
    world_.close();
  }

  // Runs a new Plinder scene for this chore number; time 0 is now.
  Chores_Plinder* open(int chore) {
    whichChores = chore;
    eng::Scene* scene = Chores_Plinder::createScene();
    eng::Director::instance().runWithScene(scene);
    start_ = driver_.frame();
    return scene->children().empty() ? nullptr : dynamic_cast<Chores_Plinder*>(scene->children().front());
  }

  // Steps frames until `seconds` have passed since open().
  void at(double seconds) {
    const auto frame = start_ + static_cast<uint64_t>(std::llround(seconds / eng::kFrameStep));
    ASSERT_GE(frame, driver_.frame()) << "time runs forward only";
    driver_.advance(static_cast<int>(frame - driver_.frame()));
  }
  void frames(int n = 1) { driver_.advance(n); }
  uint64_t frame() const { return driver_.frame(); }
  void press(eng::Vec2 at) {
    driver_.touchBegan(0, at);
    driver_.advance();
  }
  void move(eng::Vec2 at) {
    driver_.touchMoved(0, at);
    driver_.advance();
  }
  void lift(eng::Vec2 at) {
    driver_.touchEnded(0, at);
    driver_.advance();
  }

  // The same for the gestures, which are free functions.
 public:
  void pressAt(eng::Vec2 p) { press(p); }
  void moveTo(eng::Vec2 p) { move(p); }
  void liftAt(eng::Vec2 p) { lift(p); }
  void wait(int n) { frames(n); }

 protected:

  std::optional<uint64_t> firstPlay(const std::string& prefix, uint64_t from = 0) const {
    for (const eng::TraceEvent& e : recorder_.eventsOf("play"))
      if (e.frame >= from && e.str("file").rfind(prefix, 0) == 0) return e.frame;
    return std::nullopt;
  }
  int timesPlayed(const std::string& file) const {
    int n = 0;
    for (const eng::TraceEvent& e : recorder_.eventsOf("play")) n += e.str("file") == file;
    return n;
  }

  Fresh_World world_;
  eng::host::DesktopHost host_;
  eng::Recorder recorder_;
  std::unique_ptr<eng::ScopedRecorder> scoped_;
  eng::Driver driver_;
  uint64_t start_ = 0;
};

inline bool near(eng::Vec2 a, eng::Vec2 b, float tolerance = 0.5f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}
