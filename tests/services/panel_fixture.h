// A running scene with a coin panel mounted on its layer, over a fresh settings store, audio engine, frame loop
// and desktop host (whose videos never answer on their own), with every shared global at its start value, the
// scene routes answering with named stand-in scenes (the exit pop-up's, from the fresh world, with the real one),
// and a recorder of what the game did. Times are counted from the mount (or from mark()).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/globals.h"
#include "engine/analytics/analytics.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings_store.h"
#include "engine/testing/driver.h"
#include "engine/testing/recorder.h"
#include "services/coin_panal.h"
#include "services/scene_routes.h"
#include "services/vantaro.h"
#include "tests/support/fresh_world.h"

class PanelTest : public testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    Vantaro::removeVantaroRewardListener();
    eng::host::DesktopHostSettings settings;
    settings.reward = eng::host::RewardOutcome::Never;  // the tests deliver rewards themselves
    host_ = std::make_unique<eng::host::DesktopHost>(settings);
    ASSERT_TRUE(world_.open("chores-panel", host_.get()));
    dataDir_ = world_.dataDir;
    eng::View::instance().setDesignResolutionSize({768, 1024});
    scoped_ = std::make_unique<eng::ScopedRecorder>(recorder_);
    routes::openTitleScreen = [this] { return standIn("MainScreen"); };
    routes::openLocationChooser = [this] { return standIn("Level_Screen"); };
    routes::openDecorationScreen = [this] { return standIn("Upgrade_Screen"); };
  }

  void TearDown() override {
    eng::Director::instance().reset();
    scene_ = nullptr;
    eng::AutoreleasePool::instance().drain();
    Vantaro::removeVantaroRewardListener();
    routes::clearSceneRoutes();
    scoped_.reset();
    world_.close();
    host_.reset();
  }

  // The stored balance, as the first run or an earlier chore left it.
  void storeBalance(int coins) {
    eng::SettingsStore::instance().setInt("TotalGameCoin", coins);
    eng::SettingsStore::instance().resetCounts();
    recorder_.clear();
  }
  int storedBalance() { return eng::SettingsStore::instance().getInt("TotalGameCoin", -99999); }

  // Runs a scene whose layer holds a new panel at z 10, and starts the clock of the test.
  coin_panal* mount() {
    scene_ = eng::Scene::create();
    scene_->setClassName("Chore_Scene");
    layer_ = eng::Layer::create();
    scene_->addChild(layer_);
    coin_panal* panel = coin_panal::create();
    EXPECT_NE(panel, nullptr);
    layer_->addChild(panel, 10);
    eng::Director::instance().runWithScene(scene_.get());
    mark();
    return panel;
  }

  void mark() { origin_ = eng::Director::instance().time(); }
  double now() const { return eng::Director::instance().time() - origin_; }
  // Steps frames until the clock stands at t (from the mark).
  void advanceTo(double t) {
    long frames = std::lround((t - now()) / kFrame);
    if (frames > 0) driver_.advance(static_cast<int>(frames));
  }
  // A finger lands at t (its release follows with the next frame).
  void pressAt(eng::Vec2 p, double t) {
    advanceTo(t - kFrame);
    driver_.touchBegan(0, p);
    driver_.advance(1);
    driver_.touchEnded(0, p);
  }
  // A finger lands and lifts again so that the release arrives at t.
  void releaseAt(eng::Vec2 p, double t) {
    advanceTo(t - 2 * kFrame);
    driver_.tap(p);
    driver_.advance(1);
  }
  // The back key, released at t.
  void backKeyAt(double t) {
    advanceTo(t - 2 * kFrame);
    driver_.key(eng::KeyCode::Back);
    driver_.advance(1);
  }
  // The host's reward callback, arriving from its own thread as the frame loop runs it.
  void rewardArrives() {
    Java_com_sdk_vantaro_VantaroRewardedAdmob_VantaroOnUserEarnedReward(nullptr, nullptr);
    driver_.advance(1);
  }

  std::string runningClass() const {
    eng::Scene* scene = eng::Director::instance().runningScene();
    return scene ? scene->className() : "";
  }
  // Each event of a kind with its time from the mark.
  struct Stamped {
    double t;
    const eng::TraceEvent* event;
  };
  std::vector<Stamped> eventsOf(const std::string& ev) const {
    std::vector<Stamped> out;
    for (const eng::TraceEvent& e : recorder_.events())
      if (e.ev == ev) out.push_back({e.t - origin_, &e});
    return out;
  }
  // The balances written to "TotalGameCoin", in order.
  std::vector<int> balanceWrites() const {
    std::vector<int> out;
    for (const Stamped& s : eventsOf("set"))
      if (s.event->str("key") == "TotalGameCoin") out.push_back(static_cast<int>(s.event->integer("value")));
    return out;
  }
  int plays(const std::string& file) const {
    int n = 0;
    for (const Stamped& s : eventsOf("play")) n += s.event->str("file") == file;
    return n;
  }
  std::vector<std::string> hostMethods() const {
    std::vector<std::string> out;
    for (const auto& call : host_->calls()) out.push_back(call.method);
    return out;
  }
  int hostCalls(const std::string& method) const {
    int n = 0;
    for (const auto& call : host_->calls()) n += call.method == method;
    return n;
  }
  std::vector<std::string> loggedEvents() const {
    std::vector<std::string> out;
    for (const Stamped& s : eventsOf("event")) out.push_back(s.event->str("name"));
    return out;
  }

  eng::Scene* standIn(const char* className) {
    ++routeCalls_[className];
    eng::Scene* scene = eng::Scene::create();
    scene->setClassName(className);
    return scene;
  }

  Fresh_World world_;
  std::filesystem::path dataDir_;
  std::unique_ptr<eng::host::DesktopHost> host_;
  eng::Recorder recorder_;
  std::unique_ptr<eng::ScopedRecorder> scoped_;
  eng::Driver driver_;
  eng::RefPtr<eng::Scene> scene_;
  eng::Layer* layer_ = nullptr;
  double origin_ = 0;
  std::map<std::string, int> routeCalls_;
};
