// A fresh Zestrel chore scene for each test: a new game's world, the frame loop, a recorder of what the game did
// and touches by the driver. Times are counted from the opening of the scene.
// Relies on the director, the driver, the recorder and Zestrel.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/globals.h"
#include "chores/zestrel/zestrel.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/host/desktop_host.h"
#include "engine/scene/scene.h"
#include "engine/testing/driver.h"
#include "engine/testing/recorder.h"
#include "services/hand_indication.h"
#include "tests/support/fresh_world.h"

class ZestrelTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world_.open("chores-zestrel", &host_));
    eng::seedRandom(46);
    eng::View::instance().setDesignResolutionSize({768, 1024});
    scoped_ = std::make_unique<eng::ScopedRecorder>(recorder_);
  }

  void TearDown() override {
    eng::Director::instance().reset();
    eng::AutoreleasePool::instance().drain();
    scoped_.reset();
    world_.close();
  }

  // Runs a new scene for this chore number; time 0 is now.
  Zestrel* open(int chore) {
    whichChores = chore;
    eng::Scene* scene = Zestrel::createScene();
    eng::Director::instance().runWithScene(scene);
    start_ = driver_.frame();
    return scene->children().empty() ? nullptr : dynamic_cast<Zestrel*>(scene->children().front());
  }

  // Steps frames until `seconds` have passed since open().
  void at(double seconds) {
    const auto frame = start_ + static_cast<uint64_t>(std::llround(seconds / eng::kFrameStep));
    ASSERT_GE(frame, driver_.frame()) << "time runs forward only";
    driver_.advance(static_cast<int>(frame - driver_.frame()));
  }
  double now() const { return static_cast<double>(driver_.frame() - start_) * eng::kFrameStep; }
  void frames(int n = 1) { driver_.advance(n); }
  void press(eng::Vec2 p) {
    driver_.touchBegan(0, p);
    driver_.advance();
  }
  void move(eng::Vec2 p) {
    driver_.touchMoved(0, p);
    driver_.advance();
  }
  void lift(eng::Vec2 p) {
    driver_.touchEnded(0, p);
    driver_.advance();
  }

  // The frame at which `file` was first played, and how often it was.
  std::optional<uint64_t> firstPlay(const std::string& file) const {
    for (const eng::TraceEvent& e : recorder_.eventsOf("play"))
      if (e.str("file").rfind(file, 0) == 0) return e.frame;
    return std::nullopt;
  }
  int timesPlayed(const std::string& file) const {
    int n = 0;
    for (const eng::TraceEvent& e : recorder_.eventsOf("play")) n += e.str("file") == file;
    return n;
  }
  // The id of the newest play of `file`, or the invalid id.
  int lastIdOf(const std::string& file) const {
    int id = eng::kInvalidAudioId;
    for (const eng::TraceEvent& e : recorder_.eventsOf("play"))
      if (e.str("file") == file) id = static_cast<int>(e.integer("id"));
    return id;
  }
  static eng::AudioState soundState(int id) { return eng::AudioEngine::instance().state(id); }
  static Hand_Indication& overlay() { return *Hand_Zestrel; }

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
