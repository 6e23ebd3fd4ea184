// The candle and leaf chores played through by touch: the burning stick carried over every unlit wick, the broom
// pushing every leaf on the ground off the left edge, each to its own exit, the praise and the coin pop-up, then
// touches that change nothing; an early release that sends the tool home and re-arms; the leaves that fall in
// after the 15th is swept.
#include <optional>
#include <string>
#include <vector>

#include "chores/process/process_stages.h"
#include "engine/scene/label.h"
#include "game/globals.h"
#include "tests/chores/process/playthrough.h"

namespace {

using C = Chores_Process;
using eng::Node;
using eng::Sprite;
using eng::Vec2;
using namespace process_stage;

constexpr Vec2 kParked{10000, 10000};

// Where a leaf lies in the scene's space.
Vec2 placeOf(C& c, const Node* n) { return c.convertToNodeSpace(n->parent()->convertToWorldSpace(n->position())); }

// The finger point that puts the probe on the first unlit wick; none once all burn.
std::optional<Vec2> nextWick(C& c) {
  for (int k = 1; k <= 5; ++k)
    if (c.Wicks_P116[k]->opacity() != 0) return c.Wicks_P116[k]->position() + Vec2(144, 130);
  return std::nullopt;
}

// The finger point that puts the probe on the first leaf on the ground; none while the rest are still falling.
std::optional<Vec2> nextLeaf(C& c) {
  for (int k = 1; k <= 40; ++k)
    if (c.Leaves_P117[k]->opacity() == 255) return placeOf(c, c.Leaves_P117[k]) + Vec2(123, 370);
  return std::nullopt;
}

struct Carry_Case {
  int chore;
  int waiting, held, done;
  Node* (*grip)(C&);   // touched to pick up; leaves to the right at the end
  Node* (*tool)(C&);   // follows the finger
  std::optional<Vec2> (*gesture)(C&);
  Vec2 tool_offset, probe_offset;  // from the finger
  bool (*finished)(C&);             // every target done
  const char* hit_sound;
  int hit_sounds;  // -1: throttled, so not a fixed count
  Vec2 burst_at;
  bool hides_at_home;
  bool idle_hint;
};

void PrintTo(const Carry_Case& c, std::ostream* out) { *out << "chore " << c.chore; }

const Carry_Case kCases[] = {
    {116, kWaitingP116, kHeldP116, kDoneP116, [](C& c) -> Node* { return c.Matches_P116; },
     [](C& c) -> Node* { return c.Tool_P116; }, nextWick, {-100, -100}, {-144, -130},
     [](C& c) {
       for (int k = 1; k <= 5; ++k)
         if (c.Wicks_P116[k]->opacity() != 0 || !c.Flames_P116[k]->isActive()) return false;
       return true;
     },
     "fire_start.mp3", 5, {335, 625}, true, true},
    {117, kWaitingP117, kHeldP117, kDoneP117, [](C& c) -> Node* { return c.Tool_P117; },
     [](C& c) -> Node* { return c.Tool_P117; }, nextLeaf, {-80, -180}, {-123, -370},
     [](C& c) {
       for (int k = 1; k <= 40; ++k)
         if (c.Leaves_P117[k]->opacity() != 250 || placeOf(c, c.Leaves_P117[k]).x > 50 - 500) return false;
       return true;
     },
     "Leaf_quasp.mp3", -1, {384, 115}, false, false},
};

// One step of the chore's gesture, or a frame's wait when there is nothing to aim at yet.
void step(PlaythroughTest& t, C& c, const Carry_Case& row) {
  if (auto aim = row.gesture(c))
    t.move(nearestOnTheScreen(*aim));  // a finger stops at the screen's edge
  else
    t.frames();
}

const Carry_Case& carryCase(int chore) { return chore == 117 ? kCases[1] : kCases[0]; }

class CandleLeafPlayTest : public PlaythroughTest {
 protected:
  // One step of the chore's gesture, or a frame's wait when there is nothing to aim at yet.
  void step(C& c, const Carry_Case& row) { ::step(*this, c, row); }
  // Sweeps until Done_Count reaches n (the broom stays held).
  void sweepTo(C& c, int n) {
    for (int guard = 0; guard < 3000 && c.Done_Count < n; ++guard) step(c, kCases[1]);
  }
};

class CarryChoreTest : public CandleLeafPlayTest, public testing::WithParamInterface<Carry_Case> {};

}  // namespace

