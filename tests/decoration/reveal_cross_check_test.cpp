// Every one of the 210 options two ways: the item reset and the option's reveal played to its end, against a fresh
// screen's restore of that option as saved. What the child sees of the option's pieces must be the same, but for
// the few pieces whose reveal is known to leave them otherwise.
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "decoration/restore_reset.h"
#include "tests/decoration/reveal_fixture.h"

namespace {

using namespace reveal_testing;

struct Look {
  eng::Vec2 position;
  float sx = 1, sy = 1, rotation = 0;
  bool visible = true;
  int opacity = 255;
  float percent = -1;
  std::string picture;
};

Look lookOf(const eng::Node& n) {
  Look l{n.position(), n.scaleX(), n.scaleY(), n.rotation(), n.isVisible(), n.opacity(), -1, {}};
  if (auto* bar = dynamic_cast<const eng::ProgressTarget*>(&n)) l.percent = bar->percentage();
  if (auto* picture = dynamic_cast<const eng::PictureTarget*>(&n)) l.picture = picture->picture();
  return l;
}

// Whether any of the piece can show: shown, not transparent, not flat, not wiped away, and anchored near the screen.
bool seen(const Look& l) {
  bool nearScreen = l.position.x > -1000 && l.position.x < 1768 && l.position.y > -1000 && l.position.y < 2024;
  return l.visible && l.opacity > 0 && l.sx != 0 && l.sy != 0 && l.percent != 0 && nearScreen;
}

// The fields that differ, by name, for a piece the child can see in either look. Rotations count modulo a whole
// turn (the lake flowers spin once in).
std::vector<std::string> differences(const Look& a, const Look& b) {
  std::vector<std::string> out;
  if (!seen(a) && !seen(b)) return out;
  if (seen(a) != seen(b)) return {"seen"};
  auto near = [](float x, float y, float tolerance) { return std::fabs(x - y) <= tolerance; };
  if (!near(a.position.x, b.position.x, 0.01f) || !near(a.position.y, b.position.y, 0.01f)) out.push_back("position");
  if (!near(a.sx, b.sx, 0.001f) || !near(a.sy, b.sy, 0.001f)) out.push_back("scale");
  if (!near(std::remainder(a.rotation - b.rotation, 360.0f), 0, 0.01f)) out.push_back("rotation");
  if (a.visible != b.visible) out.push_back("visible");
  if (a.opacity != b.opacity) out.push_back("opacity");
  if (!near(a.percent, b.percent, 0.01f)) out.push_back("percent");
  if (!a.picture.empty() && !b.picture.empty() && a.picture != b.picture) out.push_back("picture");
  return out;
}

class RevealCrossCheck : public Reveal_Test {
 protected:
  // Each option gets fresh nodes of its own location: the fixture's shared ones are not used.
  void SetUp() override {
    Reveal_Test::SetUp();
    for (auto& nodes : state.Piece_Nodes) releaseAll(nodes);
  }

  // Fresh nodes for one location, in their creation state; owned by the vector's user through release().
  static std::vector<eng::Node*> freshNodes(int location) {
    std::vector<eng::Node*> nodes;
    for (const Decor_Piece& p : cataloguePieces(location)) nodes.push_back(make(p));
    return nodes;
  }
  static void releaseAll(std::vector<eng::Node*>& nodes) {
    for (eng::Node* n : nodes) n->release();
    nodes.clear();
  }

  // The looks of the option's own pieces after the reset and its reveal.
  std::map<const Decor_Piece*, Look> revealed(int location, int item, int option) {
    eng::Director::instance().reset();
    std::vector<eng::Node*> nodes = freshNodes(location);
    Decor_Screen_State decor;
    decor.LEVELNO = location;
    decor.Current_Item = item;
    decor.Piece_Nodes[location - 1] = nodes;
    decor.services.stop_sound = [](int) {};
    decor.services.resume_sound = [](int) {};
    state.Piece_Nodes = {};
    state.Piece_Nodes[location - 1] = nodes;
    state.Busy_Flag = 0;
    state.Fireplace_Loop_Sound_Ids.fill(kNoAudio);
    state.Fountain_Loop_Sound_Ids.fill(kNoAudio);
    ::Reset_method(decor);
    released_at = ended_at = -1;
    start(location, item, option);
    runUntil(16.0);
    std::map<const Decor_Piece*, Look> looks = snapshot(location, item, option, nodes);
    eng::Director::instance().reset();
    releaseAll(nodes);
    state.Piece_Nodes = {};
    return looks;
  }

