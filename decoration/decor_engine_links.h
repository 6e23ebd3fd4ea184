// The decoration screen's few calls into the engine from its piece states: reading an int setting,
// stopping and resuming a sound by id, and the bar settings of a progress sprite (or of a stand-in that takes them).
// One small function each, so the tables and rules need no engine headers.
// Relies on eng::Node and the catalogue's Progress_Bar.
#pragma once

#include <string>

#include "decoration/decor_catalogue.h"

namespace eng {
class Node;
}

// The audio engine's invalid id: what an empty loop-sound slot holds. Ids count from 0 and 0 is the music.
constexpr int kNoSound = -1;

// A progress sprite's bar settings, for nodes that take them (the progress sprite once wired; test stand-ins).
class Bar_Settings_Target {
 public:
  virtual ~Bar_Settings_Target() = default;
  virtual void setBarSettings(int type, eng::Vec2 midpoint, eng::Vec2 rate) = 0;
};

// The settings store's int with its fallback.
int readSettingsInt(const std::string& key, int fallback);
void stopSound(int id);
void resumeSound(int id);
// Sets type, midpoint and change rate (not the percentage) on a progress sprite; other nodes are left alone.
void setProgressBar(eng::Node& node, const Progress_Bar& bar);
