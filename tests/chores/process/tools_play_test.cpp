// The wrench and kettle chores played through by touch: the tool carried from its resting point to every free
// target in turn, the work on each, the exit after the last, the praise and the coin pop-up, then touches that
// change nothing; and a release away from every target that only sends the tool home.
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

struct Tool_Case {
  int chore;
  int waiting, held, locked;
  int targets;
  Sprite* (*tool)(C&);
  Sprite* (*target)(C&, int k);
  Vec2 probe_offset;     // the probe's place relative to the finger
  const char* work_sound;
  bool apart;  // no two targets under the probe at once (the wrench's nuts lie close together)
};

void PrintTo(const Tool_Case& c, std::ostream* out) { *out << "chore " << c.chore; }

const Tool_Case kCases[] = {
    {7, kWaitingP7, kHeldP7, kDoneP7, 5, [](C& c) { return c.Tool_P7; }, [](C& c, int k) { return c.Nut_Bolts_2_P7[k]; },
     {-147, 170}, "wrench_Quasp.mp3", false},
    {8, kWaitingP8, kHeldP8, kDoneP8, 3, [](C& c) { return c.Tool_P8; }, [](C& c, int k) { return c.Cups_P8[k]; },
     {0, 0}, "pouring_tea.mp3", true},
};

// The finger point that puts the probe on target k.
Vec2 aim(C& c, const Tool_Case& row, int k) {
  Sprite* t = row.target(c, k);
  return c.convertToNodeSpace(t->parent()->convertToWorldSpace(t->position())) - row.probe_offset;
}

class ToolsPlayTest : public PlaythroughTest, public testing::WithParamInterface<Tool_Case> {};

}  // namespace

void Play_Tools(PlaythroughTest& t, C& c, Played& played) {
  const Tool_Case& row = rowFor(kCases, whichChores);
  ASSERT_TRUE(t.waitFor(c, row.waiting, 6));
  const std::string labelBefore = c.Percent_Label->text();
  for (int k = 1; k <= row.targets; ++k) {
    ASSERT_TRUE(t.waitFor(c, row.waiting, 6)) << "target " << k;
    t.press(row.tool(c)->position());
    ASSERT_EQ(c.Stage, row.held) << "target " << k;
    // On the way, a target already served is passed over without effect.
    if (k > 1 && row.apart) {
      t.move(aim(c, row, k - 1));
      EXPECT_EQ(c.Stage, row.held);
      EXPECT_EQ(c.Done_Count, k - 1);
    }
    played.label_before = c.Percent_Label->text();
    EXPECT_EQ(played.label_before, labelBefore);
    t.move(aim(c, row, k));
    ASSERT_EQ(c.Stage, row.locked) << "target " << k;
    EXPECT_EQ(c.Done_Count, k);
    EXPECT_EQ(row.target(c, k)->opacity(), 253);
    if (k == row.targets) played.completed = t.frame();
    played.label_done = c.Percent_Label->text();
    t.lift(aim(c, row, k));  // lifting during the work changes nothing
    EXPECT_EQ(c.Stage, row.locked);
    if (k < row.targets) {
      ASSERT_TRUE(t.waitFor(c, row.waiting, 6)) << "target " << k;
      // The work sound lasted the work only.
      EXPECT_EQ(c.Rub_Sound_Id, eng::kInvalidAudioId);
    }
  }
  // Not complete before the praise.
  EXPECT_FALSE(c.Chore_Complete);
}

void After_Tools(PlaythroughTest& t, C& c) {
  const Tool_Case& row = rowFor(kCases, whichChores);
  EXPECT_EQ(t.timesPlayed("cheer.mp3"), 1);
  EXPECT_EQ(c.Stage, row.locked);
  EXPECT_EQ(c.Rub_Sound_Id, eng::kInvalidAudioId);
  if (row.chore == 7) {
    for (int k = 1; k <= 5; ++k) {
      EXPECT_FALSE(c.Nut_Bolts_2_P7[k]->isVisible());
      EXPECT_TRUE(c.Nut_Bolts_P7[k]->isVisible());
    }
  }
  if (row.chore == 8) {
    for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(c.Tea_Cups_P8[k]->scale(), 1.0f);
  }
  EXPECT_EQ(t.timesPlayed(row.work_sound), row.targets);

  // A touch, a carry over a target and a release.
  const Vec2 gone = row.tool(c)->position();
  t.press(nearestOnTheScreen(gone));  // it has left the screen: the edge nearest to it
  t.press(Vec2{580, 170});
  t.move(aim(c, row, 1));
  t.lift(aim(c, row, 1));
  t.frames(3 * 60);
  EXPECT_EQ(c.Stage, row.locked);
  EXPECT_TRUE(near(row.tool(c)->position(), gone));
}

namespace {

TEST_P(ToolsPlayTest, ReleaseAwayFromTargetsOnlySendsTheToolHome) {
  const Tool_Case& row = GetParam();
  C* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  ASSERT_TRUE(waitFor(c, row.waiting));
  press({5, 5});  // off the tool: ignored
  EXPECT_EQ(c.Stage, row.waiting);
  press(row.tool(c)->position());
  ASSERT_EQ(c.Stage, row.held);
  const Vec2 home = c.Tool_Home_Pos;
  move({700, 950});
  lift({700, 950});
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
