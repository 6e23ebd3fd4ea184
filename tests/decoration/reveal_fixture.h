// Test fixture for the reveals: one node per catalogue piece in its creation state (a progress node for the wipes,
// a picture node for the rest), a recording Reveal_Host and a clock counted from the reveal's call.
// Relies on the catalogue, the reveal engine, the director and the driver.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "decoration/decor_catalogue.h"
#include "decoration/reveal_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/scene/targets.h"
#include "engine/testing/driver.h"

namespace reveal_testing {

constexpr double kFrame = 1.0 / 60;

struct Cue {
  double t;
  std::string file;
};

// "0.01 Cloth_Fold; 1 open_the_popup" -> cues of the ".mp3" files at those times; "2..7.25/0.75 Pachhu_gayu" is a
// ticker's runs, from the first time to the last one interval apart.
inline std::vector<Cue> cues(const char* text) {
  std::vector<Cue> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ';')) {
    std::stringstream words(part);
    std::string when, file;
    if (!(words >> when >> file)) continue;
    size_t dots = when.find(".."), slash = when.find('/');
    if (dots == std::string::npos) {
      out.push_back({std::stod(when), file + ".mp3"});
      continue;
    }
    double first = std::stod(when.substr(0, dots));
    double last = std::stod(when.substr(dots + 2, slash - dots - 2));
    double every = std::stod(when.substr(slash + 1));
    int runs = static_cast<int>(std::lround((last - first) / every)) + 1;
    for (int i = 0; i < runs; ++i) out.push_back({first + i * every, file + ".mp3"});
  }
  return out;
}

// Compares one-shot sounds as sets of (file, time), each time within one frame.
inline void expectCues(std::vector<Cue> expected, std::vector<Cue> got) {
  auto order = [](const Cue& a, const Cue& b) { return a.file != b.file ? a.file < b.file : a.t < b.t; };
  std::sort(expected.begin(), expected.end(), order);
  std::sort(got.begin(), got.end(), order);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].file, expected[i].file);
    EXPECT_NEAR(got[i].t, expected[i].t, kFrame + 1e-6) << got[i].file;
  }
}

struct Progress_Node : eng::Node, eng::ProgressTarget {
  void setPercentage(float p) override { percent = std::clamp(p, 0.0f, 100.0f); }
  float percentage() const override { return percent; }
  float percent = 0;
};

struct Picture_Node : eng::Node, eng::PictureTarget {
  void setPicture(const std::string& name) override { picture_name = name; }
  std::string picture() const override { return picture_name; }
  std::string picture_name;
};

// Every call the reveal makes of its host, stamped with the reveal's clock.
struct Recording_Host : Reveal_Host {
  struct Sound {
    double t;
    std::string file;
    bool loop;
    float volume;
    int id;
  };
  struct Audio_Call {
    double t;
    std::string what;  // "pause", "resume", "stop"
    int id;
  };
  struct Burst {
    double t;
    eng::Vec2 point;
    float scale, delay;
    std::string file;
  };

  int playSound(const std::string& file, bool loop, float volume) override {
    sounds.push_back({now(), file, loop, volume, next_id});
    return next_id++;
  }
  void pauseSound(int id) override { calls.push_back({now(), "pause", id}); }
  void resumeSound(int id) override { calls.push_back({now(), "resume", id}); }
  void stopSound(int id) override { calls.push_back({now(), "stop", id}); }
  void particle(eng::Vec2 point, float scale, float delay, const std::string& plist) override {
    bursts.push_back({now(), point, scale, delay, plist});
  }

  double now() const { return eng::Director::instance().time() - t0; }
  std::vector<Sound> oneShots() const {
    std::vector<Sound> out;
    for (const Sound& s : sounds)
      if (!s.loop) out.push_back(s);
    return out;
  }

  double t0 = 0;
  int next_id = 1;  // 0 is the music's
  std::vector<Sound> sounds;
  std::vector<Audio_Call> calls;
  std::vector<Burst> bursts;
};

class Reveal_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Director::instance().reset();
    owner_ = eng::Node::create();
    owner_->retain();
    state.Owner = owner_;
    state.Host = &host;
    for (int location = 1; location <= kDecorLocations; ++location)
      for (const Decor_Piece& p : cataloguePieces(location))
        state.Piece_Nodes[static_cast<size_t>(location - 1)].push_back(make(p));
  }

  void TearDown() override {
    eng::Director::instance().reset();
    for (auto& nodes : state.Piece_Nodes)
      for (eng::Node* n : nodes) n->release();
    owner_->release();
  }

  // A node in the piece's creation state: only the fields a reveal reads or changes.
  static eng::Node* make(const Decor_Piece& p) {
    eng::Node* n = nullptr;
    if (p.kind == Piece_Kind::Progress) {
      auto* bar = new Progress_Node();
      bar->percent = p.state.bar.percentage;
      n = bar;
    } else {
      n = new Picture_Node();
    }
    n->setPosition(p.state.position);
    if (p.state.anchor.set) n->setAnchorPoint(p.state.anchor.point);
    n->setScale(p.state.scale.x, p.state.scale.y);
    n->setRotation(p.state.rotation);
    n->setVisible(p.state.visible);
    n->setOpacity(p.state.opacity);
    return n;
  }

  eng::Node* node(int location, int item, int option, std::string_view file, int occurrence = 1) const {
    return pieceNode(state, {location, item, option, file, occurrence});
  }

  void start(int location, int item, int option) {
    host.t0 = eng::Director::instance().time();
    RunAction_Method(state, location, item, option);
  }
  void startTable(int location, int item, int option, std::span<const Reveal_Step> table) {
    host.t0 = eng::Director::instance().time();
    runRevealScript(state, location, item, option, table);
  }
  double now() const { return host.now(); }

  // Steps frames until `seconds` after the call, noting when Busy_Flag first reads 0 and when the last action ended.
  void runUntil(double seconds) {
    eng::Driver driver;
    while (now() < seconds - 1e-9) {
      driver.advance();
      if (state.Busy_Flag == 0 && released_at < 0) released_at = now();
      if (eng::Director::instance().actionManager().numberOfRunningActions() == 0 && ended_at < 0) ended_at = now();
    }
  }

  Reveal_State state;
  Recording_Host host;
  double released_at = -1;
  double ended_at = -1;

 private:
  eng::Node* owner_ = nullptr;
};

// Collects log lines for its lifetime.
struct Log_Capture {
  Log_Capture() {
    previous = eng::setLogSink([this](const std::string& /*tag*/, const std::string& text) { lines.push_back(text); });
  }
  ~Log_Capture() { eng::setLogSink(previous); }
  eng::LogSink previous;
  std::vector<std::string> lines;
};

}  // namespace reveal_testing
