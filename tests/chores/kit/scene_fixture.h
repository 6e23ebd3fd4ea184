// A fresh chore scene of class Scene for each test: an empty data folder with its settings store, the frame loop,
// audio engine and analytics reset, the desktop host answering from its settings, every global at its start value
// and a recorder of what the game did; touches one a frame, drags, waits for a condition, and what was played when.
// Times are counted from the opening of the scene. Every release is watched (release_watch.h): what the tool does
// after it fails the test that made it; so is what a press set going (press_watch.h, allowed by goes_on.h).
// Relies on the director, the driver and the recorder. A scene's tests derive
// `class OmbrixTest : public Chore_Scene_Test<Chores_ombrix> {...}` and pass the world's name and a seed.
//
// A fixture made outside a test borrows the world of whoever made it (the long game): it never sets up or takes
// down a world of its own, and `adopt()` takes the scene the game opened in place of `open()`.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chores/kit/rows.h"
#include "game/globals.h"
#include "engine/analytics/analytics.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings_store.h"
#include "engine/testing/driver.h"
#include "engine/testing/recorder.h"
#include "tests/chores/kit/goes_on.h"
#include "tests/chores/kit/press_watch.h"
#include "tests/chores/kit/release_watch.h"
#include "tests/chores/kit/wait_until.h"
#include "tests/support/borrowed_recorder.h"
#include "tests/support/fresh_world.h"

// Whether a finger could touch p: the screen is the design space. Checks after a chore's end skip the places a tool
// went to off it.
inline bool onTheScreen(eng::Vec2 p) { return p.x >= 0 && p.x <= 768 && p.y >= 0 && p.y <= 1024; }
// The point of the screen nearest to p: where a finger goes for a place at or past the screen's edge.
inline eng::Vec2 nearestOnTheScreen(eng::Vec2 p) {
  return {std::clamp(p.x, 0.0f, 768.0f), std::clamp(p.y, 0.0f, 1024.0f)};
}

template <class Scene>
class Chore_Scene_Test : public testing::Test {
 protected:
  Chore_Scene_Test(const char* world, uint32_t seed) : worldName_(world), seed_(seed) {}

  void SetUp() override {
    ASSERT_TRUE(world_.open(worldName_, &host_));
    dataDir_ = world_.dataDir;
    eng::seedRandom(seed_);
    eng::View::instance().setDesignResolutionSize({768, 1024});
    scoped_ = std::make_unique<eng::ScopedRecorder>(recorder_);
    release_.start();
    press_.start(&recorder_);
  }

  void TearDown() override {
    release_.forget();
    press_.forget();
    eng::Director::instance().reset();
    eng::AutoreleasePool::instance().drain();
    scoped_.reset();
    world_.close();
  }

  // Public, so that a scene's gestures can be free functions of the fixture.
 public:

  // The chore scene the game is running, in a borrowed world; time 0 is now. What the scene does from here is
  // recorded here and still reaches the recorder that was active. Null when another scene runs.
  Scene* adopt() {
    scoped_ = borrowRecorder(recorder_);
    release_.start();
    press_.start(&recorder_);
    start_ = driver_.frame();
    eng::Scene* scene = eng::Director::instance().runningScene();
    Scene* layer = !scene || scene->children().empty() ? nullptr : dynamic_cast<Scene*>(scene->children().front());
    return watchPresses(layer);
  }

  // Runs a new scene for this chore number; time 0 is now.
  Scene* open(int chore) {
    whichChores = chore;
    eng::Scene* scene = Scene::createScene();
    eng::Director::instance().runWithScene(scene);
    start_ = driver_.frame();
    return watchPresses(scene->children().empty() ? nullptr : dynamic_cast<Scene*>(scene->children().front()));
  }

  // The press watch follows `layer` while it runs, with what its chore has going on after a let-go.
  Scene* watchPresses(Scene* layer) {
    press_.forget();
    if (!layer) return layer;
    for (const Goes_On& g : kGoesOn)
      if (g.chore == whichChores) press_.goesOn(g.name);
    press_.watch([layer] {
      // The layer is looked at only while its scene runs: afterwards it may be gone.
      const eng::Scene* running = eng::Director::instance().runningScene();
      if (!running || running->children().empty() || running->children().front() != layer)
        return Press_Watch::Chore::Elsewhere;
      if constexpr (requires { layer->Chore_Complete; })
        if (layer->Chore_Complete) return Press_Watch::Chore::Complete;
      return Press_Watch::Chore::Playing;
    });
    return layer;
  }

  void frames(int n = 1) { driver_.advance(n); }
  void seconds(double s) { driver_.advance(static_cast<int>(std::lround(s * 60))); }
  uint64_t frame() const { return driver_.frame(); }
  // Seconds since open().
  double now() const { return static_cast<double>(driver_.frame() - start_) * eng::kFrameStep; }

