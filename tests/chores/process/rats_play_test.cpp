// The rat chore played through by touch: each rat caught where it runs, carried to the box and landed, until the
// praise and the coin pop-up; a rat let go outside the box; the box arrow; the looping rat sound.
#include <optional>
#include <string>

#include "chores/process/process_layouts.h"
#include "chores/process/process_stages.h"
#include "engine/scene/label.h"
#include "tests/chores/process/playthrough.h"

namespace {

using C = Chores_Process;
using eng::Sprite;
using eng::Vec2;
using namespace process_stage;

constexpr Vec2 kCarry{0, 80};  // the rat rides this far above the finger

// A drag in eight moves, one a frame; the frame after the first move that left Stage at `watched` (0: never).
uint64_t drag(PlaythroughTest& t, C& c, Vec2 from, Vec2 to, int watched = -1) {
  uint64_t seen = 0;
  for (int i = 1; i <= 8; ++i) {
    t.move(from + (to - from) * (i / 8.0f));
    if (!seen && c.Stage == watched) seen = t.frame();
  }
  return seen;
}
// Lets the rats run on a little, then touches rat k where it is at that moment.
Vec2 catchRat(PlaythroughTest& t, C& c, int k) {
  t.frames(20);
  const Vec2 at = c.Rats_P182[k]->position();
  t.press(at);
  return at;
}

class RatsPlayTest : public PlaythroughTest {
 protected:
  int stopsOf(int id) const {
    int n = 0;
    for (const eng::TraceEvent& e : recorder_.eventsOf("stop")) n += e.integer("id") == id;
    return n;
  }
  uint64_t drag(C& c, Vec2 from, Vec2 to, int watched = -1) { return ::drag(*this, c, from, to, watched); }
  Vec2 catchRat(C& c, int k) { return ::catchRat(*this, c, k); }
  // Catches rat k and carries it onto the box; the frame of the landing (0: it never landed).
  uint64_t intoBox(C& c, int k) {
    const Vec2 at = catchRat(c, k);
    const uint64_t landed = drag(c, at, c.Tool_Probe->position() - kCarry, kDoneP182);
    lift(c.Tool_Probe->position() - kCarry);
    return landed;
  }
};

constexpr int kRats = 5;

}  // namespace

void Play_Rats(PlaythroughTest& t, C& c, Played& played) {
  for (int k = 1; k <= kRats; ++k) {
    ASSERT_TRUE(t.waitFor(c, kWaitingP182)) << "rat " << k;
    EXPECT_FALSE(c.Chore_Complete);
    Sprite* rat = c.Rats_P182[k];
    // Caught on the run, wherever it is by now.
    const Vec2 before = rat->position();
    const Vec2 caught = catchRat(t, c, k);
    EXPECT_FALSE(near(before, caught)) << "rat " << k << " was not running";
    ASSERT_EQ(c.Stage, kHeldP182) << "rat " << k << " not caught";
    EXPECT_EQ(c.Dragged_Index_P182, k);
    EXPECT_EQ(rat->opacity(), 254);
    EXPECT_EQ(rat->localZOrder(), c.Box_Front_P182->localZOrder() + 1);
    t.frames(10);
    EXPECT_TRUE(near(rat->position(), caught)) << "rat " << k << " ran on in the hand";

    // The others run on while it is carried; it lands at the touch, before the finger is lifted.
    Sprite* other = c.Rats_P182[k == kRats ? 1 : k + 1];
    const Vec2 otherBefore = other->position();
    const Vec2 drop = c.Tool_Probe->position() - kCarry;
    played.label_before = c.Percent_Label->text();
    played.completed = drag(t, c, caught, drop, kDoneP182);
    ASSERT_NE(played.completed, 0u) << "rat " << k << " did not land";
    played.label_done = c.Percent_Label->text();
    EXPECT_EQ(c.Done_Count, k);
    EXPECT_EQ(rat->opacity(), 253);
    if (k < kRats) {
      EXPECT_FALSE(near(other->position(), otherBefore));
    }
    t.lift(drop);  // during the jump: nothing
    EXPECT_EQ(c.Stage, kDoneP182);
    EXPECT_EQ(c.Busy_Flag, 1);
    EXPECT_EQ(t.timesPlayed("rat.mp3"), k);
    EXPECT_EQ(t.timesPlayed("bubble_pop.mp3"), k);

    // Settled in its own place, behind the box front.
    t.frames(80);
    EXPECT_TRUE(near(rat->position(), Rat_Slot_P182[k])) << "rat " << k;
    EXPECT_EQ(rat->localZOrder(), c.Box_Front_P182->localZOrder() - 1);
    EXPECT_EQ(t.timesPlayed("item_placed.mp3"), k);
  }
  EXPECT_FALSE(c.Chore_Complete);
}

void After_Rats(PlaythroughTest& t, C& c) {
  // The rat chore never brings the progress panel.
  EXPECT_EQ(c.Progress_Back->opacity(), 255);
  EXPECT_EQ(c.Percent_Label->text(), "0%");
  EXPECT_EQ(t.timesPlayed("cheer.mp3"), 1);
  EXPECT_EQ(c.Stage, kDoneP182);
  // Touching the rats in the box.
  for (int k = 1; k <= kRats; ++k) {
    const Vec2 at = c.Rats_P182[k]->position();
    t.press(at);
    drag(t, c, at, at + Vec2(0, 200));
    t.lift(at + Vec2(0, 200));
  }
  t.frames(60);
  for (int k = 1; k <= kRats; ++k) {
    EXPECT_TRUE(near(c.Rats_P182[k]->position(), Rat_Slot_P182[k])) << "rat " << k;
    EXPECT_EQ(c.Rats_P182[k]->opacity(), 253);
  }
}

