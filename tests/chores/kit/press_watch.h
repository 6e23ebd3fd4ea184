// What a press sets going that its let-go leaves running. From a touch down to its release the watch takes note of
// what starts on the chore: ticks (timers that run more than once), endless actions and looping sounds. A tick of
// the hold has stopped a few frames after the release (kPressStops, the let-go's own steps); an endless action or
// a loop of the hold may run on while what the touch set off plays out (a cut finishing, a tool flying home), for
// at most kReleaseSettles seconds and with no pause between. Left out are what stands paused (a hold-to-run piece
// frozen where it is, a loop waiting) and what the chore's description has going on after the let-go (goesOn():
// a timer's key, a picture the actions or ticks run on, or a loop's file, each by the start of its name). What the
// let-go itself starts (the fall back of a gauge's needle, the tool's flight home) is the release's; a touch in
// which the chore completed, or one that completes it before a check, hands everything to the end-of-chore check.
// Every frame is looked at, whoever steps it and however the touches came.
// Relies on the director's scheduler, action manager and touch dispatcher, the audio engine and the recorder the
// sounds are traced to. The chore-scene fixture owns one and starts it with the scene.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/testing/recorder.h"
#include "game/screen.h"
#include "tests/chores/kit/at_rest.h"
#include "tests/chores/kit/frame_watch.h"
#include "tests/chores/kit/release_watch.h"

inline constexpr int kPressStops = 3;

class Press_Watch : Frame_Watch {
 public:
  Press_Watch() : Frame_Watch("press watch") {}

  // Where the chore stands: only a chore on the screen is watched.
  enum class Chore { Elsewhere, Playing, Complete };

  // Watches every frame from now on; the sounds are read from `sounds`.
  void start(const eng::Recorder* sounds) {
    sounds_ = sounds;
    everyFrame([this] { sample(); });
  }
  // Tells where the chore stands from now on (none: no chore is watched).
  void watch(std::function<Chore()> chore) { chore_ = std::move(chore); }
  // What the chore's description has going on after a let-go; may be called for several names.
  void goesOn(std::string_view name) {
    if (!name.empty()) goesOn_.emplace_back(name);
  }
  // Nothing is watched after.
  void forget() {
    holds_.clear();
    goesOn_.clear();
    chore_ = nullptr;
  }

 private:
  // One touch from its down to its release, and what of it still ran a few frames after the release.
  struct Hold {
    uint64_t pressed = 0, released = 0;
    bool ticksDue = true, restDue = true;
    std::vector<std::pair<eng::RefPtr<eng::Node>, uint64_t>> actions;  // a node and its endless action's start
    std::vector<std::pair<int, std::string>> loops;                    // an id and its file
    bool of(uint64_t started) const { return started >= pressed && started < released; }
  };

  Chore chore() const { return chore_ ? chore_() : Chore::Elsewhere; }
  bool allowed(std::string_view name) const {
    for (const std::string& g : goesOn_)
      if (name.starts_with(g)) return true;
    return false;
  }

  void sample() {
    const uint64_t frame = eng::Director::instance().frameIndex();
    const bool down = !eng::Director::instance().eventDispatcher().touchLocations().empty();
    const Chore now = chore();
    if (down && !down_) {  // a touch down: what it starts from this frame on is its
      pressedAt_ = frame;
      handedOn_ = false;
    }
    if (down) handedOn_ = handedOn_ || now != Chore::Playing;
    // The release's own frame: what starts from here on is the let-go's.
    if (!down && down_ && !handedOn_) {
      Hold h;
      h.pressed = pressedAt_;
      h.released = frame;
      holds_.push_back(std::move(h));
    }
    down_ = down;
    for (Hold& h : holds_) {
      if (h.ticksDue && frame >= h.released + kPressStops) {
        h.ticksDue = false;
        h.restDue = now == Chore::Playing;
        if (h.restDue) stillRunning(h);
      }
      if (h.restDue && frame >= h.released + static_cast<uint64_t>(kReleaseSettles * 60)) {
        h.restDue = false;
        if (now == Chore::Playing) checkRest(h);
      }
    }
    std::erase_if(holds_, [](const Hold& h) { return !h.ticksDue && !h.restDue; });
  }

  static void report(const Hold& h, const std::string& what) {
    ADD_FAILURE() << what << " after the let-go of the press from frame " << h.pressed;
  }

  // Reports the hold's ticks that still run and notes its endless actions and loops that do, for checkRest.
  void stillRunning(Hold& h) const {
    std::vector<const eng::Node*> nodes;
    if (const eng::Node* scene = eng::Director::instance().runningScene()) choreNodes(scene, nodes);
    const std::set<const void*> chore(nodes.begin(), nodes.end());
    for (const eng::Scheduler::TimerInfo& t : eng::Director::instance().scheduler().timers()) {
      if (!t.repeats || t.paused || !h.of(t.startFrame) || !chore.count(t.target)) continue;
      const auto* node = static_cast<const eng::Node*>(t.target);
      if (!allowed(t.key) && !allowed(node->resourceName()))
        report(h, "the tick \"" + t.key + "\" of " + nameOf(node) + " still runs");
    }
    for (const eng::Node* node : nodes)
      if (const uint64_t started = endlessOfTheHold(h, node); started != kNone && !allowed(node->resourceName()))
        h.actions.emplace_back(const_cast<eng::Node*>(node), started);
    if (!sounds_) return;
    const std::vector<eng::TraceEvent>& events = sounds_->events();
    for (auto e = events.rbegin(); e != events.rend() && e->frame >= h.pressed; ++e) {
      if (e->ev != "play" || !h.of(e->frame)) continue;
      const eng::TraceValue* loop = e->field("loop");
      if (!loop || !std::holds_alternative<bool>(*loop) || !std::get<bool>(*loop)) continue;
      const int id = static_cast<int>(e->integer("id"));
      if (playing(id) && !allowed(e->str("file"))) h.loops.emplace_back(id, e->str("file"));
    }
  }

  // What still runs of what still ran a few frames after the release: the same endless action, the same loop,
  // with no pause between (a paused piece or loop that a new press set going again is that press's).
  static void checkRest(const Hold& h) {
    for (const auto& [node, started] : h.actions)
      if (node->isRunning() && endlessOfTheHold(h, node.get()) == started)
        report(h, nameOf(node.get()) + " still runs an endless action of the press");
    for (const auto& [id, file] : h.loops)
      if (playing(id)) report(h, "the loop " + file + " still plays");
  }

  static constexpr uint64_t kNone = ~uint64_t{0};
  // The start of the first endless action of the hold running on `node` unpaused, or kNone.
  static uint64_t endlessOfTheHold(const Hold& h, const eng::Node* node) {
    if (node->isPaused()) return kNone;
    for (const eng::ActionManager::Running& a : eng::Director::instance().actionManager().runningOf(node))
      if (a.duration == eng::kForever && a.tag != kBannerSquashTag && h.of(a.startFrame)) return a.startFrame;
    return kNone;
  }
  static bool playing(int id) { return eng::AudioEngine::instance().state(id) == eng::AudioState::kPlaying; }

  const eng::Recorder* sounds_ = nullptr;
  std::function<Chore()> chore_;
  std::vector<std::string> goesOn_;
  std::vector<Hold> holds_;  // released, with checks still due
  bool down_ = false, handedOn_ = false;  // handed on: to the end check, or not a chore's
  uint64_t pressedAt_ = 0;
};