void Play_Candle_Leaf(PlaythroughTest& t, C& c, Played& played) {
  const Carry_Case& row = carryCase(whichChores);
  ASSERT_TRUE(t.waitFor(c, row.waiting, 2));
  const Vec2 rest = row.grip(c)->position();
  t.press(rest);
  ASSERT_EQ(c.Stage, row.held);
  EXPECT_TRUE(near(c.Tool_Home_Pos, rest));
  EXPECT_TRUE(row.tool(c)->isVisible());
  if (row.chore == 116) {
    // The burning stick shows on the matches, carried above everything.
    EXPECT_TRUE(near(c.Tool_P116->position(), rest));
    EXPECT_TRUE(c.Tool_Particle_P116->isVisible());
    EXPECT_EQ(c.Tool_P116->localZOrder(), 150);
  }

  bool followed = false;
  for (int guard = 0; guard < 3000 && !played.completed; ++guard) {
    const std::optional<Vec2> aim = row.gesture(c);
    played.label_before = c.Percent_Label->text();
    step(t, c, row);
    if (aim && !followed) {
      EXPECT_TRUE(near(row.tool(c)->position(), *aim + row.tool_offset));
      EXPECT_TRUE(near(c.Tool_Probe->position(), *aim + row.probe_offset));
      followed = true;
    }
    if (c.Stage == row.done) played.completed = t.frame();
    // Neither chore shows the progress panel.
    ASSERT_EQ(c.Progress_Back->opacity(), 255);
    // A lit wick loses its arrow at once.
    for (int k = 1; row.chore == 116 && k <= 5; ++k) {
      if (c.Wicks_P116[k]->opacity() == 0) {
        EXPECT_EQ(HandIndication_Chores_Process->Hint_Arrows[k]->position(), kParked) << k;
      }
    }
  }
  ASSERT_NE(played.completed, 0u);
  played.label_done = c.Percent_Label->text();
  EXPECT_TRUE(c.Chore_Complete);
  EXPECT_EQ(c.Done_Count, 0);
  if (row.hit_sounds >= 0) {
    EXPECT_EQ(t.timesPlayed(row.hit_sound), row.hit_sounds);
  }
  ASSERT_TRUE(HandIndication_Chores_Process->Particle_Burst);
  EXPECT_TRUE(near(HandIndication_Chores_Process->Particle_Burst->position(), row.burst_at));
  EXPECT_EQ(t.timesPlayed("tool_complete.mp3"), 1);
}

void After_Candle_Leaf(PlaythroughTest& t, C& c) {
  const Carry_Case& row = carryCase(whichChores);
  // Its own exit: the tool home at 0.5 s, then the grip leaves to the right.
  const Vec2 rest = c.Tool_Home_Pos;
  EXPECT_EQ(t.timesPlayed("ToolsBack.mp3"), 1);
  EXPECT_EQ(t.timesPlayed("ToolCome.mp3"), 2);  // the arrival and the leave
  EXPECT_TRUE(near(row.grip(c)->position(), rest + Vec2(1000, 0)));
  EXPECT_EQ(row.tool(c)->isVisible(), !row.hides_at_home);
  if (row.chore == 116) {
    EXPECT_FALSE(c.Tool_Particle_P116->isVisible());
  }
  EXPECT_EQ(t.timesPlayed("cheer.mp3"), 1);
  EXPECT_TRUE(row.finished(c));

  // A touch on the grip and where it rested, a move and a release.
  const int hits = t.timesPlayed(row.hit_sound);
  t.press(nearestOnTheScreen(row.grip(c)->position()));  // it has left the screen: the edge nearest to it
  t.press(rest);
  const Vec2 anywhere = nearestOnTheScreen(row.grip(c)->position() - Vec2(300, 300));
  t.move(anywhere);
  t.lift(anywhere);
  t.frames(3 * 60);
  EXPECT_EQ(t.timesPlayed(row.hit_sound), hits);
  EXPECT_TRUE(near(row.grip(c)->position(), rest + Vec2(1000, 0)));
}

