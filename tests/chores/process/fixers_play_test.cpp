// The hammer and screwdriver chores played through by touch: the tool carried onto every open target in turn, the
// work on it (knocks or turns) while the finger no longer counts, the flight home, the exit after the last target,
// the praise and the coin pop-up, then touches that change nothing; an early release that sends the tool home and
// re-arms; and which target a probe over two of them takes.
#include <optional>
#include <string>

#include "chores/process/process_layouts.h"
#include "chores/process/process_stages.h"
#include "engine/scene/label.h"
#include "game/globals.h"
#include "tests/chores/process/playthrough.h"

namespace {

using C = Chores_Process;
using eng::Sprite;
using eng::Vec2;
using namespace process_stage;

struct Fixer_Case {
  int chore;
  int waiting, held, working;
  int targets;
  Sprite* (*grip)(C&);     // what a touch picks up
  Sprite* (*carried)(C&);  // what follows the finger
  Sprite* (*target)(C&, int k);
  const Vec2* landing;  // where the tool works target k
  Vec2 probe_offset;    // the probe's place relative to the finger
  double rearm_after;   // from the hit to the next pick-up being possible
  const char* work_sound;
  int work_plays;  // per target
};

void PrintTo(const Fixer_Case& c, std::ostream* out) { *out << "chore " << c.chore; }

const Fixer_Case kCases[] = {
    // Jump 0.5 s, three knocks of 0.6 s, home 0.5 s; then 0.5 s at home and 1 s out.
    {172, kWaitingP172, kHeldP172, kDoneP172, 2, [](C& c) { return c.Tool_P172; }, [](C& c) { return c.Tool_P172; },
     [](C& c, int k) { return c.Cracks_P172[k]; }, Crack_Pos_2_P172, {0, 0}, 2.8, "hammersound.mp3", 3},
    // Jump 0.5 s, four turns of 0.6 s, home 0.5 s; then 0.5 s at home and 1 s out.
    {179, kWaitingP179, kHeldP179, kDoneP179, 4, [](C& c) { return c.Tool_Thumb_P179; },
     [](C& c) { return c.Tool_Use_P179; }, [](C& c, int k) { return c.Nuts_P179[k]; }, Nut_Pos_P179, {5, 58}, 3.4,
     "wrench_Quasp.mp3", 1},
};

// The finger point that puts the probe on target k.
Vec2 aim(C& c, const Fixer_Case& row, int k) {
  Sprite* t = row.target(c, k);
  return c.convertToNodeSpace(t->parent()->convertToWorldSpace(t->position())) - row.probe_offset;
}
// The screwdriver's turning sound (the music loops too).
bool wrenchPlaying() {
  eng::AudioEngine& audio = eng::AudioEngine::instance();
  for (int id : audio.liveIds())
    if (audio.isLoop(id) && audio.file(id) == "wrench_Quasp.mp3") return true;
  return false;
}
const Fixer_Case& fixerCase(int chore) { return chore == 179 ? kCases[1] : kCases[0]; }

class FixersPlayTest : public PlaythroughTest, public testing::WithParamInterface<Fixer_Case> {
 protected:
  void touch(int phase, Vec2 at) {
    if (phase == 0) press(at);
    if (phase == 1) move(at);
    if (phase == 2) lift(at);
  }
  C* ready(const Fixer_Case& row) {
    C* scene = open(row.chore);
    if (scene && !waitFor(*scene, row.waiting, 5)) return nullptr;
    return scene;
  }
};

}  // namespace

