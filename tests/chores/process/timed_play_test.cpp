// The timing-bar chores and the belts played through by touch: the roll dragged over the three belts in turn, and
// a finger held anywhere while the arrow runs, lifted as the arrow leaves the band (toast) or once it is in it
// (balloon), until the praise and the coin pop-up; then touches that change nothing. Besides: a hold that ends
// before the band, the toaster's smoke, one pump per hold and an early release of the roll.
#include <optional>
#include <string>

#include "chores/process/process_stages.h"
#include "engine/scene/label.h"
#include "game/globals.h"
#include "tests/chores/process/playthrough.h"

namespace {

using C = Chores_Process;
using eng::Sprite;
using eng::Vec2;
using namespace process_stage;

constexpr Vec2 kRollHome{635, 105};
constexpr Vec2 kRollOffset{0, 100};
constexpr Vec2 kProbeOffset{79, 98};
constexpr float kBandFrom = 412, kBandTo = 493;
constexpr float kArrowStartX = 170;
// Where a child presses for the timing bars, one point per hold: anywhere on the screen counts.
constexpr Vec2 kPressPoints[] = {{384, 512}, {20, 20}, {740, 1000}, {100, 700}, {600, 300}};

bool inBand(float x) { return x > kBandFrom && x < kBandTo; }

struct Timed_Case {
  int chore;
  int waiting, held, done;
  float lift_at;  // timing bars: the finger is lifted once the arrow is at this x or beyond
  int holds;      // pick-ups or presses the chore takes
  float bar_done;
  const char* sound;    // the chore's own sound, and how often it has played by the praise
  int sound_times;
};

const Timed_Case kCases[] = {
    // The panel never comes: the belts are the progress. The roll comes in, goes home after each belt, and leaves.
    {108, kWaitingP108, kHeldP108, kDoneP108, 0, 3, 0, "ToolCome.mp3", 5},
    // 40 band frames a pass: three holds.
    {173, kWaitingP173, kHeldP173, kDoneP173, kBandTo, 3, 100, "oven_ok.mp3", 1},
    {178, kWaitingP178, kHeldP178, kDoneP178, kBandFrom + 1, 4, 99.9f, "DT_Air_Blow.mp3", 4},
};

// The finger point that lays the roll's end on the belts, left of the line.
Vec2 onBelts(C& c) { return c.Tool_Probe->position() - kProbeOffset; }
Sprite* arrowOf(C& c, int chore) { return chore == 173 ? c.Timing_Arrow_P173 : c.Timing_Arrow_P178; }

// The roll over each belt, one move a frame, picked up again after it has gone home.
void playBelts(PlaythroughTest& t, C& c, Played& run, int& holds) {
  for (int k = 1; k <= 3; ++k) {
    ASSERT_TRUE(t.waitFor(c, kWaitingP108)) << "belt " << k;
    EXPECT_TRUE(near(c.Tool_P108->position(), kRollHome));
    t.press(c.Tool_P108->position());
    ASSERT_EQ(c.Stage, kHeldP108) << "belt " << k;
    ++holds;
    EXPECT_EQ(c.Done_Count, k);
    int moves = 0;
    while (c.Stage == kHeldP108 && moves < 200) {
      EXPECT_FLOAT_EQ(c.Belts_P108[k]->percentage(), static_cast<float>(moves));
      run.label_before = c.Percent_Label->text();
      t.move(onBelts(c) + Vec2(static_cast<float>(moves % 2), 0));
      ++moves;
    }
    // The 95th move jumps the belt to full.
    EXPECT_EQ(moves, 95) << "belt " << k;
    ASSERT_EQ(c.Stage, kDoneP108);
    EXPECT_FLOAT_EQ(c.Belts_P108[k]->percentage(), 100);
    for (int j = k + 1; j <= 3; ++j) EXPECT_FLOAT_EQ(c.Belts_P108[j]->percentage(), 0);
    if (k == 3) run.completed = t.frame();
    t.lift(onBelts(c));  // the roll is already on its way home
    EXPECT_EQ(c.Stage, kDoneP108);
  }
}

// A finger held while the arrow runs, lifted at the row's point, pressed again once the returning arrow is back
// below 300; the arrow is read from the scene every frame.
void playTimingBar(PlaythroughTest& t, C& c, const Timed_Case& row, Played& run, int& holds) {
  Sprite* arrow = arrowOf(c, row.chore);
  bool held = false;
  int bandFrames = 0;
  for (int frame = 0; frame < 60 * 60 && !run.completed; ++frame) {
    if (!held && arrow->position().x < 300) {
      ASSERT_LT(holds, 5);
      t.press(kPressPoints[holds++]);
      ASSERT_EQ(c.Stage, row.held);
      held = true;
      continue;
    }
    run.label_before = c.Percent_Label->text();
    const float was = c.Progress_Bar->percentage();
    t.frames();
    const float x = arrow->position().x;
    if (held && inBand(x)) ++bandFrames;
    // The toast's bar counts band frames; the balloon's gains a quarter once the hold reaches the band.
    const float expected = !held             ? was
                           : row.chore == 173 ? static_cast<float>(bandFrames)
                                              : 25.0f * static_cast<float>(holds - (x > kBandFrom ? 0 : 1));
    if (c.Stage != row.done) {
      EXPECT_FLOAT_EQ(c.Progress_Bar->percentage(), expected) << "x " << x;
    }
    if (c.Stage == row.done) run.completed = t.frame();
    else if (held && x >= row.lift_at) {
      t.lift(kPressPoints[holds - 1]);
      EXPECT_EQ(c.Stage, row.waiting);
      EXPECT_EQ(c.Busy_Flag, 0);
      held = false;
    }
  }
  ASSERT_NE(run.completed, 0u);
  if (row.chore == 173) {
    EXPECT_EQ(bandFrames, 100);
    // Only the first press lowered the breads.
    EXPECT_EQ(t.timesPlayed("ToolsBack.mp3"), 1);
    EXPECT_EQ(c.Breads_P173[1]->opacity(), 254);
    // 84 band frames toast them fully; the bar counted on to 100.
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(c.Toasts_P173[k]->opacity(), 252);
  } else {
    EXPECT_EQ(c.Pump_Count_P178, 4);
    EXPECT_EQ(c.Balloon_P178->picture(), "Balloon_5_P178_QJ.png");
  }
}

class TimedPlayTest : public PlaythroughTest {
 protected:
  void touch(int phase, Vec2 at) {
    if (phase == 0) press(at);
    if (phase == 1) move(at);
    if (phase == 2) lift(at);
  }
};

}  // namespace