namespace {

TEST_P(CarryChoreTest, EarlyReleaseSendsTheToolHomeKeepsProgressAndReArms) {
  const Carry_Case& row = GetParam();
  C* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  ASSERT_TRUE(waitFor(c, row.waiting));
  press({384, 400});  // off the grip: ignored
  EXPECT_EQ(c.Stage, row.waiting);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 0);
  const Vec2 rest = row.grip(c)->position();
  press(rest);
  ASSERT_EQ(c.Stage, row.held);
  for (int guard = 0; guard < 200 && c.Done_Count == 0; ++guard) step(c, row);
  const int done = c.Done_Count;
  ASSERT_GT(done, 0);
  std::vector<int> opacities;
  std::vector<Vec2> places;
  const int targets = row.chore == 116 ? 5 : 40;
  for (int k = 1; k <= targets; ++k) {
    Sprite* t = row.chore == 116 ? c.Wicks_P116[k] : c.Leaves_P117[k];
    opacities.push_back(t->opacity());
    if (t->opacity() == 255) places.push_back(t->position());
  }

  const Vec2 away{700, 950};
  move(away);
  lift(away);
  EXPECT_EQ(c.Stage, row.waiting);
  EXPECT_EQ(c.Busy_Flag, 1);  // until the tool is home
  EXPECT_EQ(c.Sound_Throttle_Node->numberOfRunningActions(), 0);
  EXPECT_EQ(c.Rub_Sound_Id, eng::kInvalidAudioId);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(overlay().Hint_Arrows[k]->position(), kParked) << k;
  press(rest);  // during the flight home: ignored
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 1);
  ASSERT_TRUE(waitFor(c, row.waiting, 0.6));
  EXPECT_TRUE(near(row.tool(c)->position(), c.Tool_Home_Pos));
  EXPECT_EQ(row.tool(c)->isVisible(), !row.hides_at_home);
  EXPECT_EQ(overlay().Hint_Hand->numberOfRunningActions() > 0, row.idle_hint);
  if (row.chore == 116) {
    EXPECT_FALSE(c.Tool_Particle_P116->isVisible());
    EXPECT_EQ(c.Tool_P116->localZOrder(), 0);
    EXPECT_TRUE(near(overlay().Hint_Hand->position(), {710, 190}));
  }

  // Lit wicks keep burning and pushed leaves stay put; the next pick-up goes on from there.
  EXPECT_EQ(c.Done_Count, done);
  std::size_t placed = 0;
  for (int k = 1; k <= targets; ++k) {
    Sprite* t = row.chore == 116 ? c.Wicks_P116[k] : c.Leaves_P117[k];
    EXPECT_EQ(t->opacity(), opacities[k - 1]) << k;
    if (t->opacity() == 255) {
      EXPECT_TRUE(near(t->position(), places[placed++])) << k;
    }
    if (row.chore == 116) {
      EXPECT_EQ(c.Flames_P116[k]->isActive(), t->opacity() == 0) << k;
    }
  }
  press(rest);
  ASSERT_EQ(c.Stage, row.held);
  EXPECT_TRUE(row.tool(c)->isVisible());
  EXPECT_TRUE(near(row.tool(c)->position(), rest));
  for (int guard = 0; guard < 200 && c.Done_Count == done; ++guard) step(c, row);
  EXPECT_GT(c.Done_Count, done);
}