void Play_Fixers(PlaythroughTest& t, C& c, Played& played) {
  const Fixer_Case& row = fixerCase(whichChores);
  ASSERT_TRUE(t.waitFor(c, row.waiting, 5));
  const Vec2 rest = row.grip(c)->position();
  for (int k = 1; k <= row.targets; ++k) {
    ASSERT_TRUE(t.waitFor(c, row.waiting, 5)) << "target " << k;
    t.press(row.grip(c)->position());
    ASSERT_EQ(c.Stage, row.held) << "target " << k;
    EXPECT_TRUE(row.carried(c)->isVisible());
    EXPECT_EQ(row.grip(c)->isVisible(), row.grip(c) == row.carried(c));
    // On the way, a target already fixed is passed over without effect.
    if (k > 1) {
      t.move(aim(c, row, k - 1));
      EXPECT_EQ(c.Stage, row.held);
      EXPECT_EQ(c.Done_Count, k - 1);
    }
    played.label_before = c.Percent_Label->text();
    t.move(aim(c, row, k));
    ASSERT_EQ(c.Stage, row.working) << "target " << k;
    const uint64_t hit = played.completed = t.frame();
    played.label_done = c.Percent_Label->text();
    EXPECT_EQ(c.Done_Count, k);
    EXPECT_EQ(row.target(c, k)->opacity(), 254);
    EXPECT_EQ(t.timesPlayed("bubble_pop.mp3"), k);
    t.lift(aim(c, row, k));  // lifting while the tool works changes nothing
    EXPECT_EQ(c.Stage, row.working);

    t.frames(30);
    EXPECT_TRUE(near(row.carried(c)->position(), row.landing[k])) << "target " << k;
    if (row.chore == 172) {
      // Fixed as the first knock ends, and standing at its own fixed place.
      t.frames(30);
      EXPECT_EQ(c.Cracks_P172[k]->picture(), "Crack_" + std::to_string(k) + "_P171_QJ.png");
      t.frames(10);
      EXPECT_EQ(c.Cracks_P172[k]->picture(), "Fix_" + std::to_string(k) + "_P171_QJ.png");
      EXPECT_TRUE(near(c.Cracks_P172[k]->position(), Crack_Pos_P172[k]));
    } else {
      EXPECT_TRUE(wrenchPlaying());
    }
    if (k < row.targets) {
      ASSERT_TRUE(t.waitFor(c, row.waiting, 5)) << "target " << k;
      EXPECT_NEAR(static_cast<double>(t.frame() - hit), row.rearm_after * 60, 2) << "target " << k;
      EXPECT_TRUE(near(row.carried(c)->position(), c.Tool_Home_Pos));
      EXPECT_TRUE(near(c.Tool_Home_Pos, rest));
      EXPECT_TRUE(row.grip(c)->isVisible());
      EXPECT_EQ(row.carried(c)->isVisible(), row.grip(c) == row.carried(c));
      EXPECT_FLOAT_EQ(row.carried(c)->rotation(), 0.0f);
      // The work sound lasted the work only.
      EXPECT_EQ(c.Rub_Sound_Id, eng::kInvalidAudioId);
      EXPECT_FALSE(wrenchPlaying());
    }
  }
}

void After_Fixers(PlaythroughTest& t, C& c) {
  const Fixer_Case& row = fixerCase(whichChores);
  EXPECT_EQ(t.timesPlayed("cheer.mp3"), 1);
  // Every target fixed, the tool gone to the right, and never the progress panel.
  const Vec2 rest = c.Tool_Home_Pos;
  EXPECT_TRUE(near(row.grip(c)->position(), rest + Vec2(1000, 0)));
  EXPECT_EQ(c.Percent_Label->text(), "0%");
  EXPECT_TRUE(near(c.Progress_Back->position(), {370, 1488}));
  for (int k = 1; k <= row.targets; ++k) {
    EXPECT_EQ(row.target(c, k)->opacity(), 254);
    if (row.chore == 172) {
      EXPECT_EQ(c.Cracks_P172[k]->picture(), "Fix_" + std::to_string(k) + "_P171_QJ.png");
    } else {
      EXPECT_FALSE(c.Nuts_P179[k]->isVisible());
      EXPECT_TRUE(c.Nuts_Loose_P179[k]->isVisible());
    }
  }
  EXPECT_EQ(t.timesPlayed(row.work_sound), row.targets * row.work_plays);
  EXPECT_EQ(t.timesPlayed("ToolsBack.mp3"), row.targets);
  EXPECT_EQ(t.timesPlayed("ToolCome.mp3"), 2);  // the slide in and the exit
  EXPECT_EQ(t.timesPlayed("tool_complete.mp3"), row.targets);
  EXPECT_FALSE(wrenchPlaying());

  // A touch on the tool and where it rested, a carry over a target and a release.
  const Vec2 gone = row.grip(c)->position();
  t.press(nearestOnTheScreen(gone));  // it has left the screen: the edge nearest to it
  t.press(rest);
  t.move(aim(c, row, 1));
  t.lift(aim(c, row, 1));
  t.frames(3 * 60);
  EXPECT_TRUE(near(row.grip(c)->position(), gone));
}

