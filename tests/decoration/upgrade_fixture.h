// Test helpers for the decoration screen: a launched game whose running scene is replaced by Upgrade_Screen of a
// chosen location, taps on its sprites and strip buttons, and time counted in frames from the frame a tap or a
// handler call landed in. Relies on the app fixture (settings store, audio, analytics, desktop host, recorder).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "game/globals.h"
#include "decoration/reveal_hook.h"
#include "decoration/upgrade_screen.h"
#include "engine/settings/settings_store.h"
#include "tests/app/app_fixture.h"
#include "tests/support/log_lines.h"

class UpgradeTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    launch();
    setRevealHook({});
  }
  void TearDown() override {
    setRevealHook({});
    AppTest::TearDown();
  }

  // Replaces the running scene with the decoration screen of the location; the screen is running afterwards.
  Upgrade_Screen& open(int location) {
    LEVELNO = location;
    recorder_.clear();
    host_.clearCalls();
    eng::Director::instance().replaceScene(Upgrade_Screen::createScene());
    driver_.advance(1);
    eng::Scene* scene = eng::Director::instance().runningScene();
    screen_ = scene && !scene->children().empty() ? dynamic_cast<Upgrade_Screen*>(scene->children().front()) : nullptr;
    if (!screen_) ADD_FAILURE() << "the decoration screen is not running";
    return *screen_;
  }

  // The centre of a node in design coordinates.
  static eng::Vec2 centre(const eng::Node* node) {
    eng::Size s = node->contentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
  }

  // A touch on the layer (its listener acts on began): delivered in the next frame, which becomes time 0.
  void touch(eng::Vec2 at) {
    driver_.touchBegan(0, at);
    driver_.advance(1);
    mark();
    driver_.touchEnded(0, at);
  }
  // A tap on a UI button (its handler acts on ended): time 0 is the frame the release lands in.
  void press(const eng::Node* button) {
    eng::Vec2 at = centre(button);
    driver_.touchBegan(0, at);
    driver_.advance(1);
    driver_.touchEnded(0, at);
    driver_.advance(1);
    mark();
  }
  // A handler called between frames: its actions start in the next frame, which is time 0 as for a touch.
  void mark() { start_ = driver_.frame(); }
  void markBeforeNextFrame() { start_ = driver_.frame() + 1; }

  // Advances to the first frame whose time since the mark reaches `seconds`, or to the frame before it.
  void at(double seconds) { advanceToFrame(framesFor(seconds)); }
  void justBefore(double seconds) { advanceToFrame(framesFor(seconds) - 1); }
  double since() const { return static_cast<double>(driver_.frame() - start_) / 60.0; }

  // The Upgrade path run to its end: the item strip is up and the screen free.
  void upgrade() {
    touch(centre(screen_->Upgrade_Button));
    at(1.8);
  }
  // Upgrade, then the item's button: the option strip is up, the screen free and Go-back armed.
  void openItem(int item) {
    upgrade();
    press(screen_->Item_Buttons[item - 1]);
    at(3.1);
  }
  void pressOption(int option) { press(screen_->Option_Buttons[option - 1]); }

  int setting(const std::string& key) { return eng::SettingsStore::instance().getInt(key, 0); }
  void set(const std::string& key, int value) { eng::SettingsStore::instance().setInt(key, value); }

  // Times since the mark of every play of a file.
  std::vector<double> playTimes(const std::string& file) const {
    std::vector<double> out;
    for (const eng::TraceEvent& e : recorder_.eventsOf("play"))
      if (e.str("file") == file) out.push_back(static_cast<double>(e.frame - start_) / 60.0);
    return out;
  }
  std::vector<std::string> logLines(const std::string& containing) const { return ::logLines(recorder_, containing); }

  Upgrade_Screen* screen_ = nullptr;
  uint64_t start_ = 0;

 private:
  static int64_t framesFor(double seconds) { return static_cast<int64_t>(std::ceil(seconds * 60.0 - 1e-6)); }
  void advanceToFrame(int64_t frames) {
    const int64_t now = static_cast<int64_t>(driver_.frame() - start_);
    if (frames > now) driver_.advance(static_cast<int>(frames - now));
  }
};
