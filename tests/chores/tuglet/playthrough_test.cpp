// The Tuglet chores, one row each, played by touches and 1/60 s frames from the set-up to the coin pop-up. Each
// row's gesture plays its chore to the completing touch, checking what the child sees on the way; the table then
// checks the end every chore shares: the praise, the coin pop-up 1.5 s after it, the panel leaving on "100%" where
// the chore shows it, nothing left running, and touches afterwards doing nothing.
#include <cmath>

#include "engine/audio/audio_engine.h"
#include "tests/chores/kit/quiet_at_popup.h"
#include "tests/chores/tuglet/tuglet_fixture.h"

namespace {

using eng::Vec2;

class TugletPlaythrough;

struct Playthrough {
  int chore;
  // From the set-up to the completing touch; returns the frame that touch was handled in (0: never).
  uint64_t (*play)(TugletPlaythrough&, chores_Tuglet&);
  std::vector<const eng::Node*> (*tools)(const chores_Tuglet&);
  bool panel;
  const char* label_at_end;  // the label as the completing touch leaves it
  double praise_after;       // from the completing touch to the praise
  Vec2 touch_after;          // where a touch after completion would have worked
};

void PrintTo(const Playthrough& p, std::ostream* out) { *out << "chore " << p.chore; }

class TugletPlaythrough : public TugletTest, public testing::WithParamInterface<Playthrough> {
 public:
  using TugletTest::drag;
  using TugletTest::firstPlay;
  using TugletTest::frames;
  using TugletTest::lift;
  using TugletTest::move;
  using TugletTest::playFrames;
  using TugletTest::press;
  using TugletTest::tap;
  using TugletTest::timesPlayed;
  using TugletTest::waitForStage;
  uint64_t now() const { return frame(); }
};

// The mop slides in, is rubbed over the water 254 times and leaves.
uint64_t Play_Mop(TugletPlaythrough& t, chores_Tuglet& c) {
  t.frames();
  EXPECT_TRUE(t.firstPlay("MacroTool_Come.mp3"));
  EXPECT_TRUE(near(c.Mop_T11->position(), {1591, 217}, 20));
  EXPECT_TRUE(t.waitForStage(c, 1, 1.2));
  EXPECT_TRUE(near(c.Mop_T11->position(), {591, 217}));
  EXPECT_EQ(c.Progress_Back->scale(), 1);
  EXPECT_EQ(c.Percent_Label->string(), "0%");
  t.frames(30);
  EXPECT_EQ(c.Hint_Hand->opacity(), 255);
  EXPECT_GT(c.Hint_Hand->position().y, 198);

  t.press({591, 217});
  EXPECT_EQ(c.Stage_T11, 2);
  EXPECT_EQ(t.timesPlayed("tools_picked.mp3"), 1);
  EXPECT_EQ(c.Hint_Hand->opacity(), 0);
  // Off the water nothing fades and nothing plays.
  t.move({150, 900});
  EXPECT_EQ(c.Dust_T11->opacity(), 255);
  EXPECT_FALSE(t.firstPlay("mop.mp3"));
  for (int k = 1; k <= 253; ++k) t.move({398.0f + static_cast<float>(k % 2), 653});
  EXPECT_EQ(c.Dust_T11->opacity(), 2);
  EXPECT_EQ(c.Percent_Label->string(), "99%");
  t.move({398, 653});
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T11, 3);
  EXPECT_EQ(c.Dust_T11->opacity(), 1);
  EXPECT_NEAR(c.Progress_Bar->percentage(), 99.59, 0.01);
  EXPECT_TRUE(t.firstPlay("appreciation_sound_"));
  // The rub sound comes back at most once per 0.79 s of rubbing.
  const std::vector<uint64_t> rubs = t.playFrames("mop.mp3");
  EXPECT_GE(rubs.size(), 5u);
  for (std::size_t i = 1; i < rubs.size(); ++i) EXPECT_GE(rubs[i] - rubs[i - 1], 47u);
  return done;
}

