// The lamp-bulb and juice-mixer chores played through by touch, each by its own gesture script: the taps on the
// bulb and the carry of the new bulb into the socket; the mixer dropped into the bowl and stirred until the counter
// runs out. Then the early release that sends the carried piece home and re-arms, taps beside the bulb or during
// its animations, the bulb's return time, and letting go of the mixer while stirring.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chores/process/process_stages.h"
#include "engine/scene/label.h"
#include "game/globals.h"
#include "tests/chores/process/playthrough.h"

namespace {

using C = Chores_Process;
using eng::Vec2;
using namespace process_stage;

enum class Gesture {
  Wait,   // until touches are accepted at `stage`
  Tap,    // a touch that begins and ends at `at`
  Press,  // a touch that begins at `at`
  Move,   // the finger moves to `at`
  Lift,   // the finger is lifted at `at`
  Stir,   // one move a frame around `at` until the stage leaves the held one
};

struct Step {
  Gesture gesture;
  Vec2 (*at)(C&);  // read from the scene when the step runs; null for Wait
  int stage;       // the stage the step leaves
};

Vec2 oldBulb(C& c) { return c.Old_Bulb_P174->position(); }
Vec2 newBulb(C& c) { return c.New_Bulb_P174->position(); }
// The finger that puts the carried bulb, 100 above it, onto the socket's probe.
Vec2 socket(C& c) { return c.Tool_Probe->position() - Vec2(0, 100); }
Vec2 thumb(C& c) { return c.Tool_Thumb_P175->position(); }
Vec2 mixer(C& c) { return c.Tool_Use_P175->position(); }
Vec2 bowl(C& c) { return c.Tool_Probe->position(); }
Vec2 away(C&) { return {700, 950}; }

struct Lamp_Case {
  int chore;
  std::vector<Step> script;  // its last step is the completing event
  std::size_t carry;         // the step that picks up the piece carried to its place
  int done;
  int stir_events;           // qualifying moves of the Stir step; 0: none
  std::vector<std::pair<const char*, int>> sounds;  // how often each was heard by the coin pop-up
  // The hint the release's re-arm starts: the hand glides from `hint_from` to `hint_to`.
  Vec2 hint_from, hint_to;
  Vec2 landed_hint;  // where the hint starts once the piece is in place: the tap on the bulb, the stirring hand
};

void PrintTo(const Lamp_Case& p, std::ostream* out) { *out << "chore " << p.chore; }

const Lamp_Case kCases[] = {
    {174,
     {{Gesture::Wait, nullptr, kStep1WaitingP174},
      {Gesture::Tap, oldBulb, kStep1RunningP174},
      {Gesture::Wait, nullptr, kStep2WaitingP174},
      {Gesture::Tap, oldBulb, kStep2RunningP174},
      {Gesture::Wait, nullptr, kStep3WaitingP174},
      {Gesture::Press, newBulb, kStep3RunningP174},
      {Gesture::Move, socket, kStep4WaitingP174},
      {Gesture::Lift, socket, kStep4WaitingP174},
      {Gesture::Wait, nullptr, kStep4WaitingP174},
      {Gesture::Tap, oldBulb, kStep4RunningP174},
      {Gesture::Wait, nullptr, kStep5WaitingP174},
      {Gesture::Tap, oldBulb, kStep5RunningP174}},
     5, kStep5RunningP174, 0,
     {{"button_touch.mp3", 5}, {"bulb.mp3", 4}, {"bubble_pop.mp3", 1}, {"jumping.mp3", 1}, {"ToolsBack.mp3", 1},
      {"ToolCome.mp3", 2}, {"tool_complete.mp3", 1}, {"cheer.mp3", 1}},
     {700, 200}, {369, 600}, {392, 596}},
    {175,
     {{Gesture::Wait, nullptr, kWaitingP175},
      {Gesture::Press, thumb, kHeldP175},
      {Gesture::Move, bowl, kMixerWaitingP175},
      {Gesture::Lift, bowl, kMixerWaitingP175},
      {Gesture::Wait, nullptr, kMixerWaitingP175},
      {Gesture::Press, mixer, kMixerHeldP175},
      {Gesture::Stir, mixer, kDoneP175}},
     1, kDoneP175, 480,
     {{"button_touch.mp3", 2}, {"bubble_pop.mp3", 1}, {"jumping.mp3", 1}, {"ToolsBack.mp3", 1},
      {"ToolCome.mp3", 2}, {"tool_complete.mp3", 1}, {"cheer.mp3", 1}},
     {720, 150}, {398, 330}, {250, 600}},
};

void touch(PlaythroughTest& t, Gesture g, Vec2 at) {
  if (g == Gesture::Tap) {
    t.press(at);
    t.lift(at);
  }
  if (g == Gesture::Press) t.press(at);
  if (g == Gesture::Move) t.move(at);
  if (g == Gesture::Lift) t.lift(at);
}

// Runs script steps [from, to); the frame of the last gesture and the label just before it are kept.
struct Script_Run {
  uint64_t last_frame = 0;
  std::string label_before;
  int stir_events = 0;
};
Script_Run play(PlaythroughTest& t, C& c, const std::vector<Step>& script, std::size_t from, std::size_t to) {
  Script_Run run;
  for (std::size_t i = from; i < to; ++i) {
    const Step& step = script[i];
    if (step.gesture == Gesture::Wait) {
      EXPECT_TRUE(t.waitFor(c, step.stage, 6)) << "step " << i;
      continue;
    }
    // A tool still sliding in is touched once it has come onto the screen.
    t.waitUntil([&] { return onTheScreen(step.at(c)); }, 2);
    const Vec2 at = step.at(c);
    if (step.gesture == Gesture::Stir) {
      const int held = c.Stage;
      for (int guard = 0; guard < 2000 && c.Stage == held; ++guard) {
        run.label_before = c.Percent_Label->text();
        run.last_frame = t.frame() + 1;
        touch(t, Gesture::Move, at + Vec2(static_cast<float>(guard % 2), 0));
        ++run.stir_events;
      }
    } else {
      run.label_before = c.Percent_Label->text();
      run.last_frame = t.frame() + 1;  // the frame the touch began or moved in
      touch(t, step.gesture, at);
    }
    EXPECT_EQ(c.Stage, step.stage) << "step " << i;
  }
  return run;
}

const Lamp_Case& lampCase(int chore) { return chore == 175 ? kCases[1] : kCases[0]; }

class LampMixerTest : public PlaythroughTest {
 protected:
  void touch(Gesture g, Vec2 at) { ::touch(*this, g, at); }
  void stir(Vec2 at, int moves) {
    for (int i = 0; i < moves; ++i) touch(Gesture::Move, at + Vec2(static_cast<float>(i % 2), 0));
  }
  Script_Run play(C& c, const std::vector<Step>& script, std::size_t from, std::size_t to) {
    return ::play(*this, c, script, from, to);
  }
};

}  // namespace

