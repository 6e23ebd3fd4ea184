// Test helpers for the restore and the reset: one plain node per catalogue piece in its Creation_State (sprite and
// progress stand-ins that record pictures, flips and bar settings), the settings as a map, the audio engine as a
// list of calls, and a snapshot of what a node shows. Relies on the catalogue, piece states and restore_reset.h;
// no director loop.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "decoration/decor_catalogue.h"
#include "decoration/decor_engine_links.h"
#include "decoration/piece_states.h"
#include "decoration/restore_reset.h"
#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "engine/scene/targets.h"

namespace decor_test {

struct SpriteNode : eng::Node, eng::PictureTarget, eng::FlipTarget {
  void setPicture(const std::string& name) override { picture_ = name; }
  std::string picture() const override { return picture_; }
  void setFlippedX(bool f) override { flippedX = f; }
  void setFlippedY(bool) override {}
  std::string picture_;
  bool flippedX = false;
};

struct ProgressNode : eng::Node, eng::ProgressTarget, Bar_Settings_Target {
  void setPercentage(float p) override { value = std::fmin(std::fmax(p, 0.0f), 100.0f); }
  float percentage() const override { return value; }
  void setBarSettings(int t, eng::Vec2 m, eng::Vec2 r) override {
    type = t;
    midpoint = m;
    rate = r;
  }
  float value = 100;  // a new progress sprite's default differs from every state, so a missed set shows
  int type = 0;
  eng::Vec2 midpoint{0.5f, 0.5f};
  eng::Vec2 rate{1, 1};
};

// What a node shows, in the properties the two operations may set.
struct Look {
  eng::Vec2 position, anchor, scale;
  float rotation = 0;
  bool visible = true;
  int opacity = 255;
  bool flip = false;
  int z = 0;
  std::string picture;
  float percentage = -1;
  int bar_type = 0;
  eng::Vec2 midpoint, rate;
};

inline Look lookOf(const eng::Node& node) {
  Look l;
  l.position = node.position();
  l.anchor = node.anchorPoint();
  l.scale = {node.scaleX(), node.scaleY()};
  l.rotation = node.rotation();
  l.visible = node.isVisible();
  l.opacity = node.opacity();
  l.z = node.localZOrder();
  if (auto* s = dynamic_cast<const SpriteNode*>(&node)) {
    l.flip = s->flippedX;
    l.picture = s->picture_;
  }
  if (auto* p = dynamic_cast<const ProgressNode*>(&node)) {
    l.percentage = p->value;
    l.bar_type = p->type;
    l.midpoint = p->midpoint;
    l.rate = p->rate;
  }
  return l;
}

// The look after a state lands on a node that showed `before` (the properties it does not name stay).
inline Look overlay(Look l, const Piece_State& s, int option, bool progress) {
  using enum State_Field;
  const Field_Set f = s.fields;
  if (f.has(Position)) l.position = s.position;
  if (f.has(Position_X)) l.position.x = s.position.x;
  if (f.has(Anchor_Point)) l.anchor = s.anchor;
  if (f.has(Scale)) l.scale = s.scale;
  if (f.has(Rotation)) l.rotation = s.rotation;
  if (f.has(Visible)) l.visible = s.visible;
  if (f.has(Opacity)) l.opacity = s.opacity;
  if (f.has(Flip_X) && !progress) l.flip = s.flip_x;
  if (f.has(Z_Order)) l.z = s.z;
  if (f.has(Picture) && !progress) l.picture = formatName(s.picture, option);
  if (f.has(Bar) && progress) l.bar_type = s.bar.type, l.midpoint = s.bar.midpoint, l.rate = s.bar.rate;
  if (f.has(Percentage) && progress) l.percentage = s.bar.percentage;
  return l;
}

inline bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
inline bool near(eng::Vec2 a, eng::Vec2 b) { return near(a.x, b.x) && near(a.y, b.y); }

// Empty when the looks agree; otherwise the properties that differ.
inline std::string differences(const Look& a, const Look& b) {
  std::ostringstream out;
  auto vec = [&](const char* name, eng::Vec2 x, eng::Vec2 y) {
    if (!near(x, y)) out << name << " (" << x.x << ", " << x.y << ") vs (" << y.x << ", " << y.y << "); ";
  };
  vec("position", a.position, b.position);
  vec("anchor", a.anchor, b.anchor);
  vec("scale", a.scale, b.scale);
  vec("midpoint", a.midpoint, b.midpoint);
  vec("rate", a.rate, b.rate);
  if (!near(a.rotation, b.rotation)) out << "rotation " << a.rotation << " vs " << b.rotation << "; ";
  if (a.visible != b.visible) out << "visible " << a.visible << " vs " << b.visible << "; ";
  if (a.opacity != b.opacity) out << "opacity " << a.opacity << " vs " << b.opacity << "; ";
  if (a.flip != b.flip) out << "flip " << a.flip << " vs " << b.flip << "; ";
  if (a.z != b.z) out << "z " << a.z << " vs " << b.z << "; ";
  if (a.picture != b.picture) out << "picture " << a.picture << " vs " << b.picture << "; ";
  if (!near(a.percentage, b.percentage)) out << "percentage " << a.percentage << " vs " << b.percentage << "; ";
  if (a.bar_type != b.bar_type) out << "bar type " << a.bar_type << " vs " << b.bar_type << "; ";
  return out.str();
}

inline std::string describe(const Piece_Key& k) {
  std::ostringstream out;
  out << k.location << "/" << k.item << "/" << k.option << " " << k.file << " #" << k.occurrence;
  return out.str();
}

// Nothing of it can be seen: flat on an axis, hidden, transparent, anchored outside the design area or wiped to 0.
inline bool unseen(const Look& l) {
  bool outside = l.position.x < 0 || l.position.x > kDesignArea.width || l.position.y < 0 ||
                 l.position.y > kDesignArea.height;
  return l.scale.x == 0 || l.scale.y == 0 || !l.visible || l.opacity == 0 || outside || l.percentage == 0;
}

// A node of the piece's kind, as the screen's builder would make it (a sprite from its file).
inline eng::Node* makePieceNode(const Decor_Piece& piece) {
  switch (piece.kind) {
    case Piece_Kind::Progress: return eng::createAutoreleased<ProgressNode>();
    case Piece_Kind::Emitter: return eng::Node::create();
    case Piece_Kind::Sprite: {
      SpriteNode* sprite = eng::createAutoreleased<SpriteNode>();
      sprite->setPicture(std::string(piece.key.file));
      return sprite;
    }
  }
  return nullptr;
}

template <class T>
eng::RefPtr<T> make() {
  return eng::RefPtr<T>(eng::createAutoreleased<T>());
}

// A decoration screen's pieces, settings and audio without the screen.
class DecorScreenTest : public ::testing::Test {
 public:
  void SetUp() override { build(); }

