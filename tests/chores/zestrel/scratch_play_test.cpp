// The scratch tools (paint eraser 50, cat trimmer 52, diamond cutter 54): the gesture of the playthrough table,
// with an early release half way, and the family's own cases.
#include <span>

#include "chores/kit/layout.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/label.h"
#include "tests/chores/kit/stencil_cover.h"
#include "tests/chores/zestrel/playthrough.h"

using eng::AudioState;
using eng::Vec2;

namespace {

struct Scratch_Case {
  int chore;
  eng::Sprite* (*tool)(const Zestrel&);
  std::span<eng::Sprite* const> (*markers)(const Zestrel&);
  int (*done)(const Zestrel&);
  Vec2 probe_offset;
  const char* sound;
  bool on_contact;  // the work sound waits paused for the first touch of the cover
  int bar;
  Vec2 home;
  eng::Sprite* (*cover)(const Zestrel&);
  eng::DrawNode* (*stencil)(const Zestrel&);
  Vec2 dot_offset;
};
void PrintTo(const Scratch_Case& c, std::ostream* out) { *out << "chore " << c.chore; }

const Scratch_Case kCases[] = {
    {48, [](const Zestrel& z) { return z.Scraper_P48; },
     [](const Zestrel& z) { return kit::oneBased(z.Checkpoint_Markers_P48); },
     [](const Zestrel& z) { return z.Done_Count_P48; }, {-45, -40}, nullptr, false, 2,
     {588.399048f, 82.028427f}, [](const Zestrel& z) { return z.Stone_P48; },
     [](const Zestrel& z) { return z.Scratch_Stencil_P48; }, {-45, -60}},
    {50, [](const Zestrel& z) { return z.Eraser_P50; },
     [](const Zestrel& z) { return kit::oneBased(z.Checkpoint_Markers_P50); },
     [](const Zestrel& z) { return z.Done_Count_P50; }, {-45, 40}, "towel.mp3", true, 3,
     {608.399048f, 82.028427f}, [](const Zestrel& z) { return z.Paint_Mark_P50; },
     [](const Zestrel& z) { return z.Scratch_Stencil_P50; }, {-45, 40}},
    {52, [](const Zestrel& z) { return z.Trimmer_P52; },
     [](const Zestrel& z) { return kit::oneBased(z.Checkpoint_Markers_P52); },
     [](const Zestrel& z) { return z.Done_Count_P52; }, {-45, 30}, "Trimmer_saloon.mp3", false, 4,
     {608.399048f, 82.028427f}, [](const Zestrel& z) { return z.Cat_Hair_P52; },
     [](const Zestrel& z) { return z.Scratch_Stencil_P52; }, {-45, 30}},
    {54, [](const Zestrel& z) { return z.Cutter_P54; },
     [](const Zestrel& z) { return kit::oneBased(z.Checkpoint_Markers_P54); },
     [](const Zestrel& z) { return z.Done_Count_P54; }, {-60, -40}, "Trimmer_saloon.mp3", false, 5,
     {645.59906f, 150.535416f}, [](const Zestrel& z) { return z.Stone_P54; },
     [](const Zestrel& z) { return z.Scratch_Stencil_P54; }, {-45, -30}},
};

bool live(AudioState s) { return s == AudioState::kPlaying || s == AudioState::kPaused; }

// Moves the finger so the probe stands on each marker still fresh, in order, until `until` markers have
// counted or the process completes; returns the label before the last move.
std::string scratchMarkers(ZestrelPlaythrough& t, Zestrel& z, const Scratch_Case& c, int until) {
  std::string before = z.Percent_Label->string();
  for (eng::Sprite* marker : c.markers(z)) {
    if (c.done(z) >= until || z.stageOf(c.chore - 45) != 1) break;
    if (marker->opacity() != 255) continue;
    before = z.Percent_Label->string();
    t.move(marker->position() - c.probe_offset);
  }
  return before;
}

}  // namespace

