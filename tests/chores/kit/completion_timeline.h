// What a chore shows and plays through its completion, frame by frame: each picture that comes, goes, shows, hides,
// fades out or in, changes its picture, is given an action (and for how long: a dropped delay shortens it), starts or
// stops moving (and where it stops: home, off the screen), each burst of particles and each sound, at its frame from
// the completing touch. A scene's table keeps each chore's timeline in a file beside it ("completions.txt") and
// compares it whole, so a step that comes early or late, a picture that hides where it should show, or a tool that
// leaves by another way fails, not only the state at the end.
// Relies on the director's scheduler, the running scene and the recorder. A table makes one as it opens the chore,
// `const Completion_Timeline timeline(start_);`, and once the coin pop-up has settled calls
// `expectCompletionAsKept(timeline.since(completed, recorder()), "tests/chores/ombrix", row.chore)`.
// `CHORES_WRITE_COMPLETIONS=1` rewrites the kept timelines instead (run one test executable at a time, and read the
// changes before committing them).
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

class Completion_Timeline {
 public:
  // `opened`: the frame the scene was built in (what runs only what it was built with is scenery, left out);
  // `keeps`: the pictures (by the start of their names) that the chore keeps going for good, left out too.
  explicit Completion_Timeline(uint64_t opened, std::string_view keeps = {}) : opened_(opened), keeps_(keeps) {
    eng::Director::instance().scheduler().schedule([this](float) { sample(); }, this, kKey, 0, eng::kRepeatForever,
                                                   0, false);
  }
  ~Completion_Timeline() { eng::Director::instance().scheduler().unschedule(kKey, this); }
  Completion_Timeline(const Completion_Timeline&) = delete;
  Completion_Timeline& operator=(const Completion_Timeline&) = delete;

  // The lines from frame `from` on, "+N what", with the sounds `recorder` heard played after what showed in a frame.
  std::vector<std::string> since(uint64_t from, const eng::Recorder& recorder) const {
    std::vector<std::pair<uint64_t, std::string>> all;
    for (const auto& [frame, what] : lines_)
      if (frame >= from) all.emplace_back(frame, what);
    for (const eng::TraceEvent& e : recorder.eventsOf("play"))
      if (e.frame >= from) all.emplace_back(e.frame, "plays " + e.str("file"));
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (const auto& [frame, what] : all) out.push_back("+" + std::to_string(frame - from) + " " + what);
    return out;
  }

 private:
  static constexpr const char* kKey = "completion timeline";

  struct State {
    std::string picture;
    float x, y, sx, sy, rot;
    bool visible, parent_shown, shown;
    int opacity;
    float elapsed;  // particles only
    bool active;    // particles only
    bool moving = false;
    std::vector<eng::ActionManager::Running> actions;
  };
  static State stateOf(const eng::Node* n) {
    State s{n->resourceName(), n->position().x, n->position().y, n->scaleX(), n->scaleY(), n->rotation(),
            n->isVisible(), !n->parent() || n->parent()->isShown(), n->isShown(), n->opacity(), 0, false, false, {}};
    if (const auto* p = dynamic_cast<const eng::ParticleSystem*>(n)) {
      s.elapsed = p->elapsed();
      s.active = p->isActive();
    }
    s.actions = eng::Director::instance().actionManager().runningOf(n);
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
      if (!seen.empty() && !leftOut(n))
        for (const std::string& what : seen) lines_.emplace_back(frame, nameOf(n) + " " + what);
      now.emplace(n, std::move(s));
    }
    if (sampled_)
      for (const auto& [n, w] : last_)
        if (w.shown && !now.count(n)) lines_.emplace_back(frame, w.picture + " goes");
    last_ = std::move(now);
    sampled_ = true;
  }

  uint64_t opened_;
  std::string keeps_;
  bool sampled_ = false;
  std::map<const eng::Node*, State> last_;
  std::vector<std::pair<uint64_t, std::string>> lines_;
};

// The kept timelines of a scene's file, by chore: "chore N" opens a chore's lines, each indented by two spaces.
inline std::map<int, std::vector<std::string>> readKeptCompletions(const std::string& path) {
  std::map<int, std::vector<std::string>> kept;
  std::ifstream in(path);
  std::string line;
  std::vector<std::string>* block = nullptr;
  while (std::getline(in, line)) {
    if (line.rfind("chore ", 0) == 0) block = &kept[std::atoi(line.c_str() + 6)];
    else if (block && line.rfind("  ", 0) == 0) block->push_back(line.substr(2));
  }
  return kept;
}

// `timeline` against the one kept for `chore` in `folder`/completions.txt (a folder of the source tree); with
// CHORES_WRITE_COMPLETIONS set, keeps it there instead.
inline void expectCompletionAsKept(const std::vector<std::string>& timeline, const std::string& folder, int chore) {
  const std::string path = std::string(CHORES_SOURCE_DIR) + "/" + folder + "/completions.txt";
  std::map<int, std::vector<std::string>> kept = readKeptCompletions(path);
  if (std::getenv("CHORES_WRITE_COMPLETIONS")) {
    kept[chore] = timeline;
    std::ofstream out(path);
    out << "# What each chore shows and plays from its completing touch (+frames) to its coin pop-up at rest.\n";
    for (const auto& [n, lines] : kept) {
      out << "chore " << n << "\n";
      for (const std::string& l : lines) out << "  " << l << "\n";
    }
    return;
  }
  const auto found = kept.find(chore);
  if (found == kept.end()) {
    ADD_FAILURE() << "no completion kept for chore " << chore << " in " << path;
    return;
  }
  const std::vector<std::string>& want = found->second;
  std::size_t i = 0;
  while (i < want.size() && i < timeline.size() && want[i] == timeline[i]) ++i;
  if (i == want.size() && i == timeline.size()) return;
  std::ostringstream all;
  for (const std::string& l : timeline) all << "\n  " << l;
  ADD_FAILURE() << "chore " << chore << "'s completion differs from the kept one at line " << i + 1 << ": kept \""
                << (i < want.size() ? want[i] : "(the end)") << "\", shown \""
                << (i < timeline.size() ? timeline[i] : "(the end)") << "\"; the whole timeline shown:" << all.str();
}