void Play_Lamp_Mixer(PlaythroughTest& t, C& c, Played& played) {
  const Lamp_Case& row = lampCase(whichChores);
  const Script_Run run = play(t, c, row.script, 0, row.script.size());
  ASSERT_EQ(c.Stage, row.done);
  played.completed = run.last_frame;
  played.label_before = run.label_before;
  played.label_done = c.Percent_Label->text();
  EXPECT_EQ(c.Busy_Flag, 1);
  EXPECT_TRUE(c.Chore_Complete);
  EXPECT_EQ(run.stir_events, row.stir_events);
  if (row.chore == 175) {
    EXPECT_NEAR(c.Progress_Bar->percentage(), 98.4f, 0.01f);
    EXPECT_EQ(c.Tool_Probe->opacity(), 255);
    EXPECT_FLOAT_EQ(c.Tool_Probe->scale(), 1);
    EXPECT_EQ(c.Done_Count, 0);
    EXPECT_EQ(c.Tool_Use_P175->picture(), "Mixer_1_use_FullP175_QJ.png");
    EXPECT_GT(c.Tool_Use_P175->localZOrder(), c.Bowl_Front_P175->localZOrder());
    EXPECT_EQ(c.Juice_P175->numberOfRunningActions(), 0);
    EXPECT_EQ(c.Rub_Sound_Id, eng::kInvalidAudioId);
  } else {
    EXPECT_EQ(c.Progress_Back->opacity(), 255);  // the panel never came
  }
}