  // The looks of the same pieces on a fresh screen whose restore finds the option saved and owned.
  std::map<const Decor_Piece*, Look> restored(int location, int item, int option) {
    std::vector<eng::Node*> nodes = freshNodes(location);
    Decor_Screen_State decor;
    decor.LEVELNO = location;
    decor.Piece_Nodes[location - 1] = nodes;
    const std::string saved = "ShopaUnlock" + std::to_string(item + kDecorItems * (location - 1));
    char owned[32];
    std::snprintf(owned, sizeof owned, "ToolUnlock_%d_%d_%d", location, item, option);
    decor.services.read_int = [&](const std::string& key, int fallback) {
      if (key == saved) return option;
      if (key == owned) return 1;
      return fallback;
    };
    decor.services.stop_sound = [](int) {};
    decor.services.resume_sound = [](int) {};
    ::ThingsSet_UserDefault_Method(decor, 0);
    std::map<const Decor_Piece*, Look> looks = snapshot(location, item, option, nodes);
    releaseAll(nodes);
    return looks;
  }

  static std::map<const Decor_Piece*, Look> snapshot(int location, int item, int option,
                                                     const std::vector<eng::Node*>& nodes) {
    std::map<const Decor_Piece*, Look> looks;
    std::span<const Decor_Piece> rows = cataloguePieces(location);
    for (const Decor_Piece* p : optionPieces(location, item, option))
      looks[p] = lookOf(*nodes[static_cast<size_t>(p - rows.data())]);
    return looks;
  }
};

// Pieces whose reveal ends otherwise than the restore shows them, as the locations' descriptions list: the garden
// fountain's water 4 and 5 stay where the reset put them, gazebo 3's second roof and the bedroom's frame shadows stay
// flat, and table 5's two legs keep their reset height.
const std::set<std::string> kKnownDifferences = {
    "4/2/4 waterFountain4.plist position",     "4/2/5 waterFountain4.plist position",
    "4/4/3 Gazebo_2_1gardzes.png seen",        "4/6/5 Table_1_2gardzes.png position",
    "4/6/5 Table_1_3gardzes.png position",     "5/1/1 Ps_1_Shadowbdroomzes.png seen",
    "5/1/2 Ps_Shadowbdroomzes.png seen",       "5/1/3 P_3_Shadowbdroomzes.png seen",
    "5/1/4 _Shadowbdroomzes.png seen",         "5/1/5 P_5_Shadowbdroomzes.png seen",
};

TEST_F(RevealCrossCheck, EveryRevealEndsAsTheRestoreShowsItsOption) {
  std::set<std::string> found;
  std::map<std::string, std::string> details;
  for (int location = 1; location <= kDecorLocations; ++location)
    for (int item = 1; item <= kDecorItems; ++item)
      for (int option = 1; option <= kDecorOptions; ++option) {
        std::map<const Decor_Piece*, Look> a = revealed(location, item, option);
        std::map<const Decor_Piece*, Look> b = restored(location, item, option);
        ASSERT_EQ(a.size(), b.size());
        for (const auto& [piece, look] : a)
          for (const std::string& field : differences(look, b.at(piece))) {
            std::ostringstream key;
            key << location << "/" << item << "/" << option << " " << piece->key.file << " " << field;
            found.insert(key.str());
            const Look& r = b.at(piece);
            char detail[256];
            std::snprintf(detail, sizeof detail, " (reveal (%g, %g) x (%g, %g), restore (%g, %g) x (%g, %g))",
                          look.position.x, look.position.y, look.sx, look.sy, r.position.x, r.position.y, r.sx, r.sy);
            details[key.str()] = detail;
          }
      }
  std::set<std::string> unexpected, missing;
  for (const std::string& f : found)
    if (!kKnownDifferences.count(f)) unexpected.insert(f);
  for (const std::string& k : kKnownDifferences)
    if (!found.count(k)) missing.insert(k);
  std::ostringstream report;
  for (const std::string& u : unexpected) report << "\n  differs: " << u << details[u];
  for (const std::string& m : missing) report << "\n  expected to differ, but the same: " << m;
  EXPECT_TRUE(unexpected.empty() && missing.empty()) << report.str();
}

}  // namespace