void Play_Scratch(ZestrelPlaythrough& t, Zestrel& z, Zestrel_Played& played) {
  const Scratch_Case& c = rowFor(kCases, whichChores);
  const int k = c.chore - 45;
  eng::Sprite* tool = c.tool(z);
  played.tools = {tool, z.Progress_Back, z.Progress_Bar[c.bar], z.Hammer_P48};

  // The arrival: the tool and the panel slide in; the hint and the waiting stage come at 1 s, touches at 1.3 s.
  t.at(0.95);
  EXPECT_EQ(z.stageOf(k), Zestrel::kInactive);
  t.at(1.05);
  EXPECT_EQ(z.stageOf(k), 0);
  EXPECT_TRUE(near(tool->position(), c.home));
  EXPECT_TRUE(near(z.Progress_Back->position(), {369, 970}));
  EXPECT_GT(t.overlay().Hint_Hand->numberOfRunningActions(), 0);
  t.press(tool->position());
  t.lift(tool->position());
  EXPECT_EQ(z.stageOf(k), 0) << "touches wait for 1.3 s";
  t.at(1.35);
  ASSERT_EQ(z.Busy_Flag, 0);

  // Pick-up: the work sound starts, paused where it waits for the cover.
  t.press(tool->position());
  ASSERT_EQ(z.stageOf(k), 1);
  EXPECT_EQ(z.Busy_Flag, 1);
  EXPECT_EQ(t.timesPlayed("button_touch.mp3"), 1);
  // The statue's hammer ticks instead of a loop.
  const int first = c.sound ? t.lastIdOf(c.sound) : eng::kInvalidAudioId;
  if (c.sound) {
    EXPECT_EQ(t.soundState(first), c.on_contact ? AudioState::kPaused : AudioState::kPlaying);
  }

  t.frames(30);  // held still: the hammer swings and ticks

  // Half the work, then an early release: the tool flies home, the sound stops, the hint comes back.
  scratchMarkers(t, z, c, 12);
  if (c.sound) {
    EXPECT_EQ(t.soundState(first), AudioState::kPlaying);
  }
  const int half = c.done(z);
  EXPECT_GE(half, 12);
  EXPECT_EQ(z.Percent_Label->string(), std::to_string(half * 4) + "%");
  EXPECT_FLOAT_EQ(z.Progress_Bar[c.bar]->percentage(), static_cast<float>(half * 4));
  t.lift(tool->position());
  EXPECT_EQ(z.stageOf(k), 0);
  if (c.sound) {
    EXPECT_EQ(t.soundState(first), AudioState::kEnded);
  }
  EXPECT_EQ(t.timesPlayed("general_tools_back_to_place.mp3"), 1);
  const int ticks = t.timesPlayed("HS_Hammer.mp3");
  if (!c.sound) {
    EXPECT_GT(ticks, 0) << "the hammer ticks while the scraper is held";
    EXPECT_EQ(z.Hammer_P48->rotation(), 0) << "upright at once on the way home";
  }
  t.frames(31);
  EXPECT_TRUE(near(tool->position(), c.home));
  EXPECT_GT(t.overlay().Hint_Hand->numberOfRunningActions(), 0);
  EXPECT_EQ(z.Busy_Flag, 1);
  t.frames(6);
  EXPECT_EQ(z.Busy_Flag, 0);
  EXPECT_EQ(t.timesPlayed("HS_Hammer.mp3"), ticks) << "the ticker ends with the release";

  // The second grab goes on from where the first stopped, with a new loop.
  t.press(tool->position());
  ASSERT_EQ(z.stageOf(k), 1);
  EXPECT_EQ(c.done(z), half);
  const int second = c.sound ? t.lastIdOf(c.sound) : eng::kInvalidAudioId;
  if (c.sound) {
    EXPECT_NE(second, first);
  }
  played.label_before = scratchMarkers(t, z, c, 25);
  ASSERT_EQ(z.stageOf(k), 2);
  played.completed = t.frame() - 1;
  played.label_done = z.Percent_Label->string();
  EXPECT_FLOAT_EQ(z.Progress_Bar[c.bar]->percentage(), 100);
  EXPECT_FALSE(c.cover(z)->isVisible()) << "the rest of the cover goes at once";
  if (c.sound) {
    EXPECT_FALSE(live(t.soundState(second)));
  }
  const int at_end = t.timesPlayed("HS_Hammer.mp3");
  t.frames(30);
  EXPECT_EQ(t.timesPlayed("HS_Hammer.mp3"), at_end);
  for (eng::Sprite* marker : c.markers(z)) EXPECT_EQ(marker->opacity(), 254);
}