void Play_Timed(PlaythroughTest& t, C& c, Played& run) {
  const Timed_Case& row = rowFor(kCases, whichChores);
  ASSERT_TRUE(t.waitFor(c, row.waiting));
  int holds = 0;
  if (row.chore == 108) playBelts(t, c, run, holds);
  else playTimingBar(t, c, row, run, holds);
  ASSERT_NE(run.completed, 0u);
  run.label_done = c.Percent_Label->text();
  EXPECT_EQ(holds, row.holds);
  EXPECT_TRUE(c.Chore_Complete);
  EXPECT_FLOAT_EQ(c.Progress_Bar->percentage(), row.bar_done);
  EXPECT_EQ(c.Busy_Flag, 1);
  if (row.chore == 108) {
    EXPECT_EQ(c.Progress_Back->opacity(), 255);
    EXPECT_TRUE(near(c.Progress_Back->position(), {370, 1488}));
    EXPECT_FLOAT_EQ(c.Tool_Probe->scale(), 1);
  } else {
    EXPECT_FALSE(arrowOf(c, row.chore)->isVisible());
    EXPECT_FALSE((row.chore == 173 ? c.Timing_Bar_P173 : c.Timing_Bar_P178)->isVisible());
    EXPECT_FALSE(c.isScheduled(row.chore == 173 ? "ArrowTap" : "ArrowTapForBalloon"));
  }
}

void After_Timed(PlaythroughTest& t, C& c) {
  const Timed_Case& row = rowFor(kCases, whichChores);
  EXPECT_EQ(t.timesPlayed(row.sound), row.sound_times);
  EXPECT_EQ(t.timesPlayed("cheer.mp3"), 1);
  EXPECT_EQ(c.Percent_Label->text(), "0%");
  if (row.chore == 108) {
    EXPECT_TRUE(near(c.Tool_P108->position(), kRollHome + Vec2(1000, 0)));
  }
  if (row.chore == 173) {
    EXPECT_TRUE(near(c.Breads_P173[1]->position(), {411, 521}));
    EXPECT_TRUE(near(c.Breads_P173[2]->position(), {357, 518}));
    EXPECT_EQ(t.timesPlayed("maker_oven_open.mp3"), 1);
  }

  // A press, a drag over the belts and a release.
  const Vec2 roll = c.Tool_P108->position();
  // The probe is parked off the screen now: the drag goes over the middle of the belts' screen instead.
  const Vec2 belts = onTheScreen(onBelts(c)) ? onBelts(c) : Vec2{384, 600};
  for (Vec2 at : {kRollHome, Vec2{384, 512}}) {
    t.press(at);
    for (int i = 0; i < 20; ++i) t.move(belts + Vec2(static_cast<float>(i % 2), 0));
    t.lift(at);
  }
  t.frames(3 * 60);
  EXPECT_EQ(t.timesPlayed(row.sound), row.sound_times);
  EXPECT_EQ(c.Percent_Label->text(), "0%");
  EXPECT_TRUE(near(c.Tool_P108->position(), roll));
  EXPECT_FALSE(c.isScheduled("ArrowTap") || c.isScheduled("ArrowTapForBalloon"));
}

