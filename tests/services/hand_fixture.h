// Shared by the hint overlay's tests: a running scene with one mounted overlay, a clock read in seconds since the
// overlay was mounted, and the sounds played as (time, file) pairs.
// Relies on the director, the driver and the recorder.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/driver.h"
#include "engine/testing/recorder.h"
#include "services/hand_indication.h"

// The scene global a test scene keeps its overlay in.
inline Hand_Indication* Test_Scene_Hand = nullptr;

class HandFixture : public testing::Test {
 protected:
  void SetUp() override {
    eng::Director::instance().reset();
    eng::AudioEngine::instance().reset();
    ResetSharedGlobals();
    scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene);
    hand = Hand_Indication::Mount(scene, 100, &Test_Scene_Hand);
    ASSERT_NE(hand, nullptr);
    ASSERT_EQ(Test_Scene_Hand, hand);
  }
  void TearDown() override {
    eng::Director::instance().reset();
    ResetSharedGlobals();
  }

  // Steps frames until `seconds` have passed since the set-up (time 0 is when the test's first call runs).
  void At(double seconds) {
    auto frame = static_cast<uint64_t>(std::llround(seconds / eng::kFrameStep));
    ASSERT_GE(frame, driver.frame()) << "time runs forward only";
    driver.advance(static_cast<int>(frame - driver.frame()));
  }

  std::vector<std::string> Sounds() const {
    std::vector<std::string> files;
    for (const eng::TraceEvent& e : recorder.eventsOf("play")) files.push_back(e.str("file"));
    return files;
  }
  std::vector<std::pair<double, std::string>> Timed_Sounds() const {
    std::vector<std::pair<double, std::string>> out;
    for (const eng::TraceEvent& e : recorder.eventsOf("play")) out.emplace_back(e.t, e.str("file"));
    return out;
  }

  eng::Recorder recorder;
  eng::ScopedRecorder scoped{recorder};
  eng::Driver driver;
  eng::Scene* scene = nullptr;
  Hand_Indication* hand = nullptr;
};
