// Whether what a chore left behind has come to rest: every node's place in the world, scale, turn, opacity,
// visibility, bar and text compared with a frame later, and the work still due on it (actions started since the
// scene was built, timers, a per-frame update). The coin panel is the game's, not the chore's, and is left out with everything in it.
// Relies on the director's scheduler and the running scene. The chore-end checks call expectAtRest once the coin
// pop-up has opened.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <span>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/testing/driver.h"
#include "game/screen.h"
#include "services/coin_panal.h"

// One node's look and work at one frame.
struct Node_Look {
  const eng::Node* node = nullptr;
  eng::NodeInfo shows;   // what it shows, as a dump has it
  int actions = 0;       // started since the chore opened
  bool scenery = false;  // runs only actions started while the scene was built (its idle life)
  std::vector<std::string> timers;
  bool update = false;
};

// `opened`: the frame the scene was built in.
inline Node_Look lookOf(const eng::Node* node, uint64_t opened) {
  const eng::Scheduler& scheduler = eng::Director::instance().scheduler();
  Node_Look look;
  look.node = node;
  look.shows = eng::Driver::lookOf(*node);
  int built = 0;
  for (const eng::ActionManager::Running& a : eng::Director::instance().actionManager().runningOf(node)) {
    // The banner squash ticks on the layer for as long as the scene runs: the game's, not the chore's.
    if (a.tag == kBannerSquashTag) continue;
    if (a.startFrame > opened) ++look.actions;
    else ++built;
  }
  look.scenery = built > 0 && look.actions == 0;
  look.timers = scheduler.timerKeys(node);
  // A particle system's own update is its simulation, which goes on by itself.
  look.update = scheduler.isUpdateScheduled(node) && std::string_view(node->kind()) != "particles";
  return look;
}

// What a report calls a node: its picture or text, else its kind, with its tag.
inline std::string nameOf(const eng::Node* node) {
  std::string name = node->resourceName();
  if (name.empty()) name = node->text().empty() ? node->kind() : "\"" + node->text() + "\"";
  if (node->tag() != -1) name += " (tag " + std::to_string(node->tag()) + ")";
  return name;
}

// What a chore keeps going for good once it has ended, as its scene's description has it (a pulse, a frame loop of
// its end picture, scenery set going by a call-back of the set-up): the pictures whose names start so. A table's
// rows name their chore.
struct Keeps_Going {
  int chore;
  const char* picture;
};

// The picture the table keeps going for `chore`; empty when it names none.
template <std::size_t N>
std::string_view keepsGoing(const Keeps_Going (&rows)[N], int chore) {
  for (const Keeps_Going& row : rows)
    if (row.chore == chore) return row.picture;
  return {};
}

// The running scene's nodes but the coin panel's, parents first.
inline void choreNodes(const eng::Node* node, std::vector<const eng::Node*>& out) {
  if (dynamic_cast<const coin_panal*>(node)) return;
  out.push_back(node);
  for (const eng::Node* child : node->children()) choreNodes(child, out);
}

inline std::vector<Node_Look> lookOfChore(uint64_t opened) {
  std::vector<Node_Look> looks;
  std::vector<const eng::Node*> nodes;
  if (const eng::Node* scene = eng::Director::instance().runningScene()) choreNodes(scene, nodes);
  for (const eng::Node* node : nodes) looks.push_back(lookOf(node, opened));
  return looks;
}

// How `after` differs from `before` in what shows, one line a change; nothing when they look the same.
inline std::vector<std::string> changesOf(const Node_Look& before, const Node_Look& after) {
  std::vector<std::string> out;
  const auto differ = [](float a, float b) { return std::fabs(a - b) > 1e-3f; };
  const std::string who = nameOf(after.node);
  if (differ(before.shows.wx, after.shows.wx) || differ(before.shows.wy, after.shows.wy))
    out.push_back(who + " moves from (" + std::to_string(before.shows.wx) + ", " + std::to_string(before.shows.wy) +
                  ") to (" + std::to_string(after.shows.wx) + ", " + std::to_string(after.shows.wy) + ")");
  if (differ(before.shows.sx, after.shows.sx) || differ(before.shows.sy, after.shows.sy)) out.push_back(who + " changes its scale");
  if (differ(before.shows.rot, after.shows.rot)) out.push_back(who + " turns");
  if (before.shows.opacity != after.shows.opacity)
    out.push_back(who + " changes its opacity from " + std::to_string(before.shows.opacity) + " to " +
                  std::to_string(after.shows.opacity));
  if (before.shows.visible != after.shows.visible) out.push_back(who + (after.shows.visible ? " shows" : " hides"));
  if (differ(before.shows.percent, after.shows.percent))
    out.push_back(who + " counts from " + std::to_string(before.shows.percent) + " to " + std::to_string(after.shows.percent));
  if (before.shows.text != after.shows.text) out.push_back(who + " writes \"" + after.shows.text + "\"");
  return out;
}

// The work still due on a node: its actions while it shows, its timers and per-frame update.
inline std::vector<std::string> workOf(const Node_Look& look) {
  std::vector<std::string> out;
  const std::string who = nameOf(look.node);
  if (look.actions && look.shows.shown) out.push_back(who + " runs " + std::to_string(look.actions) + " action(s)");
  for (const std::string& key : look.timers) out.push_back(who + " has the timer \"" + key + "\" scheduled");
  if (look.update) out.push_back(who + " has a per-frame update");
  return out;
}

// Nothing of the chore that shows changed since `before` (a frame ago) and nothing is still due on it. What hides
// (the other chores' layers of a scene built all at once) may run on unseen, and the scenery its idle life, the
// actions it was built with.
inline void expectAtRest(const std::vector<Node_Look>& before, uint64_t opened, const std::string& when,
                         std::string_view keeps = {}) {
  for (const Node_Look& b : lookOfChore(opened)) {
    if (!keeps.empty() && b.node->resourceName().starts_with(keeps)) continue;
    for (const std::string& w : workOf(b)) ADD_FAILURE() << when << ": " << w;
    for (const Node_Look& a : before)
      if (a.node == b.node && (a.shows.shown || b.shows.shown) && !b.scenery)
        for (const std::string& c : changesOf(a, b)) ADD_FAILURE() << when << ": " << c;
  }
}

// How long a completion's own tail may run on past the coin pop-up (a tick running to its last count, the busy
// flag's clearing call-back).
inline constexpr double kSettles = 8.0;

// Steps frames while work is still due on the chore, for at most kSettles seconds, then expects it at rest a frame
// on. A chore already at rest costs one frame.
inline void expectAtRestOnceSettled(eng::Driver& driver, uint64_t opened, const std::string& when,
                                    std::string_view keeps = {}) {
  const auto busy = [opened, keeps] {
    for (const Node_Look& look : lookOfChore(opened))
      if (!workOf(look).empty() && (keeps.empty() || !look.node->resourceName().starts_with(keeps))) return true;
    return false;
  };
  for (int i = 0; i < static_cast<int>(kSettles * 60) && busy(); ++i) driver.advance();
  const std::vector<Node_Look> before = lookOfChore(opened);
  driver.advance();
  expectAtRest(before, opened, when, keeps);
}