namespace {

class TimingBarTest : public TimedPlayTest, public testing::WithParamInterface<int> {};

TEST_P(TimingBarTest, HoldEndingBeforeTheBandAddsNothingAndTheArrowReturnsAt150PerSecond) {
  const int chore = GetParam();
  const int waiting = chore == 173 ? kWaitingP173 : kWaitingP178;
  C* scene = open(chore);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  ASSERT_TRUE(waitFor(c, waiting));
  Sprite* arrow = arrowOf(c, chore);
  touch(0, {384, 512});
  EXPECT_FLOAT_EQ(arrow->position().x, kArrowStartX);  // the arrow starts on the next frame
  int frames = 0;
  while (arrow->position().x < 410 && frames < 200) {
    driver_.advance();
    ++frames;
  }
  EXPECT_EQ(frames, 120);  // 2 units a frame
  touch(2, {384, 512});
  EXPECT_EQ(c.Stage, waiting);
  EXPECT_EQ(c.Busy_Flag, 0);
  EXPECT_FLOAT_EQ(c.Progress_Bar->percentage(), 0);
  EXPECT_EQ(c.Percent_Label->text(), "0%");
  if (chore == 173) {
    EXPECT_EQ(c.Toasts_P173[1]->opacity(), 0);
    EXPECT_FLOAT_EQ(c.Arrow_Return_Time_P173, 1.6f);
  } else {
    EXPECT_EQ(c.Pump_Count_P178, 0);
    EXPECT_EQ(c.Done_Count, 0);
    EXPECT_EQ(c.Balloon_P178->picture(), "Balloon_1_P178_QJ.png");
    EXPECT_EQ(timesPlayed("DT_Air_Blow.mp3"), 0);
    EXPECT_FLOAT_EQ(c.Arrow_Return_Time_P178, 1.6f);
  }
  // (410 - 170) / 150 s: home after 96 frames.
  driver_.advance(93);
  EXPECT_GT(arrow->position().x, kArrowStartX + 1);
  driver_.advance(3);
  EXPECT_TRUE(near(arrow->position(), {kArrowStartX, 800}));
}

INSTANTIATE_TEST_SUITE_P(TimingBars, TimingBarTest, testing::Values(173, 178),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Chore" + std::to_string(info.param);
                         });

TEST_F(TimedPlayTest, ToasterSmokesPastTheBandUntilTheFingerIsLifted) {
  C* scene = open(173);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  ASSERT_TRUE(waitFor(c, kWaitingP173));
  touch(0, {384, 512});
  for (int frame = 0; frame < 240; ++frame) {
    driver_.advance();
    const float x = c.Timing_Arrow_P173->position().x;
    ASSERT_EQ(c.Toaster_Particle_P173->isVisible(), x > 498) << "x " << x;
  }
  // The arrow stopped at 600 and its frame function ended; the toaster smokes on while the finger is down.
  EXPECT_FLOAT_EQ(c.Timing_Arrow_P173->position().x, 600);
  EXPECT_FALSE(c.isScheduled("ArrowTap"));
  EXPECT_FLOAT_EQ(c.Progress_Bar->percentage(), 40);  // one pass through the band
  EXPECT_EQ(c.Toasts_P173[1]->opacity(), 120);
  EXPECT_EQ(c.Stage, kHeldP173);
  touch(2, {384, 512});
  EXPECT_FALSE(c.Toaster_Particle_P173->isVisible());
  EXPECT_FLOAT_EQ(c.Arrow_Return_Time_P173, (600 - 170) / 150.0f);
}

