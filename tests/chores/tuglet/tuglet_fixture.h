// A fresh Tuglet chore scene for each test: an empty data folder, the frame loop, audio engine and analytics reset,
// the globals at their start values and a recorder of what the game did. Times are frames of 1/60 s counted from
// the opening of the scene; touches are one finger unless a test names another.
// Relies on the director, the driver, the recorder and chores_Tuglet.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/host/desktop_host.h"
#include "engine/scene/scene.h"
#include "engine/testing/driver.h"
#include "engine/testing/recorder.h"
#include "tests/support/fresh_world.h"

class TugletTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world_.open("chores-tuglet", &host_));
    eng::seedRandom(24);
    eng::View::instance().setDesignResolutionSize({768, 1024});
    scoped_ = std::make_unique<eng::ScopedRecorder>(recorder_);
  }

  void TearDown() override {
    eng::Director::instance().reset();
    eng::AutoreleasePool::instance().drain();
    scoped_.reset();
    world_.close();
  }

  chores_Tuglet* open(int chore) {
    whichChores = chore;
    eng::Scene* scene = chores_Tuglet::createScene();
    eng::Director::instance().runWithScene(scene);
    return scene->children().empty() ? nullptr : dynamic_cast<chores_Tuglet*>(scene->children().front());
  }

  void frames(int n = 1) { driver_.advance(n); }
  void seconds(double s) { driver_.advanceSeconds(s); }
  void press(eng::Vec2 at, int finger = 0) {
    driver_.touchBegan(finger, at);
    driver_.advance();
  }
  void move(eng::Vec2 at, int finger = 0) {
    driver_.touchMoved(finger, at);
    driver_.advance();
  }
  void lift(eng::Vec2 at, int finger = 0) {
    driver_.touchEnded(finger, at);
    driver_.advance();
  }
  void tap(eng::Vec2 at) {
    press(at);
    lift(at);
  }
  // Moves one a frame from `from` to `to`.
  void drag(eng::Vec2 from, eng::Vec2 to, int moves = 8) {
    for (int i = 1; i <= moves; ++i) move(from + (to - from) * (static_cast<float>(i) / moves));
  }
  // Frames until the chore's stage is `stage`; false if it is not within `limit` seconds.
  bool waitForStage(chores_Tuglet& c, int stage, double limit = 4) {
    for (int i = 0; i < static_cast<int>(limit * 60) && c.Stage() != stage; ++i) driver_.advance();
    return c.Stage() == stage;
  }

  uint64_t frame() const { return driver_.frame(); }
  std::optional<uint64_t> firstPlay(const std::string& prefix) const {
    for (const eng::TraceEvent& e : recorder_.eventsOf("play"))
      if (e.str("file").rfind(prefix, 0) == 0) return e.frame;
    return std::nullopt;
  }
  std::vector<uint64_t> playFrames(const std::string& file) const {
    std::vector<uint64_t> out;
    for (const eng::TraceEvent& e : recorder_.eventsOf("play"))
      if (e.str("file") == file) out.push_back(e.frame);
    return out;
  }
  int timesPlayed(const std::string& prefix) const {
    int n = 0;
    for (const eng::TraceEvent& e : recorder_.eventsOf("play")) n += e.str("file").rfind(prefix, 0) == 0;
    return n;
  }

  Fresh_World world_;
  eng::host::DesktopHost host_;
  eng::Recorder recorder_;
  std::unique_ptr<eng::ScopedRecorder> scoped_;
  eng::Driver driver_;
};

inline bool near(eng::Vec2 a, eng::Vec2 b, float tolerance = 0.5f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}