  // One touch event, then one frame. A touch off the screen fails the test at the line that asked for it.
  void press(eng::Vec2 at, eng::Driver::Caller caller = eng::Driver::Caller::current()) {
    driver_.touchBegan(0, at, eng::Coords::Design, caller);
    driver_.advance();
  }
  void move(eng::Vec2 at, eng::Driver::Caller caller = eng::Driver::Caller::current()) {
    driver_.touchMoved(0, at, eng::Coords::Design, caller);
    driver_.advance();
  }
  void lift(eng::Vec2 at, eng::Driver::Caller caller = eng::Driver::Caller::current()) {
    driver_.touchEnded(0, at, eng::Coords::Design, caller);
    driver_.advance();
  }
  // A held finger moved in `moves` moves, one a frame, from `from` to `to`.
  void drag(eng::Vec2 from, eng::Vec2 to, int moves = 8) {
    for (int i = 1; i <= moves; ++i) move(from + (to - from) * (static_cast<float>(i) / moves));
  }

  // A held finger moved to `at(moves)`, one move a frame, while `going()` holds and fewer than `limit` moves are
  // counted in `moves`, which counts on across calls (a gesture over several targets keeps one count). `each()`
  // runs before every move: what the gesture reads as it goes.
  template <class Going, class At, class Each>
  void moveWhile(int& moves, int limit, Going going, At at, Each each) {
    for (; going() && moves < limit; ++moves) {
      each();
      move(at(moves));
    }
  }

  // Frames until `done` holds; false if it still does not after `seconds`.
  template <class Done>
  bool waitUntil(Done done, double seconds) {
    return ::waitUntil(driver_, done, seconds);
  }

  // Steps frames until `node` stands on the screen, where a finger can reach it; false if not within `limit`
  // seconds.
  bool untilOnTheScreen(const eng::Node* node, double limit = 2) {
    for (int i = 0; i < static_cast<int>(limit * 60) && !onTheScreen(node->position()); ++i) driver_.advance();
    return onTheScreen(node->position());
  }

  // Steps frames until `seconds` have passed since open().
  void at(double seconds) {
    const auto frame = start_ + static_cast<uint64_t>(std::llround(seconds / eng::kFrameStep));
    ASSERT_GE(frame, driver_.frame()) << "time runs forward only";
    driver_.advance(static_cast<int>(frame - driver_.frame()));
  }

  // Files played so far, in order.
  std::vector<std::string> played() const {
    std::vector<std::string> files;
    for (const eng::TraceEvent& e : recorder_.eventsOf("play")) files.push_back(e.str("file"));
    return files;
  }
  // The frame, at or after `from`, at which a file whose name starts with `prefix` was first played.
  std::optional<uint64_t> firstPlay(const std::string& prefix, uint64_t from = 0) const {
    for (const eng::TraceEvent& e : recorder_.eventsOf("play"))
      if (e.frame >= from && e.str("file").rfind(prefix, 0) == 0) return e.frame;
    return std::nullopt;
  }
  std::vector<uint64_t> playFrames(const std::string& file) const {
    std::vector<uint64_t> out;
    for (const eng::TraceEvent& e : recorder_.eventsOf("play"))
      if (e.str("file") == file) out.push_back(e.frame);
    return out;
  }
  int timesPlayed(const std::string& file) const {
    int n = 0;
    for (const std::string& f : played()) n += f == file;
    return n;
  }
  // Plays of any file whose name starts with `prefix` (the numbered voices and praises).
  int timesPlayedStartingWith(const std::string& prefix) const {
    int n = 0;
    for (const std::string& f : played()) n += f.rfind(prefix, 0) == 0;
    return n;
  }
  int count(const std::string& ev) const { return static_cast<int>(recorder_.eventsOf(ev).size()); }
  const eng::Recorder& recorder() const { return recorder_; }
  std::vector<std::string> namesOf(const std::string& ev) const {
    std::vector<std::string> out;
    for (const eng::TraceEvent& e : recorder_.eventsOf(ev)) out.push_back(e.str("name"));
    return out;
  }

  const char* worldName_;
  uint32_t seed_;
  Fresh_World world_;
  std::filesystem::path dataDir_;
  eng::host::DesktopHost host_;
  eng::Recorder recorder_;
  std::unique_ptr<eng::ScopedRecorder> scoped_;
  eng::Driver driver_;
  // What the tool does after each release.
  Release_Watch release_;
  // What each press set going, after its let-go.
  Press_Watch press_;
  uint64_t start_ = 0;
};

// A unit to the left on even moves and to the right on odd ones: a finger worked over one place never stands still,
// so that every move is a move.
inline eng::Vec2 jiggle(int moves) { return {moves % 2 == 0 ? -1.0f : 1.0f, 0}; }

inline bool nearPoint(eng::Vec2 a, eng::Vec2 b, float tolerance = 0.5f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// The row of `chore` in a gesture's table of cases. A chore without one fails the test and gets the first row, so
// that the gesture runs on to its own checks instead of reading past the table.
template <class Row, std::size_t N>
const Row& rowFor(const Row (&rows)[N], int chore) {
  if (const Row* row = kit::rowOf(rows, chore)) return *row;
  ADD_FAILURE() << "no row for chore " << chore;
  return rows[0];
}