void After_Scratch(ZestrelPlaythrough& t, Zestrel&) {
  const Scratch_Case& c = rowFor(kCases, whichChores);
  // The tool has left the screen: a touch where it rested, and a stroke from there, take nothing.
  const Vec2 at = c.home;
  t.press(at);
  t.move(at + Vec2{-100, 100});
  t.lift(at + Vec2{-100, 100});
}

namespace {

class ScratchTest : public ZestrelTest, public testing::WithParamInterface<Scratch_Case> {};

// Off the cover the eraser is silent; the first touch of the paint starts the rub, and leaving it does not stop it.
TEST_F(ZestrelTest, TheEraserIsHeardFromItsFirstTouchOfThePaint) {
  Zestrel* z = open(50);
  ASSERT_NE(z, nullptr);
  at(1.4);
  press(z->Eraser_P50->position());
  const int rub = lastIdOf("towel.mp3");
  move({700, 950});
  EXPECT_EQ(soundState(rub), eng::AudioState::kPaused);
  move(z->Paint_Mark_P50->position() - Vec2{-45, 40});
  EXPECT_EQ(soundState(rub), eng::AudioState::kPlaying);
  move({700, 950});
  EXPECT_EQ(soundState(rub), eng::AudioState::kPlaying);
}

// The scene pauses a single sound; the coin panel's pause-all and resume-all must not wake it.
TEST_F(ZestrelTest, APausedWorkSoundStaysPausedThroughThePanelsResumeAll) {
  Zestrel* z = open(50);
  ASSERT_NE(z, nullptr);
  at(1.4);
  press(z->Eraser_P50->position());
  const int rub = lastIdOf("towel.mp3");
  ASSERT_EQ(soundState(rub), eng::AudioState::kPaused);
  eng::AudioEngine::instance().pauseAll();
  eng::AudioEngine::instance().resumeAll();
  EXPECT_EQ(soundState(rub), eng::AudioState::kPaused);
}

// A cut follows the tip: square points only while the probe is on the cover, one per unit of the move's length.
TEST_P(ScratchTest, DotsFollowTheTipOnlyOverTheCover) {
  const Scratch_Case& c = GetParam();
  Zestrel* z = open(c.chore);
  ASSERT_NE(z, nullptr);
  at(1.4);
  press(c.tool(*z)->position());
  move({740, 1000});
  EXPECT_TRUE(near(z->Tool_Probe->position(), Vec2{740, 1000} + c.probe_offset));
  EXPECT_TRUE(c.stencil(*z)->rasterBounds().size.width <= 0) << "no dot off the cover";
  const Vec2 on = c.cover(*z)->position() - c.probe_offset;
  move(on);
  const eng::Rect cut = c.stencil(*z)->rasterBounds();
  EXPECT_TRUE(cut.containsPoint(c.stencil(*z)->convertToNodeSpace(z->convertToWorldSpace(on + c.dot_offset))));
  move(on);
  const eng::Rect same = c.stencil(*z)->rasterBounds();
  EXPECT_EQ(same.size.width, cut.size.width) << "a move of no length adds no dot";
  EXPECT_EQ(same.size.height, cut.size.height);
  // Each mark is the draw node's point, a square of side 40 centred on its place: its corner is cut too.
  c.stencil(*z)->clear();
  move(on + Vec2{1, 0});
  const eng::ClippingNode* clip = stencil_test::clipOf(*z, c.stencil(*z));
  ASSERT_NE(clip, nullptr);
  const Vec2 mark = z->convertToWorldSpace(on + Vec2{1, 0} + c.dot_offset);
  EXPECT_TRUE(stencil_test::covers(*clip, mark + Vec2{18, 18}));
  EXPECT_FALSE(stencil_test::covers(*clip, mark + Vec2{0, 22}));
  lift(on);
  EXPECT_EQ(z->stageOf(c.chore - 45), 0);
  if (c.sound) {
    EXPECT_FALSE(live(soundState(lastIdOf(c.sound))));
  }
}

INSTANTIATE_TEST_SUITE_P(ScratchTools, ScratchTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Scratch_Case>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

}  // namespace