namespace {

TEST_P(FixersPlayTest, EarlyReleaseSendsTheToolHomeAndRearms) {
  const Fixer_Case& row = GetParam();
  C* scene = ready(row);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  const Vec2 rest = row.grip(c)->position();
  touch(0, {5, 5});  // off the tool: ignored
  EXPECT_EQ(c.Stage, row.waiting);
  touch(0, rest);
  ASSERT_EQ(c.Stage, row.held);
  EXPECT_EQ(overlay().Hint_Hand->numberOfRunningActions(), 0);  // the idle hint stopped

  const Vec2 away{400, 550};  // the probe touches no target here
  touch(1, away);
  EXPECT_TRUE(near(row.carried(c)->position(), away + (row.chore == 179 ? Vec2(0, 150) : Vec2())));
  touch(2, away);
  EXPECT_EQ(c.Stage, row.waiting);
  EXPECT_EQ(c.Busy_Flag, 1);  // until the tool is home
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  touch(0, rest);  // a touch during the flight home does nothing
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 1);

  ASSERT_TRUE(waitFor(c, row.waiting, 1));
  EXPECT_TRUE(near(row.carried(c)->position(), rest));
  EXPECT_TRUE(row.grip(c)->isVisible());
  EXPECT_EQ(row.carried(c)->isVisible(), row.grip(c) == row.carried(c));
  EXPECT_GT(overlay().Hint_Hand->numberOfRunningActions(), 0);  // the idle hint again
  EXPECT_EQ(c.Done_Count, 0);
  for (int k = 1; k <= row.targets; ++k) EXPECT_EQ(row.target(c, k)->opacity(), 255);

  // Re-armed: the tool is picked up again and fixes a target.
  touch(0, rest);
  ASSERT_EQ(c.Stage, row.held);
  touch(1, aim(c, row, 1));
  EXPECT_EQ(c.Stage, row.working);
  EXPECT_EQ(c.Done_Count, 1);
}

TEST_P(FixersPlayTest, MovesAndLiftDuringTheWorkChangeNothing) {
  const Fixer_Case& row = GetParam();
  C* scene = ready(row);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  touch(0, row.grip(c)->position());
  touch(1, aim(c, row, 1));
  ASSERT_EQ(c.Stage, row.working);
  const uint64_t hit = driver_.frame();

  // The finger carries on over the open target 2, lifts and touches again while the tool works target 1.
  for (int i = 0; i < 10; ++i) touch(1, aim(c, row, 2) + Vec2(static_cast<float>(i), 0));
  touch(2, aim(c, row, 2));
  touch(0, row.grip(c)->position());
  touch(1, aim(c, row, 2));
  EXPECT_EQ(c.Stage, row.working);
  EXPECT_EQ(c.Done_Count, 1);
  EXPECT_EQ(row.target(c, 2)->opacity(), 255);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 1);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 0);
  driver_.advance(static_cast<int>(hit + 31 - driver_.frame()));
  EXPECT_TRUE(near(row.carried(c)->position(), row.landing[1]));  // landed where it works, not at the finger

  touch(2, aim(c, row, 2));
  ASSERT_TRUE(waitFor(c, row.waiting));
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  EXPECT_EQ(c.Done_Count, 1);
  EXPECT_EQ(row.target(c, 2)->opacity(), 255);
}

TEST_P(FixersPlayTest, ProbeOverTwoTargetsTakesTheLowestNumbered) {
  const Fixer_Case& row = GetParam();
  C* scene = ready(row);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  touch(0, row.grip(c)->position());
  c.Tool_Probe->setScale(4);  // wide enough to cover targets 1 and 2 at once
  touch(1, (aim(c, row, 1) + aim(c, row, 2)) * 0.5f);
  ASSERT_EQ(c.Stage, row.working);
  EXPECT_EQ(c.Done_Count, 1);
  EXPECT_EQ(row.target(c, 1)->opacity(), 254);
  EXPECT_EQ(row.target(c, 2)->opacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(FixerChores, FixersPlayTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Fixer_Case>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

}  // namespace
