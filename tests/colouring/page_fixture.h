// A fresh colouring page for each test: an empty data folder, the frame loop, audio engine and analytics reset,
// the desktop host, every shared global at its start value, a recorder, and the page's own pictures as the build
// drew them. Times are counted from the opening of the page; points are design units (the page's own space).
// Relies on the director, the driver, the recorder and the colouring page.
// A fixture made outside a test borrows the world of whoever made it (the long game) through `adopt()`.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/globals.h"
#include "colouring/chores_tug_19_color.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/host/desktop_host.h"
#include "engine/scene/scene.h"
#include "engine/testing/driver.h"
#include "engine/testing/recorder.h"
#include "tests/support/borrowed_recorder.h"
#include "tests/support/fresh_world.h"

class PageTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world_.open("chores-colouring", &host_));
    eng::seedRandom(19);
    eng::View::instance().setDesignResolutionSize({768, 1024});
    scoped_ = std::make_unique<eng::ScopedRecorder>(recorder_);
  }
  void TearDown() override {
    eng::Director::instance().reset();
    eng::AutoreleasePool::instance().drain();
    scoped_.reset();
    world_.close();
  }

  chores_tug_19_color* open() {
    whichChores = 19;
    eng::Scene* scene = chores_tug_19_color::createScene();
    eng::Director::instance().runWithScene(scene);
    start_ = driver_.frame();
    page_ = scene->children().empty() ? nullptr : dynamic_cast<chores_tug_19_color*>(scene->children().front());
    return page_;
  }
  // The page the game is running, in a borrowed world (a fixture made outside a test never sets one up): time 0 is
  // now, and what the page does from here is recorded here too.
  chores_tug_19_color* adopt() {
    scoped_ = borrowRecorder(recorder_);
    start_ = driver_.frame();
    eng::Scene* scene = eng::Director::instance().runningScene();
    page_ = !scene || scene->children().empty() ? nullptr
                                                 : dynamic_cast<chores_tug_19_color*>(scene->children().front());
    return page_;
  }
  // Opens the page and waits until the buttons are in and the entry guard is over.
  chores_tug_19_color& openAndEnter() {
    open();
    at(3.0);
    return *page_;
  }
  void at(double seconds) {
    const auto frame = start_ + static_cast<uint64_t>(std::llround(seconds * 60));
    ASSERT_GE(frame, driver_.frame()) << "time runs forward only";
    driver_.advance(static_cast<int>(frame - driver_.frame()));
  }
  void wait(double seconds) { driver_.advance(static_cast<int>(std::lround(seconds * 60))); }
  void tap(eng::Vec2 p) {
    driver_.tap(p);
    driver_.advance(2);
  }
  // Presses colour k's button and waits out its guard.
  void press(int k) {
    tap(page_->Button_Homes[k - 1]);
    wait(0.4);
  }
  // Where seed n of colour k lies on the screen.
  eng::Vec2 seed(int k, int n) const { return page_->Pan_Layer->convertToWorldSpace(Position[k][n]); }
  // The fill layer's cell under a point of the screen.
  eng::Color4B cellAt(eng::Vec2 screen) const {
    const eng::Vec2 p = page_->Fill_Layer->convertToNodeSpace(screen);
    return page_->Fill_Layer->cell(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static bool sameColour(eng::Color4B a, eng::Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

  int timesPlayed(const std::string& prefix) const {
    int n = 0;
    for (const eng::TraceEvent& e : recorder_.eventsOf("play")) n += e.str("file").rfind(prefix, 0) == 0;
    return n;
  }
  std::optional<uint64_t> firstPlay(const std::string& prefix) const {
    for (const eng::TraceEvent& e : recorder_.eventsOf("play"))
      if (e.str("file").rfind(prefix, 0) == 0) return e.frame;
    return std::nullopt;
  }

  static constexpr eng::Color4B kGrey{166, 166, 166, 255};
  static constexpr eng::Color4B kWhite{255, 255, 255, 255};

  Fresh_World world_;
  eng::host::DesktopHost host_;
  eng::Recorder recorder_;
  std::unique_ptr<eng::ScopedRecorder> scoped_;
  eng::Driver driver_;
  uint64_t start_ = 0;
  chores_tug_19_color* page_ = nullptr;
};