namespace {

TEST_F(RatsPlayTest, RatLetGoOutsideTheBoxRunsBackHomeAndRunsAgain) {
  C* c = open(182);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitFor(*c, kWaitingP182));
  Sprite* rat = c->Rats_P182[3];
  driver_.advance(40);  // well away from home by now
  const Vec2 caught = catchRat(*c, 3);
  ASSERT_EQ(c->Stage, kHeldP182);
  ASSERT_FALSE(near(caught, Rat_Home_P182[3], 5));
  const Vec2 away = caught + Vec2(60, 120);
  drag(*c, caught, away);
  ASSERT_EQ(c->Stage, kHeldP182);
  lift(away);

  // Waiting again at once, but busy while it runs home: a touch on it then does nothing.
  EXPECT_EQ(c->Stage, kWaitingP182);
  EXPECT_EQ(c->Busy_Flag, 1);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  press(rat->position());
  lift(rat->position());
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 1);

  // Home, not where it was caught, free, back on the floor, and running again.
  ASSERT_TRUE(waitFor(*c, kWaitingP182, 0.5));
  EXPECT_TRUE(near(rat->position(), Rat_Home_P182[3], 2));
  EXPECT_EQ(rat->opacity(), 255);
  EXPECT_EQ(rat->localZOrder(), 0);
  EXPECT_EQ(c->Done_Count, 0);
  driver_.advance(30);
  EXPECT_GT(rat->position().x, Rat_Home_P182[3].x + 5);  // towards the far end of its run
  EXPECT_FLOAT_EQ(rat->position().y, Rat_Home_P182[3].y);
  EXPECT_FALSE(rat->isFlippedX());

  // And it can be caught again.
  catchRat(*c, 3);
  EXPECT_EQ(c->Stage, kHeldP182);
  EXPECT_EQ(c->Dragged_Index_P182, 3);
}

TEST_F(RatsPlayTest, BoxArrowShowsOnlyUntilTheFirstRatIsIn) {
  C* c = open(182);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitFor(*c, kWaitingP182));
  Sprite* arrow = overlay().Hint_Arrow;
  const Vec2 probe = c->Tool_Probe->position();

  // Caught: the arrow bounces over the box; let go: it is gone.
  Vec2 at = catchRat(*c, 1);
  driver_.advance();
  EXPECT_TRUE(arrow->isVisible());
  EXPECT_NEAR(arrow->position().x, probe.x, 0.5f);
  EXPECT_GT(arrow->position().y, probe.y + 25);
  lift(at);
  EXPECT_FALSE(arrow->isVisible());
  ASSERT_TRUE(waitFor(*c, kWaitingP182));

  // Caught again, it shows again, and is hidden when the rat lands.
  at = catchRat(*c, 1);
  driver_.advance();
  EXPECT_TRUE(arrow->isVisible());
  ASSERT_NE(drag(*c, at, probe - kCarry, kDoneP182), 0u);
  EXPECT_FALSE(arrow->isVisible());
  lift(probe - kCarry);

  // With one rat in the box the next catch shows no arrow.
  ASSERT_TRUE(waitFor(*c, kWaitingP182));
  catchRat(*c, 2);
  ASSERT_EQ(c->Stage, kHeldP182);
  driver_.advance(5);
  EXPECT_FALSE(arrow->isVisible());
}

TEST_F(RatsPlayTest, LoopingRatSoundStopsWhenTheLastRatHasSettled) {
  C* c = open(182);
  ASSERT_NE(c, nullptr);
  const int loop = c->Loop_Sound_Id_P182;
  ASSERT_TRUE(eng::AudioEngine::instance().isLoop(loop));
  for (int k = 1; k <= 4; ++k) {
    ASSERT_TRUE(waitFor(*c, kWaitingP182)) << "rat " << k;
    ASSERT_NE(intoBox(*c, k), 0u) << "rat " << k;
    ASSERT_TRUE(waitFor(*c, kWaitingP182)) << "rat " << k;
    EXPECT_TRUE(eng::AudioEngine::instance().isLoop(loop)) << "after rat " << k;
  }
  // A rat let go on the way keeps it going too.
  Vec2 at = catchRat(*c, 5);
  lift(at);
  ASSERT_TRUE(waitFor(*c, kWaitingP182));
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(loop));

  // The fifth rat's landing still has it; it ends as the rat has settled, with the praise.
  const uint64_t landed = intoBox(*c, 5);
  ASSERT_NE(landed, 0u);
  driver_.advance(2 * 60);
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(loop));
  EXPECT_EQ(stopsOf(loop), 0);
  driver_.advance(20);
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(loop));
  EXPECT_EQ(stopsOf(loop), 1);
  const auto praised = firstPlay("ViewEndSD_");
  ASSERT_TRUE(praised);
  const auto stops = recorder_.eventsOf("stop");
  for (const eng::TraceEvent& e : stops) {
    if (e.integer("id") == loop) {
      EXPECT_EQ(e.frame, *praised);
    }
  }
  EXPECT_EQ(c->Loop_Sound_Id_P182, eng::kInvalidAudioId);
}

}  // namespace