TEST_F(TimedPlayTest, BalloonPumpsOncePerHoldHoweverLongTheArrowStaysInTheBand) {
  C* scene = open(178);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  ASSERT_TRUE(waitFor(c, kWaitingP178));
  touch(0, {384, 512});
  EXPECT_EQ(c.Done_Count, 1);
  uint64_t pumped = 0;
  for (int frame = 0; frame < 240; ++frame) {
    driver_.advance();
    if (!pumped && c.Pump_Count_P178 == 1) {
      pumped = driver_.frame();
      EXPECT_TRUE(inBand(c.Timing_Arrow_P178->position().x));
      EXPECT_EQ(c.Tool_P178->picture(), "Air_pump_2_P178_QJ.png");
    }
  }
  ASSERT_NE(pumped, 0u);
  EXPECT_FLOAT_EQ(c.Timing_Arrow_P178->position().x, 600);
  EXPECT_EQ(c.Pump_Count_P178, 1);
  EXPECT_EQ(timesPlayed("DT_Air_Blow.mp3"), 1);
  EXPECT_EQ(c.Balloon_P178->picture(), "Balloon_2_P178_QJ.png");
  EXPECT_FLOAT_EQ(c.Progress_Bar->percentage(), 25);
  EXPECT_EQ(c.Percent_Label->text(), "25%");
  EXPECT_EQ(c.Tool_P178->picture(), "Air_pump_1_P178_QJ.png");  // the stroke is over
  touch(2, {384, 512});
  EXPECT_EQ(c.Done_Count, 0);
  EXPECT_EQ(c.Stage, kWaitingP178);
}

TEST_F(TimedPlayTest, EarlyReleaseSendsTheRollHomeAndTheBeltKeepsItsShare) {
  C* scene = open(108);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  ASSERT_TRUE(waitFor(c, kWaitingP108));
  touch(0, {5, 5});  // off the roll: ignored
  EXPECT_EQ(c.Stage, kWaitingP108);
  touch(0, kRollHome);
  ASSERT_EQ(c.Stage, kHeldP108);
  EXPECT_EQ(overlay().Hint_Hand->numberOfRunningActions(), 0);

  // Right of the line the probes overlap but the belt does not grow, and the bandage is silent.
  const Vec2 right = onBelts(c) + Vec2(300, 0);
  for (int i = 0; i < 10; ++i) touch(1, right + Vec2(static_cast<float>(i % 2), 0));
  EXPECT_TRUE(near(c.Tool_P108->position(), right + Vec2(1, 0) + kRollOffset));
  EXPECT_TRUE(c.Second_Tool_Probe->boundingBox().intersectsRect(c.Tool_Probe->boundingBox()));
  EXPECT_FLOAT_EQ(c.Belts_P108[1]->percentage(), 0);
  EXPECT_EQ(timesPlayed("bandage.mp3"), 0);

  for (int i = 0; i < 10; ++i) touch(1, onBelts(c) + Vec2(static_cast<float>(i % 2), 0));
  EXPECT_FLOAT_EQ(c.Belts_P108[1]->percentage(), 10);
  EXPECT_EQ(timesPlayed("bandage.mp3"), 1);  // 0.47 s throttle
  ASSERT_NE(c.Rub_Sound_Id, eng::kInvalidAudioId);

  touch(2, onBelts(c));
  EXPECT_EQ(c.Stage, kWaitingP108);
  EXPECT_EQ(c.Busy_Flag, 1);  // until the roll is home
  EXPECT_EQ(c.Rub_Sound_Id, eng::kInvalidAudioId);
  EXPECT_EQ(c.Sound_Throttle_Node->numberOfRunningActions(), 0);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  touch(0, c.Tool_P108->position());  // during the flight: ignored
  touch(2, c.Tool_P108->position());
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 1);
  ASSERT_TRUE(waitFor(c, kWaitingP108, 1));
  EXPECT_TRUE(near(c.Tool_P108->position(), kRollHome));
  EXPECT_GT(overlay().Hint_Hand->numberOfRunningActions(), 0);  // the hint again
  driver_.advanceSeconds(1.0);
  EXPECT_TRUE(near(overlay().Hint_Hand->position(), {390, 505}));
  EXPECT_FLOAT_EQ(c.Belts_P108[1]->percentage(), 10);

  touch(0, kRollHome);
  ASSERT_EQ(c.Stage, kHeldP108);
  touch(1, onBelts(c));
  EXPECT_FLOAT_EQ(c.Belts_P108[1]->percentage(), 11);
  EXPECT_EQ(c.Done_Count, 1);
}

}  // namespace
