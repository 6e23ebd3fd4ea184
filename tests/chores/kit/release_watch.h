// What a finger's tool does once the finger lets go. While the finger is down the watch learns the tool: every
// node that keeps its offset from the finger as the finger moves (and everything under it), as long as it still
// did at the finger's last move. From the release on,
// until the next touch, the tool changes (moves, turns, fades, shows, counts) only through an action, such as the
// flight home the release starts, and an endless action it was given during the hold (a shake, a spin, a frame
// loop) runs on only while that motion does (at most kReleaseSettles seconds); what the hold started to end by
// itself (a tool exit) is left to the end-of-chore check. A touch that takes nothing leaves the last release
// watched. Every frame is looked at, whoever steps it and however the touches
// came.
// Relies on the director's scheduler, action manager and touch dispatcher. The chore-scene fixture owns one and
// starts it with the scene; a test whose chore keeps an endless action of the hold going names its picture with
// keeps().
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "tests/chores/kit/at_rest.h"
#include "tests/chores/kit/frame_watch.h"

inline constexpr double kReleaseSettles = 2.0;

class Release_Watch : Frame_Watch {
 public:
  Release_Watch() : Frame_Watch("release watch") {}

  // Watches every frame from now on.
  void start() { everyFrame([this] { sample(); }); }
  // The pictures (by the start of their names) whose endless actions of the hold the chore keeps going after its
  // release, as its description has it; empty: none.
  void keeps(std::string_view picture) { keeps_ = picture; }
  // Lets go of every node it keeps; nothing is watched after.
  void forget() {
    held_.clear();
    touch_.clear();
    looks_.clear();
    offsets_.clear();
    following_.clear();
    released_ = false;
  }