// The plate is dragged under the tap, the tap is tapped on, the plate washes for 3.6 s, the tap is tapped off.
uint64_t Play_Plate(TugletPlaythrough& t, chores_Tuglet& c) {
  EXPECT_TRUE(t.waitForStage(c, 1, 0.1));
  EXPECT_EQ(c.Progress_Back->scale(), 0);
  t.press({181, 289});
  EXPECT_EQ(c.Stage_T12, 2);
  t.drag({181, 289}, {394, 560});
  EXPECT_EQ(c.Stage_T12, 3);
  EXPECT_TRUE(near(c.Plate_T12->position(), {397, 516}));
  // Let go once it snapped: nothing goes home.
  t.lift({394, 560});
  EXPECT_EQ(t.timesPlayed("ToolsBack.mp3"), 0);
  const uint64_t snapped = t.now();
  EXPECT_TRUE(t.waitForStage(c, 4, 1));
  EXPECT_NEAR(static_cast<double>(t.now() - snapped), 30, 2);

  t.tap({394, 631});
  EXPECT_EQ(c.Stage_T12, 5);
  EXPECT_TRUE(c.Tap_Water_Particle->isVisible());
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(c.Shower_Sound_Id));
  // Taps while it washes do nothing.
  t.tap({394, 631});
  EXPECT_EQ(c.Stage_T12, 5);
  EXPECT_TRUE(t.waitForStage(c, 6, 4));
  EXPECT_EQ(c.Plate_Dust_T12->opacity(), 0);
  t.press({394, 631});
  const uint64_t done = t.now();
  EXPECT_EQ(c.Stage_T12, 7);
  EXPECT_FALSE(c.Tap_Water_Particle->isVisible());
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(c.Shower_Sound_Id));
  t.lift({394, 631});
  return done;
}

const Playthrough kPlaythroughs[] = {
    {.chore = 11,
     .play = Play_Mop,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Mop_T11}; },
     .panel = true,
     .label_at_end = "99%",
     .praise_after = 1.5,
     .touch_after = {591, 217}},
    {.chore = 12,
     .play = Play_Plate,
     .tools = [](const chores_Tuglet& c) { return std::vector<const eng::Node*>{c.Plate_T12, c.Tap_T12}; },
     .panel = false,
     .label_at_end = "0%",
     .praise_after = 0.5,
     .touch_after = {394, 631}},
};

TEST_P(TugletPlaythrough, PlaysFromItsSetUpToTheCoinPopup) {
  const Playthrough& row = GetParam();
  chores_Tuglet* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  chores_Tuglet& c = *scene;

  const uint64_t done = row.play(*this, c);
  if (HasFatalFailure()) return;
  ASSERT_NE(done, 0u);
  EXPECT_EQ(c.Percent_Label->string(), row.label_at_end);

  const auto praiseFrame = done + static_cast<uint64_t>(std::llround(row.praise_after * 60));
  ASSERT_GT(praiseFrame, frame() + 3);
  frames(static_cast<int>(praiseFrame - frame()) - 3);
  EXPECT_FALSE(firstPlay("ViewEndSD_"));
  frames(6);
  const auto praised = firstPlay("ViewEndSD_");
  ASSERT_TRUE(praised);
  EXPECT_NEAR(static_cast<double>(*praised), static_cast<double>(praiseFrame), 2);
  EXPECT_EQ(timesPlayed("cheer.mp3"), 1);
  EXPECT_EQ(c.Percent_Label->string(), row.panel ? "100%" : "0%");
  EXPECT_EQ(c.Progress_Back->scale(), row.panel ? 1 : 0);

  frames(90 + 6);
  const auto popup = firstPlay("pop_up_open.mp3");
  ASSERT_TRUE(popup);
  EXPECT_NEAR(static_cast<double>(*popup - *praised), 90, 2);
  if (row.panel) {
    EXPECT_TRUE(near(c.Progress_Back->position(), {364, 1200}));
  }
  expectQuietAtCoinPopup(row.tools(c), "chore " + std::to_string(row.chore));

  const int stage = c.Stage();
  const int picked = timesPlayed("tools_picked.mp3"), backs = timesPlayed("ToolsBack.mp3");
  press(row.touch_after);
  move(row.touch_after + Vec2{5, 5});
  lift(row.touch_after);
  frames(120);
  EXPECT_EQ(c.Stage(), stage);
  EXPECT_EQ(timesPlayed("tools_picked.mp3"), picked);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), backs);
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
  EXPECT_EQ(timesPlayed("ViewEndSD_"), 1);
}

INSTANTIATE_TEST_SUITE_P(TugletChores, TugletPlaythrough, testing::ValuesIn(kPlaythroughs),
                         [](const testing::TestParamInfo<Playthrough>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

}  // namespace
