// Test helpers for actions: steps frames of 1/60 s the way the frame loop does (stamp the frame, deliver input, run
// the actions, drain the pool), and small nodes that record what they are told.
// Relies on: the action manager and the frame clock; no director loop.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/base/clock.h"
#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/scene/targets.h"

namespace eng::testing_actions {

constexpr float kStep = 1.0f / 60;

inline ActionManager& manager() { return Director::instance().actionManager(); }

// Frame numbers only grow across tests, as they do in the game.
inline uint64_t& frameCounter() {
  static uint64_t counter = 1000;
  return counter;
}

// The test body stands at the end of frame now(), after its actions ran (where a timer call-back would be): what it
// runs has time 0 in frame now() and first advances in the next frame. frame(input) runs one whole frame and calls
// `input` where touches are delivered, before the actions.
class ActionsTest : public ::testing::Test {
 protected:
  void SetUp() override { frame(); }
  void TearDown() override {
    manager().removeAllActions();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(manager().numberOfRunningActions(), 0u);
  }

  uint64_t now() const { return frameCounter(); }

  void frame(const std::function<void()>& input = {}, float step = kStep) {
    uint64_t next = ++frameCounter();
    setCurrentFrame({next, static_cast<double>(next) / 60});
    if (input) input();
    manager().update(step);
    AutoreleasePool::instance().drain();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
};

// Records which frame each labelled call-back fired in.
struct CallLog {
  std::vector<std::pair<std::string, uint64_t>> calls;

  CallFunc* mark(const std::string& label) {
    return CallFunc::create([this, label] { calls.emplace_back(label, currentFrame().frame); });
  }
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (const auto& call : calls) out.push_back(call.first);
    return out;
  }
  uint64_t frameOf(const std::string& label) const {
    for (const auto& call : calls)
      if (call.first == label) return call.second;
    ADD_FAILURE() << "no call " << label;
    return 0;
  }
  std::size_t count(const std::string& label) const {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const auto& call) { return call.first == label; }));
  }
};

// A sprite stand-in: records pictures and flips.
struct PictureNode : Node, PictureTarget, FlipTarget {
  static PictureNode* make() { return createAutoreleased<PictureNode>(); }
  void setPicture(const std::string& name) override {
    current = name;
    shown.push_back(name);
  }
  std::string picture() const override { return current; }
  void setFlippedX(bool f) override { flippedX = f; }
  void setFlippedY(bool f) override { flippedY = f; }

  std::string current;
  std::vector<std::string> shown;
  bool flippedX = false;
  bool flippedY = false;
};

// A progress-bar stand-in: clamps like the real one and keeps the raw values it was given.
struct GaugeNode : Node, ProgressTarget {
  static GaugeNode* make() { return createAutoreleased<GaugeNode>(); }
  void setPercentage(float p) override {
    raw.push_back(p);
    value = std::clamp(p, 0.0f, 100.0f);
  }
  float percentage() const override { return value; }

  float value = 0;
  std::vector<float> raw;
};

// Tells the test when it is destroyed.
struct WatchedNode : Node {
  static WatchedNode* make(bool* destroyed) {
    WatchedNode* node = createAutoreleased<WatchedNode>();
    node->destroyed = destroyed;
    return node;
  }
  ~WatchedNode() override {
    if (destroyed) *destroyed = true;
  }
  bool* destroyed = nullptr;
};

}  // namespace eng::testing_actions