  // A fresh screen: every piece as created, no settings, no sounds.
  void build() {
    screen = Decor_Screen_State{};
    settings.clear();
    reads.clear();
    stopped.clear();
    resumed.clear();
    playing.clear();
    for (auto& list : nodes_) list.clear();
    for (int location = 1; location <= kDecorLocations; ++location) {
      for (const Decor_Piece& piece : cataloguePieces(location)) {
        eng::Node* node = makePieceNode(piece);
        applyCreationState(piece, *node);
        nodes_[location - 1].emplace_back(node);
        screen.Piece_Nodes[location - 1].push_back(node);
      }
    }
    screen.services.read_int = [this](const std::string& key, int fallback) {
      reads.push_back(key);
      auto it = settings.find(key);
      return it == settings.end() ? fallback : it->second;
    };
    screen.services.stop_sound = [this](int id) {
      stopped.push_back(id);
      playing.erase(id);
    };
    screen.services.resume_sound = [this](int id) { resumed.push_back(id); };
    created = looks();
  }

  eng::Node& node(int location, size_t i) { return *nodes_[location - 1][i]; }
  eng::Node& node(const Piece_Key& key) {
    std::span<const Decor_Piece> pieces = cataloguePieces(key.location);
    for (size_t i = 0; i < pieces.size(); ++i)
      if (pieces[i].key == key) return node(key.location, i);
    ADD_FAILURE() << "no piece " << describe(key);
    return node(key.location, 0);
  }

  // Looks of all pieces, [location - 1][catalogue index].
  std::array<std::vector<Look>, kDecorLocations> looks() {
    std::array<std::vector<Look>, kDecorLocations> out;
    for (int location = 1; location <= kDecorLocations; ++location)
      for (auto& n : nodes_[location - 1]) out[location - 1].push_back(lookOf(*n));
    return out;
  }

  // Every item of the location saved with this option and owned.
  void saveAll(int location, int option, int owned = 1) {
    for (int item = 1; item <= kDecorItems; ++item) save(location, item, option, owned);
  }
  void save(int location, int item, int option, int owned = 1) {
    settings["ShopaUnlock" + std::to_string(item + 7 * (location - 1))] = option;
    settings["ToolUnlock_" + std::to_string(location) + "_" + std::to_string(item) + "_" + std::to_string(option)] =
        owned;
  }

  Decor_Screen_State screen;
  std::map<std::string, int> settings;
  std::vector<std::string> reads;
  std::vector<int> stopped, resumed;
  std::set<int> playing;  // ids the fake audio engine plays
  std::array<std::vector<Look>, kDecorLocations> created;

 private:
  std::array<std::vector<eng::RefPtr<eng::Node>>, kDecorLocations> nodes_;
};

}  // namespace decor_test
