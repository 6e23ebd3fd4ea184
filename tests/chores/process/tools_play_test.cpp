// The wrench and kettle chores played through by touch: the tool carried from its resting point to every free
// target in turn, the work on each, the exit after the last, the praise and the coin pop-up, then touches that
// change nothing; and a release away from every target that only sends the tool home.
#include <optional>
#include <string>

#include "chores/process/process_stages.h"
#include "engine/scene/label.h"
#include "tests/chores/process/process_fixture.h"

namespace {

using C = Chores_Process;
using eng::Sprite;
using eng::Vec2;
using namespace process_stage;

struct Tool_Case {
  int chore;
  int waiting, held, locked;
  int targets;
  Sprite* (*tool)(C&);
  Sprite* (*target)(C&, int k);
  Vec2 probe_offset;     // the probe's place relative to the finger
  double praise_after;   // from the completing move to the praise
  const char* work_sound;
  bool apart;  // no two targets under the probe at once (the wrench's nuts lie close together)
};

void PrintTo(const Tool_Case& c, std::ostream* out) { *out << "chore " << c.chore; }

const Tool_Case kCases[] = {
    {7, kWaitingP7, kHeldP7, kDoneP7, 5, [](C& c) { return c.Tool_P7; }, [](C& c, int k) { return c.Nut_Bolts_2_P7[k]; },
     {-147, 170}, 4.5, "wrench_Quasp.mp3", false},
    {8, kWaitingP8, kHeldP8, kDoneP8, 3, [](C& c) { return c.Tool_P8; }, [](C& c, int k) { return c.Cups_P8[k]; },
     {0, 0}, 5.5, "pouring_tea.mp3", true},
};

class ToolsPlayTest : public ProcessTest, public testing::WithParamInterface<Tool_Case> {
 protected:
  bool waitFor(C& c, int waiting, double seconds = 6) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (c.Busy_Flag == 0 && c.Stage == waiting) return true;
      driver_.advance();
    }
    return c.Busy_Flag == 0 && c.Stage == waiting;
  }
  std::optional<uint64_t> firstPlay(const std::string& prefix) const {
    for (const eng::TraceEvent& e : recorder_.eventsOf("play"))
      if (e.str("file").rfind(prefix, 0) == 0) return e.frame;
    return std::nullopt;
  }
  // The finger point that puts the probe on target k.
  static Vec2 aim(C& c, const Tool_Case& row, int k) {
    Sprite* t = row.target(c, k);
    return c.convertToNodeSpace(t->parent()->convertToWorldSpace(t->position())) - row.probe_offset;
  }
  void touch(int phase, Vec2 at) {
    if (phase == 0) driver_.touchBegan(0, at);
    if (phase == 1) driver_.touchMoved(0, at);
    if (phase == 2) driver_.touchEnded(0, at);
    driver_.advance();
  }
};