 private:
  struct Local {
    eng::Vec2 at;
    float sx, sy, rot;
    int opacity;
    bool visible;
    float percent;
    bool busy;
  };
  static Local localOf(const eng::Node* n) {
    return {n->position(), n->scaleX(), n->scaleY(), n->rotation(), n->opacity(), n->isVisible(), n->percentage(),
            n->numberOfRunningActions() > 0};
  }
  static bool same(const Local& a, const Local& b) {
    const auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-3f; };
    return near(a.at.x, b.at.x) && near(a.at.y, b.at.y) && near(a.sx, b.sx) && near(a.sy, b.sy) &&
           near(a.rot, b.rot) && a.opacity == b.opacity && a.visible == b.visible && near(a.percent, b.percent);
  }

  void sample() {
    const std::vector<eng::Vec2> fingers = eng::Director::instance().eventDispatcher().touchLocations();
    if (!fingers.empty()) {
      if (!down_) {  // a new touch: it has a tool of its own once something follows it
        touch_.clear();
        offsets_.clear();
        following_.clear();
        lastFinger_ = fingers.front();
        touchedAt_ = eng::Director::instance().frameIndex();
      }
      down_ = true;
      finger_ = fingers.front();
      std::vector<const eng::Node*> nodes;
      if (const eng::Node* scene = eng::Director::instance().runningScene()) choreNodes(scene, nodes);
      learn(nodes);
    } else {
      if (down_) {  // the release's own frame
        looks_.clear();
        // A touch that took nothing (a tap beside the tool, one during its flight) leaves the last release watched.
        if (!touch_.empty()) {
          held_ = std::move(touch_);
          pressedAt_ = touchedAt_;
          released_ = true;
          upFrames_ = -1;
        }
      }
      down_ = false;
      if (released_) check();
    }
    lastFinger_ = finger_;
  }

  // A node that stood still against the finger while both moved follows it.
  void learn(const std::vector<const eng::Node*>& nodes) {
    const bool fingerMoved = std::hypot(finger_.x - lastFinger_.x, finger_.y - lastFinger_.y) > 0.5f;
    if (fingerMoved) following_.clear();
    std::map<const eng::Node*, std::pair<eng::Vec2, eng::Vec2>> now;
    for (const eng::Node* n : nodes) {
      if (!n->parent()) continue;
      const eng::Vec2 at = n->position(), offset = at - n->parent()->convertToNodeSpace(finger_);
      now[n] = {at, offset};
      auto was = offsets_.find(n);
      if (!fingerMoved || was == offsets_.end()) continue;
      const auto [lastAt, lastOffset] = was->second;
      if (std::hypot(at.x - lastAt.x, at.y - lastAt.y) > 0.5f &&
          std::hypot(offset.x - lastOffset.x, offset.y - lastOffset.y) < 0.05f) {
        hold(n);
        following_.insert(n);
      }
    }
    offsets_ = std::move(now);
  }
  void hold(const eng::Node* n) {
    for (const auto& h : touch_)
      if (h.get() == n) return;
    touch_.emplace_back(const_cast<eng::Node*>(n));
    for (const eng::Node* child : n->children()) hold(child);
  }

  void check() {
    ++upFrames_;
    if (upFrames_ == 0) {
      releasedAt_ = eng::Director::instance().frameIndex();
      looks_.clear();
      reported_.clear();
      // What was let go of is what still followed the finger at its last move; an item that landed on the way is
      // the scene's again.
      std::erase_if(held_, [this](const eng::RefPtr<eng::Node>& h) {
        for (const eng::Node* n = h.get(); n; n = n->parent())
          if (following_.count(n)) return false;
        return true;
      });
    }
    for (const auto& h : held_) {
      // What has gone, hides or stands off the screen shows nothing of what it does.
      if (!h->isRunning() || !h->isShown() || !onScreen(h.get())) {
        looks_.erase(h.get());
        continue;
      }
      Local now = localOf(h.get());
      // A child changed by its parent's action (a call-back step) changes through an action too.
      for (const eng::Node* p = h->parent(); p && !now.busy; p = p->parent()) now.busy = p->numberOfRunningActions() > 0;
      auto was = looks_.find(h.get());
      if (was != looks_.end() && !now.busy && !was->second.busy && !same(was->second, now))
        report(h.get(), "moves", "keeps changing after the release, with no action on it");
      // An endless action of the hold may run on while the release's own motion does, and no longer.
      const std::vector<eng::ActionManager::Running> running =
          eng::Director::instance().actionManager().runningOf(h.get());
      const bool settled =
          upFrames_ > kReleaseSettles * 60 ||
          std::none_of(running.begin(), running.end(), [](const auto& a) { return a.duration != eng::kForever; });
      const bool kept = !keeps_.empty() && h->resourceName().starts_with(keeps_);
      for (const eng::ActionManager::Running& a : running)
        if (settled && !kept && a.startFrame >= pressedAt_ && a.startFrame < releasedAt_ &&
            a.duration == eng::kForever)
          report(h.get(), "runs", "still runs an endless action of the hold once its release has settled");
      looks_[h.get()] = now;
    }
  }
  static bool onScreen(const eng::Node* n) {
    const eng::Vec2 at = n->convertToWorldSpace(n->anchorPointInPoints());
    return at.x >= 0 && at.x <= 768 && at.y >= 0 && at.y <= 1024;
  }
  // Once for each node and kind of fault.
  void report(const eng::Node* n, const char* kind, const std::string& what) {
    if (!reported_.insert(nameOf(n) + kind).second) return;
    ADD_FAILURE() << nameOf(n) << " " << what;
  }

  bool down_ = false, released_ = false;
  int upFrames_ = 0;
  uint64_t pressedAt_ = 0, releasedAt_ = 0;
  std::string keeps_;
  eng::Vec2 finger_, lastFinger_;
  std::vector<eng::RefPtr<eng::Node>> held_, touch_;  // the last release's tool; what the touch down has taken
  uint64_t touchedAt_ = 0;
  std::map<const eng::Node*, std::pair<eng::Vec2, eng::Vec2>> offsets_;
  std::set<const eng::Node*> following_;  // what followed the finger at its last move
  std::map<const eng::Node*, Local> looks_;
  std::set<std::string> reported_;
};
