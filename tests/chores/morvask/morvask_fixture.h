// A fresh Morvask chore scene for each test: an empty data folder with its settings store, the frame loop, audio
// engine and analytics reset, every global at its start value and a recorder of what the game did. Touches go
// through the scene's own listener, one frame each. Times are counted from the opening of the scene.
// Relies on the director, the driver, the recorder and Chores_Morvask.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "chores/morvask/chores_morvask.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/host/desktop_host.h"
#include "engine/scene/scene.h"
#include "engine/testing/driver.h"
#include "engine/testing/recorder.h"
#include "tests/support/fresh_world.h"

class MorvaskTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world_.open("chores-morvask", &host_));
    eng::seedRandom(56);
    eng::View::instance().setDesignResolutionSize({768, 1024});
    scoped_ = std::make_unique<eng::ScopedRecorder>(recorder_);
  }

  void TearDown() override {
    eng::Director::instance().reset();
    eng::AutoreleasePool::instance().drain();
    scoped_.reset();
    world_.close();
  }

 public:
  Chores_Morvask* open(int chore) {
    whichChores = chore;
    eng::Scene* scene = Chores_Morvask::createScene();
    eng::Director::instance().runWithScene(scene);
    start_ = driver_.frame();
    return scene->children().empty() ? nullptr : dynamic_cast<Chores_Morvask*>(scene->children().front());
  }

  void frames(int n = 1) { driver_.advance(n); }
  void seconds(double s) { driver_.advance(static_cast<int>(std::lround(s * 60))); }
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
  // Frames until Stage reads `stage`; false if it never does within `limit` seconds.
  bool waitFor(const Chores_Morvask& c, int stage, double limit = 3) {
    for (int i = 0; i < static_cast<int>(limit * 60) && c.Stage != stage; ++i) driver_.advance();
    return c.Stage == stage;
  }

  int timesPlayed(const std::string& file) const {
    int n = 0;
    for (const eng::TraceEvent& e : recorder_.eventsOf("play")) n += e.str("file") == file;
    return n;
  }
  std::optional<uint64_t> firstPlay(const std::string& prefix) const {
    for (const eng::TraceEvent& e : recorder_.eventsOf("play"))
      if (e.str("file").rfind(prefix, 0) == 0) return e.frame;
    return std::nullopt;
  }
  int count(const std::string& ev) const { return static_cast<int>(recorder_.eventsOf(ev).size()); }
  const eng::Recorder& recorder() const { return recorder_; }

 protected:
  Fresh_World world_;
  eng::host::DesktopHost host_;
  eng::Recorder recorder_;
  std::unique_ptr<eng::ScopedRecorder> scoped_;
  eng::Driver driver_;
  uint64_t start_ = 0;
};

// The middle of a node's box, where a finger takes it.
inline eng::Vec2 middleOf(const eng::Node* node) {
  const eng::Rect box = node->boundingBox();
  return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}