void After_Lamp_Mixer(PlaythroughTest& t, C& c) {
  const Lamp_Case& row = lampCase(whichChores);
  for (const auto& [file, times] : row.sounds) EXPECT_EQ(t.timesPlayed(file), times) << file;
  EXPECT_EQ(c.Percent_Label->text(), "0%");
  if (row.chore == 174) {
    EXPECT_EQ(c.Old_Bulb_P174->picture(), "New_bulb_1_New_P174_QJ.png");
    EXPECT_TRUE(c.Old_Bulb_P174->isVisible());
    EXPECT_TRUE(near(c.Old_Bulb_P174->position(), {362, 656}));
    EXPECT_FALSE(c.New_Bulb_P174->isVisible());
  } else {
    EXPECT_FALSE(c.Tool_Use_P175->isVisible());
    EXPECT_TRUE(near(c.Tool_Use_P175->position(), {648, 175}));
    EXPECT_TRUE(near(c.Tool_Thumb_P175->position(), {1648, 175}));  // it has left to the right
    const auto stirs = t.playFrames("butterApply.mp3");
    EXPECT_GE(stirs.size(), 2u);
    for (std::size_t i = 1; i < stirs.size(); ++i) EXPECT_GE(stirs[i] - stirs[i - 1], 69u);
  }

  // Every gesture of the script again, on the screen's edge for a tool that has left it.
  const int probe = c.Tool_Probe->opacity();
  for (const Step& step : row.script) {
    if (step.gesture == Gesture::Wait) continue;
    const Vec2 at = nearestOnTheScreen(step.at(c));
    if (step.gesture == Gesture::Stir)
      for (int i = 0; i < 20; ++i) touch(t, Gesture::Move, nearestOnTheScreen(at + Vec2(static_cast<float>(i % 2), 0)));
    else
      touch(t, step.gesture, at);
  }
  touch(t, Gesture::Lift, away(c));
  t.frames(3 * 60);
  EXPECT_EQ(c.Tool_Probe->opacity(), probe);
  EXPECT_EQ(c.Percent_Label->text(), "0%");
}

namespace {

class LampMixerPlaythrough : public LampMixerTest, public testing::WithParamInterface<Lamp_Case> {};

TEST_P(LampMixerPlaythrough, EarlyReleaseSendsTheCarriedPieceHomeAndRearms) {
  const Lamp_Case& row = GetParam();
  C* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  play(c, row.script, 0, row.carry + 1);
  const int held = c.Stage, waiting = row.script[row.carry - 1].stage;
  eng::Node* piece = row.chore == 174 ? static_cast<eng::Node*>(c.New_Bulb_P174) : c.Tool_Use_P175;
  const Vec2 home = c.Tool_Home_Pos;
  const int backs = timesPlayed("ToolsBack.mp3");
  touch(Gesture::Move, away(c));
  EXPECT_EQ(c.Stage, held);  // not on the socket or the bowl
  touch(Gesture::Lift, away(c));
  EXPECT_EQ(c.Stage, waiting);
  EXPECT_EQ(c.Busy_Flag, 1);  // until the piece is home
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), backs + 1);
  touch(Gesture::Tap, home);  // a touch on the way home does nothing
  EXPECT_EQ(c.Stage, waiting);
  ASSERT_TRUE(waitFor(c, waiting, 1));
  EXPECT_TRUE(near(piece->position(), home));
  eng::Sprite* hint = overlay().Hint_Hand;
  EXPECT_TRUE(near(hint->position(), row.hint_from));
  driver_.advance(60);
  EXPECT_TRUE(near(hint->position(), row.hint_to));
  if (row.chore == 175) {
    EXPECT_FALSE(c.Tool_Use_P175->isVisible());
    EXPECT_TRUE(c.Tool_Thumb_P175->isVisible());
    EXPECT_EQ(c.Tool_Use_P175->localZOrder(), 0);
  }
  // Re-armed: the same carry now lands, and the next hint starts once the piece is in place.
  play(c, row.script, row.carry, row.carry + 4);
  EXPECT_EQ(c.Stage, row.script[row.carry + 3].stage);
  EXPECT_TRUE(near(hint->position(), row.landed_hint));
  EXPECT_EQ(hint->opacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(LampMixerChores, LampMixerPlaythrough, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Lamp_Case>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

TEST_F(LampMixerTest, TapsBesideTheBulbOrDuringItsAnimationsDoNothing) {
  C* scene = open(174);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  ASSERT_TRUE(waitFor(c, kStep1WaitingP174));
  touch(Gesture::Tap, oldBulb(c) + Vec2(0, 60));  // just above the bulb's box
  EXPECT_EQ(c.Stage, kStep1WaitingP174);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 0);

  touch(Gesture::Tap, oldBulb(c));
  ASSERT_EQ(c.Stage, kStep1RunningP174);
  driver_.advance(25);  // mid-flicker
  EXPECT_EQ(c.Old_Bulb_P174->picture(), "Bulb-dust_1_New_P174_QJ.png");
  touch(Gesture::Tap, oldBulb(c));
  EXPECT_EQ(c.Stage, kStep1RunningP174);
  EXPECT_EQ(timesPlayed("bulb.mp3"), 1);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 1);
  ASSERT_TRUE(waitFor(c, kStep2WaitingP174, 1));
  EXPECT_TRUE(near(overlay().Hint_Hand->position(), {392, 596}));

  // The second tap: the carried bulb is back with its new picture 3.5 s later, and only then can be picked up.
  touch(Gesture::Tap, oldBulb(c));
  const uint64_t tapped = driver_.frame() - 1;
  driver_.advance(static_cast<int>(tapped + 3 * 60 + 24 - driver_.frame()));
  touch(Gesture::Tap, newBulb(c));
  touch(Gesture::Tap, {624, 246});
  EXPECT_EQ(c.Stage, kStep2RunningP174);
  EXPECT_FALSE(c.Old_Bulb_P174->isVisible());
  ASSERT_TRUE(waitFor(c, kStep3WaitingP174, 0.5));
  EXPECT_NEAR(static_cast<double>(driver_.frame() - tapped), 3.5 * 60, 2);
  EXPECT_TRUE(near(c.New_Bulb_P174->position(), {624, 246}));
  EXPECT_EQ(c.New_Bulb_P174->picture(), "New_bulb_1_New_P174_QJ.png");
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 2);
}

