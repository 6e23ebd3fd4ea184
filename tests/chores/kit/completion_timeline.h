// What a chore shows and plays through its completion, frame by frame: each picture that comes, goes, shows, hides,
// fades out or in, changes its picture, is given an action (and for how long: a dropped delay shortens it), starts or
// stops moving (and where it stops: home, off the screen), each burst of particles and each sound, at its frame from
// the completing touch. A scene's table keeps each chore's timeline in a file beside it ("completions.txt") and
// compares it whole, so a step that comes early or late, a picture that hides where it should show, or a tool that
// leaves by another way fails, not only the state at the end.
// Relies on the director's scheduler, the running scene and the recorder. A table makes one as it opens the chore,
// `const Completion_Timeline timeline(start_);`, and once the coin pop-up has settled calls
// `expectCompletionAsKept(timeline.since(completed, recorder()), "tests/chores/ombrix", row.chore)`.
// `CHORES_WRITE_COMPLETIONS=1` rewrites the kept timelines instead, however many tests run at once (read the changes
// before committing them). A picture that more than one node shows is named with the node's number among them
// ("Drop.png #2", in the order they were first seen).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/testing/recorder.h"
#include "tests/chores/kit/at_rest.h"
#include "tests/chores/kit/frame_watch.h"
#include "tests/chores/kit/kept_completions.h"

class Completion_Timeline : Frame_Watch {
 public:
  // `opened`: the frame the scene was built in (what runs only what it was built with is scenery, left out);
  // `keeps`: the pictures (by the start of their names) that the chore keeps going for good, left out too.
  explicit Completion_Timeline(uint64_t opened, std::string_view keeps = {})
      : Frame_Watch("completion timeline"), opened_(opened), keeps_(keeps) {
    everyFrame([this] { sample(); });
  }

  // The lines from frame `from` on, "+N what", with the sounds `recorder` heard; in a frame what shows, by name, then
  // what plays (kept::inFrameOrder).
  std::vector<std::string> since(uint64_t from, const eng::Recorder& recorder) const {
    std::vector<std::pair<long, std::string>> all;
    for (const Seen& l : lines_) {
      if (l.frame < from) continue;
      const auto bearers = bearers_.find(l.name);
      const bool several = bearers != bearers_.end() && bearers->second > 1;
      all.emplace_back(static_cast<long>(l.frame - from),
                       l.name + (several ? " #" + std::to_string(l.number) : "") + " " + l.what);
    }
    for (const eng::TraceEvent& e : recorder.eventsOf("play"))
      if (e.frame >= from) all.emplace_back(static_cast<long>(e.frame - from), "plays " + e.str("file"));
    kept::inFrameOrder(all);
    std::vector<std::string> out;
    for (const auto& [frame, what] : all) out.push_back(kept::lineAt(frame, what));
    return out;
  }

 private:
  struct State {
    std::string picture;
    float x, y, sx, sy, rot;
    bool visible, parent_shown, shown;
    int opacity;
    float elapsed;  // particles only
    bool active;    // particles only
    bool moving = false;
    std::vector<eng::ActionManager::Running> actions;
    std::string name;  // as a report calls it
  };
  static State stateOf(const eng::Node* n) {
    State s{n->resourceName(), n->position().x, n->position().y, n->scaleX(), n->scaleY(), n->rotation(),
            n->isVisible(), !n->parent() || n->parent()->isShown(), n->isShown(), n->opacity(), 0, false, false, {}, {}};
    if (const auto* p = dynamic_cast<const eng::ParticleSystem*>(n)) {
      s.elapsed = p->elapsed();
      s.active = p->isActive();
    }
    s.actions = eng::Director::instance().actionManager().runningOf(n);
    s.name = nameOf(n);
    return s;
  }
  // Labels count and write; what they write is each table's to check.
  static bool watched(const eng::Node* n) {
    return !n->resourceName().empty() && std::string_view(n->kind()) != "label";
  }
  bool leftOut(const eng::Node* n) const {
    if (!keeps_.empty() && n->resourceName().starts_with(keeps_)) return true;
    return lookOf(n, opened_).scenery;
  }
  static std::string place(const eng::Node* n) {
    const eng::Vec2 at = n->convertToWorldSpace(n->anchorPointInPoints());
    std::string out = "(" + std::to_string(std::lround(at.x)) + ", " + std::to_string(std::lround(at.y)) + ")";
    if (!onScreen(at)) out += " off the screen";
    if (n->scaleX() == 0 || n->scaleY() == 0) out += " at no size";
    return out;
  }
  // The actions of `now` that were not running at `before` (the same start, tag and length count once each).
  static std::vector<eng::ActionManager::Running> startedSince(std::vector<eng::ActionManager::Running> before,
                                                               const std::vector<eng::ActionManager::Running>& now) {
    std::vector<eng::ActionManager::Running> out;
    for (const eng::ActionManager::Running& a : now) {
      const auto same = std::find_if(before.begin(), before.end(), [&a](const auto& b) {
        return a.startFrame == b.startFrame && a.tag == b.tag && a.duration == b.duration;
      });
      if (same != before.end()) before.erase(same);
      else out.push_back(a);
    }
    return out;
  }
  static std::string lasting(double seconds) {
    if (seconds == eng::kForever) return "an endless action";
    const long hundredths = std::lround(seconds * 100);
    return "an action of " + std::to_string(hundredths / 100) + "." + (hundredths % 100 < 10 ? "0" : "") +
           std::to_string(hundredths % 100) + " s";
  }
  static bool onScreen(eng::Vec2 at) { return at.x >= 0 && at.x <= 768 && at.y >= 0 && at.y <= 1024; }