TEST_P(ToolsPlayTest, ServingEveryTargetEndsWithPraiseAndCoinPopup) {
  const Tool_Case& row = GetParam();
  C* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  ASSERT_TRUE(waitFor(c, row.waiting));
  const std::string labelBefore = c.Percent_Label->text();

  uint64_t completed = 0;
  for (int k = 1; k <= row.targets; ++k) {
    ASSERT_TRUE(waitFor(c, row.waiting)) << "target " << k;
    touch(0, row.tool(c)->position());
    ASSERT_EQ(c.Stage, row.held) << "target " << k;
    // On the way, a target already served is passed over without effect.
    if (k > 1 && row.apart) {
      touch(1, aim(c, row, k - 1));
      EXPECT_EQ(c.Stage, row.held);
      EXPECT_EQ(c.Done_Count, k - 1);
    }
    EXPECT_EQ(c.Percent_Label->text(), labelBefore);
    touch(1, aim(c, row, k));
    ASSERT_EQ(c.Stage, row.locked) << "target " << k;
    EXPECT_EQ(c.Done_Count, k);
    EXPECT_EQ(row.target(c, k)->opacity(), 253);
    if (k == row.targets) completed = driver_.frame();
    touch(2, aim(c, row, k));  // lifting during the work changes nothing
    EXPECT_EQ(c.Stage, row.locked);
    if (k < row.targets) {
      ASSERT_TRUE(waitFor(c, row.waiting)) << "target " << k;
      // The work sound lasted the work only.
      EXPECT_EQ(c.Rub_Sound_Id, eng::kInvalidAudioId);
    }
  }

  const auto praiseFrame = completed + static_cast<uint64_t>(std::llround(row.praise_after * 60));
  driver_.advance(static_cast<int>(praiseFrame - driver_.frame()) - 3);
  EXPECT_FALSE(firstPlay("ViewEndSD_"));
  EXPECT_FALSE(c.Chore_Complete && c.Stage != row.locked);
  driver_.advance(6);
  const auto praised = firstPlay("ViewEndSD_");
  ASSERT_TRUE(praised);
  EXPECT_NEAR(static_cast<double>(*praised), static_cast<double>(praiseFrame), 2);
  driver_.advance(3 * 60 + 6);
  const auto popup = firstPlay("pop_up_open.mp3");
  ASSERT_TRUE(popup);
  EXPECT_NEAR(static_cast<double>(*popup - *praised), 3 * 60, 2);
  EXPECT_EQ(timesPlayed("cheer.mp3"), 1);
  EXPECT_EQ(c.Stage, row.locked);
  EXPECT_EQ(c.Rub_Sound_Id, eng::kInvalidAudioId);
  if (row.chore == 7)
    for (int k = 1; k <= 5; ++k) {
      EXPECT_FALSE(c.Nut_Bolts_2_P7[k]->isVisible());
      EXPECT_TRUE(c.Nut_Bolts_P7[k]->isVisible());
    }
  if (row.chore == 8)
    for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(c.Tea_Cups_P8[k]->scale(), 1.0f);
  EXPECT_EQ(timesPlayed(row.work_sound), row.targets);

  // Completed for good: a touch, a carry over a target and a release change nothing.
  const int busy = c.Busy_Flag;
  const int touches = timesPlayed("button_touch.mp3"), backs = timesPlayed("ToolsBack.mp3");
  const Vec2 gone = row.tool(c)->position();
  touch(0, gone);
  touch(0, Vec2{580, 170});
  touch(1, aim(c, row, 1));
  touch(2, aim(c, row, 1));
  driver_.advance(3 * 60);
  EXPECT_EQ(c.Stage, row.locked);
  EXPECT_EQ(c.Busy_Flag, busy);
  EXPECT_EQ(c.Done_Count, row.targets);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), touches);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), backs);
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
  EXPECT_TRUE(near(row.tool(c)->position(), gone));
}

TEST_P(ToolsPlayTest, ReleaseAwayFromTargetsOnlySendsTheToolHome) {
  const Tool_Case& row = GetParam();
  C* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  ASSERT_TRUE(waitFor(c, row.waiting));
  touch(0, {5, 5});  // off the tool: ignored
  EXPECT_EQ(c.Stage, row.waiting);
  touch(0, row.tool(c)->position());
  ASSERT_EQ(c.Stage, row.held);
  const Vec2 home = c.Tool_Home_Pos;
  touch(1, {700, 950});
  touch(2, {700, 950});
  EXPECT_EQ(c.Stage, row.waiting);
  EXPECT_EQ(c.Busy_Flag, 1);  // until the tool is home
  ASSERT_TRUE(waitFor(c, row.waiting, 1));
  EXPECT_TRUE(near(row.tool(c)->position(), home));
  EXPECT_EQ(c.Done_Count, 0);
  for (int k = 1; k <= row.targets; ++k) EXPECT_EQ(row.target(c, k)->opacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(ToolChores, ToolsPlayTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Tool_Case>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

}  // namespace