INSTANTIATE_TEST_SUITE_P(CarryChores, CarryChoreTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Carry_Case>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

TEST_F(CandleLeafPlayTest, WicksUnderTheProbeTogetherAllLightInOneMove) {
  C* scene = open(116);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  ASSERT_TRUE(waitFor(c, kWaitingP116));
  press(c.Matches_P116->position());
  // On wick 3 the probe also covers its neighbour 4 (the wicks are invisible; only their boxes count).
  const Vec2 on3 = c.Wicks_P116[3]->position() + Vec2(144, 130);
  move(on3);
  EXPECT_EQ(c.Done_Count, 2);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(c.Wicks_P116[k]->opacity(), (k == 3 || k == 4) ? 0 : 255) << k;
  EXPECT_EQ(timesPlayed("fire_start.mp3"), 2);
  move(on3 + Vec2(0, 1));  // lit wicks count once
  EXPECT_EQ(c.Done_Count, 2);
  EXPECT_EQ(timesPlayed("fire_start.mp3"), 2);
}

TEST_F(CandleLeafPlayTest, LeafAtTheEdgeGoesWithTheFirstPushAndTheSoundIsThrottled) {
  C* scene = open(117);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  ASSERT_TRUE(waitFor(c, kWaitingP117));
  press(c.Tool_P117->position());
  Sprite* leaf3 = c.Leaves_P117[3];  // starts at x 50
  const Vec2 start = leaf3->position();
  move(start + Vec2(123, 370));
  EXPECT_EQ(leaf3->opacity(), 250);
  EXPECT_GE(c.Done_Count, 1);
  driver_.advance(60);
  EXPECT_TRUE(near(leaf3->position() + Vec2(500, 0), start, 50.5f));
  EXPECT_GE(leaf3->position().y, start.y + 1);
  EXPECT_LE(leaf3->position().y, start.y + 5);

  // Pushing several leaves at once, move after move, plays the rustle at most once in 0.26 s.
  for (int i = 0; i < 60; ++i) step(c, kCases[1]);
  const auto frames = playFrames("Leaf_quasp.mp3");
  ASSERT_GE(frames.size(), 2u);
  for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i] - frames[i - 1], 15u);
}

TEST_F(CandleLeafPlayTest, FifteenthSweepLetsTheLastLeavesFallInAndThenTheyCount) {
  C* scene = open(117);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  ASSERT_TRUE(waitFor(c, kWaitingP117));
  Vec2 start[41];
  for (int j = 26; j <= 40; ++j) start[j] = c.Leaves_P117[j]->position();
  press(c.Tool_P117->position());
  // The probe over a leaf still waiting up there does nothing to it (when a finger can put it there).
  if (onTheScreen(start[26] + Vec2(123, 370))) {
    move(start[26] + Vec2(123, 370));
    EXPECT_EQ(c.Leaves_P117[26]->position(), start[26]);
  }
  for (int guard = 0; guard < 3000 && c.Done_Count < 15; ++guard) {
    for (int j = 26; j <= 40; ++j) {
      ASSERT_EQ(c.Leaves_P117[j]->opacity(), 254) << j;
      ASSERT_FALSE(c.Leaves_P117[j]->isVisible()) << j;
    }
    step(c, kCases[1]);
  }
  ASSERT_GE(c.Done_Count, 15);
  const uint64_t released = driver_.frame();
  for (int j = 26; j <= 40; ++j) EXPECT_EQ(c.Leaves_P117[j]->opacity(), 253) << j;
  // Leaf 40 shows after 0.40 s; while it falls the probe over it does not push it.
  driver_.advance(30);
  Sprite* falling = c.Leaves_P117[40];
  EXPECT_TRUE(falling->isVisible());
  const float x = falling->position().x;
  move(placeOf(c, falling) + Vec2(123, 370));
  EXPECT_EQ(falling->opacity(), 253);
  EXPECT_EQ(falling->position().x, x);

  driver_.advance(static_cast<int>(released + 60 - driver_.frame()));
  for (int j = 26; j <= 40; ++j) {
    Sprite* leaf = c.Leaves_P117[j];
    EXPECT_EQ(leaf->opacity(), 255) << j;
    EXPECT_TRUE(leaf->isVisible()) << j;
    EXPECT_TRUE(near(leaf->position(), start[j] - Vec2(0, 590))) << j;
  }
  EXPECT_EQ(timesPlayed("ui_popup.mp3"), 15);
  // Later sweeps release nothing more; the fallen leaves count like the others (only 25 lay there at first).
  sweepTo(c, 30);
  EXPECT_GE(c.Done_Count, 30);
  EXPECT_EQ(timesPlayed("ui_popup.mp3"), 15);
  EXPECT_EQ(c.Stage, kHeldP117);
}

}  // namespace