TEST_F(LampMixerTest, LettingGoWhileStirringKeepsTheCountAndStopsTheSwirl) {
  C* scene = open(175);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  const Lamp_Case& row = kCases[1];
  play(c, row.script, 0, row.script.size() - 1);
  ASSERT_EQ(c.Stage, kMixerHeldP175);
  EXPECT_EQ(c.Progress_Back->opacity(), 254);  // the grip brought the panel

  stir(mixer(c), 10);
  EXPECT_EQ(c.Done_Count, 10);
  EXPECT_EQ(c.Tool_Probe->opacity(), 250);
  EXPECT_EQ(c.Mixer_On_P175, 1);
  EXPECT_GT(c.Tool_Use_P175->numberOfRunningActions(), 0);
  EXPECT_GT(c.Juice_P175->numberOfRunningActions(), 0);
  EXPECT_EQ(c.Percent_Label->text(), "2%");

  touch(Gesture::Lift, mixer(c));
  EXPECT_EQ(c.Stage, kMixerWaitingP175);
  EXPECT_EQ(c.Busy_Flag, 0);
  EXPECT_EQ(c.Mixer_On_P175, 0);
  EXPECT_EQ(c.Tool_Use_P175->numberOfRunningActions(), 0);
  EXPECT_EQ(c.Juice_P175->numberOfRunningActions(), 0);
  EXPECT_EQ(c.Tool_Use_P175->picture(), "Mixer_1_use_P175_QJ.png");
  EXPECT_EQ(c.Rub_Sound_Id, eng::kInvalidAudioId);
  EXPECT_EQ(c.Sound_Throttle_Node->numberOfRunningActions(), 0);
  EXPECT_EQ(c.Tool_Probe->opacity(), 250);
  EXPECT_NEAR(c.Progress_Bar->percentage(), 2.05f, 1e-4f);

  // The next hold resumes the count and starts the swirl again.
  const int grips = timesPlayed("button_touch.mp3");
  touch(Gesture::Press, mixer(c));
  ASSERT_EQ(c.Stage, kMixerHeldP175);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), grips + 1);
  stir(mixer(c), 1);
  EXPECT_EQ(c.Done_Count, 11);
  EXPECT_EQ(c.Tool_Probe->opacity(), 250);
  EXPECT_EQ(c.Mixer_On_P175, 1);
  EXPECT_GT(c.Juice_P175->numberOfRunningActions(), 0);

  // Dragged anywhere, the mixer stays inside the bowl.
  const std::pair<Vec2, Vec2> kDrags[] = {
      {{700, 950}, {509, 527}}, {{0, 0}, {256, 416}}, {{515, 430}, {509, 430}}, {{300, 100}, {300, 416}}};
  for (const auto& [finger, kept] : kDrags) {
    touch(Gesture::Move, finger);
    EXPECT_TRUE(near(c.Tool_Use_P175->position(), kept)) << finger.x << ", " << finger.y;
  }
  EXPECT_EQ(c.Done_Count, 15);  // at the bowl's edge the mixer still stirs
}

}  // namespace