  void sample() {
    const uint64_t frame = eng::Director::instance().frameIndex();
    std::vector<const eng::Node*> nodes;
    if (const eng::Node* scene = eng::Director::instance().runningScene()) choreNodes(scene, nodes);
    std::map<const eng::Node*, State> now;
    for (const eng::Node* n : nodes) {
      if (!watched(n)) continue;
      State s = stateOf(n);
      auto was = last_.find(n);
      std::vector<std::string> seen;
      if (was == last_.end()) {
        if (sampled_ && s.shown) seen.push_back("comes at " + place(n));
      } else {
        const State& w = was->second;
        if (s.shown && w.picture != s.picture) seen.push_back("in place of " + w.picture);
        const bool moved = w.x != s.x || w.y != s.y || w.sx != s.sx || w.sy != s.sy || w.rot != s.rot;
        s.moving = moved;
        if (s.parent_shown && w.visible != s.visible) seen.push_back((s.visible ? "shows at " : "hides at ") + place(n));
        if (s.shown && (w.opacity == 0) != (s.opacity == 0)) seen.push_back(s.opacity == 0 ? "fades out" : "fades in");
        if ((s.shown || w.shown) && moved && !w.moving) seen.push_back("moves");
        if ((s.shown || w.shown) && !moved && w.moving) seen.push_back("stops at " + place(n));
        if (s.parent_shown)
          for (const eng::ActionManager::Running& a : startedSince(w.actions, s.actions))
            seen.push_back("starts " + lasting(a.duration) + " at " + place(n));
        if (s.shown && (s.elapsed < w.elapsed || (s.active && !w.active))) seen.push_back("bursts");
      }
      const int number = numberOf(n, s.name);
      if (!seen.empty() && !leftOut(n))
        for (std::string& what : seen) lines_.push_back({frame, s.name, number, std::move(what)});
      now.emplace(n, std::move(s));
    }
    for (const auto& [n, w] : last_) {
      if (now.count(n)) continue;
      if (sampled_ && w.shown) lines_.push_back({frame, w.name, numberOf(n, w.name), "goes"});
      // Its place may hold a new node later.
      std::erase_if(numbers_, [gone = n](const auto& entry) { return entry.first.first == gone; });
    }
    last_ = std::move(now);
    sampled_ = true;
  }

  // `n`'s number among the nodes that have borne `name`, in the order they were first seen with it.
  int numberOf(const eng::Node* n, const std::string& name) {
    const auto [at, fresh] = numbers_.try_emplace({n, name}, 0);
    if (fresh) at->second = ++bearers_[name];
    return at->second;
  }

  struct Seen {
    uint64_t frame;
    std::string name;
    int number;
    std::string what;
  };

  uint64_t opened_;
  std::string keeps_;
  bool sampled_ = false;
  std::map<const eng::Node*, State> last_;
  std::map<std::pair<const eng::Node*, std::string>, int> numbers_;
  std::map<std::string, int> bearers_;  // how many nodes have borne each name
  std::vector<Seen> lines_;
};

// `timeline` against the one kept for `chore` in `folder`/completions.txt (a folder of the source tree); with
// CHORES_WRITE_COMPLETIONS set, keeps it there instead, beside the other chores' (see kept_completions.h).
inline void expectCompletionAsKept(const std::vector<std::string>& timeline, const std::string& folder, int chore) {
  const std::string path = std::string(CHORES_SOURCE_DIR) + "/" + folder + "/completions.txt";
  if (std::getenv("CHORES_WRITE_COMPLETIONS")) {
    if (const std::string why = kept::keep(path, chore, timeline); !why.empty()) ADD_FAILURE() << why;
    return;
  }
  const kept::Timelines all = kept::read(path);
  const auto found = all.find(chore);
  if (found == all.end()) {
    ADD_FAILURE() << "no completion kept for chore " << chore << " in " << path;
    return;
  }
  const std::vector<std::string>& want = found->second;
  std::size_t i = 0;
  while (i < want.size() && i < timeline.size() && want[i] == timeline[i]) ++i;
  if (i == want.size() && i == timeline.size()) return;
  std::ostringstream all_shown;
  for (const std::string& l : timeline) all_shown << "\n  " << l;
  ADD_FAILURE() << "chore " << chore << "'s completion differs from the kept one at line " << i + 1 << ": kept \""
                << (i < want.size() ? want[i] : "(the end)") << "\", shown \""
                << (i < timeline.size() ? timeline[i] : "(the end)") << "\"; the whole timeline shown:" << all_shown.str();
}
