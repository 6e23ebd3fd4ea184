// A fresh game for each test: an empty data folder with its settings store and analytics file, the frame loop and
// audio engine reset, the desktop host answering from its settings, every global at its start value, and a
// recorder of what the game did.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/chores_application.h"
#include "game/globals.h"
#include "engine/analytics/analytics.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings_store.h"
#include "engine/testing/driver.h"
#include "engine/testing/recorder.h"
#include "tests/support/fresh_world.h"

// The launch as a host makes it: the native entry, then the application's calls; what the start answered.
inline bool hostStart() {
  eng_native_app_init(nullptr);
  choresApplication()->initGLContextAttrs();
  return choresApplication()->applicationDidFinishLaunching();
}

class AppTest : public testing::Test {
 protected:
  void SetUp() override {
    host_.setSettings({});
    ASSERT_TRUE(world_.open("chores-app", &host_));
    dataDir_ = world_.dataDir;
    eng::SettingsStore::instance().resetCounts();
    eng::setDataDirectory(dataDir_);
    scoped_ = std::make_unique<eng::ScopedRecorder>(recorder_);
  }

  void TearDown() override {
    scoped_.reset();
    world_.close();
  }

  static bool started() { return hostStart(); }
  void launch() { ASSERT_TRUE(started()); }

  // Every event of one kind, as "field" values.
  std::vector<std::string> fieldsOf(const std::string& ev, const std::string& field) const {
    std::vector<std::string> out;
    for (const eng::TraceEvent& e : recorder_.eventsOf(ev)) out.push_back(e.str(field));
    return out;
  }
  // The time of the first event of a kind whose field has this value, or -1.
  double firstTime(const std::string& ev, const std::string& field, const std::string& value) const {
    for (const eng::TraceEvent& e : recorder_.eventsOf(ev))
      if (e.str(field) == value) return e.t;
    return -1;
  }
  std::string runningClass() const {
    eng::Scene* scene = eng::Director::instance().runningScene();
    return scene ? scene->className() : "";
  }

  Fresh_World world_;
  std::filesystem::path dataDir_;
  eng::host::DesktopHost host_;
  eng::Recorder recorder_;
  std::unique_ptr<eng::ScopedRecorder> scoped_;
  eng::Driver driver_;
};
