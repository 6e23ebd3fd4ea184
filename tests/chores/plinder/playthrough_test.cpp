// Every Plinder chore played here, one row each, from its toolIN to the coin pop-up: the tool's tag at each
// phase, the rubbing by touches and 1/60 s frames, the bar and label before and at completion, then the sparkle,
// tool out, praise, burst and pop-up at their times, and touches afterwards that change nothing.
#include <string>

#include "engine/scene/label.h"
#include "tests/chores/plinder/plinder_fixture.h"

namespace {

using namespace plinder_tag;

struct Playthrough {
  int chore;
  eng::Vec2 aim;  // the finger from a target's centre that puts the chore's hit box on it
  bool arriving;  // tagged 5 during the slide, so it cannot be taken then
  const char* label_before;
  const char* label_done;
  int moves;      // the moves the chore takes, counted from the pick-up
  int live = 11;  // a target takes rubbing while its opacity is at least this
};

void PrintTo(const Playthrough& p, std::ostream* out) { *out << "chore " << p.chore; }

const Playthrough kPlaythroughs[] = {
    {.chore = 26, .aim = {0, 0}, .arriving = true, .label_before = "98%", .label_done = "100%", .moves = 490},
    {.chore = 27, .aim = {70, -180}, .arriving = true, .label_before = "98%", .label_done = "100%", .moves = 490},
    {.chore = 29, .aim = {138, 10}, .arriving = true, .label_before = "95%", .label_done = "100%", .moves = 320},
    {.chore = 32, .aim = {10, 130}, .arriving = true, .label_before = "95%", .label_done = "100%", .moves = 940, .live = 21},
    {.chore = 125, .aim = {72, -70}, .arriving = true, .label_before = "99%", .label_done = "100%", .moves = 1470},
    // Spots 5 and 8 and others overlap under the shower, so one move rubs several: half the moves of eight.
    {.chore = 128, .aim = {0, 0}, .arriving = false, .label_before = "99%", .label_done = "100%", .moves = 980},
    // The blower's probe at scale 2 covers all five patches from each one's aim.
    {.chore = 134, .aim = {200, 20}, .arriving = true, .label_before = "98%", .label_done = "100%", .moves = 490},
    {.chore = 135, .aim = {0, 0}, .arriving = true, .label_before = "98%", .label_done = "100%", .moves = 490},
    {.chore = 159, .aim = {0, 0}, .arriving = true, .label_before = "94%", .label_done = "100%", .moves = 940, .live = 21},
    {.chore = 167, .aim = {0, 0}, .arriving = true, .label_before = "98%", .label_done = "98%", .moves = 490},
};

class ChorePlaythrough : public PlinderTest, public testing::WithParamInterface<Playthrough> {};

// Whether target k still has rubbing to take.
bool stillOpen(const eng::Sprite* target, int live) {
  return target->opacity() >= live && !near(target->position(), Chores_Plinder::kFinishedAt);
}

TEST_P(ChorePlaythrough, PlaysFromToolInToTheCoinPopup) {
  const Playthrough& row = GetParam();
  Chores_Plinder* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  Chores_Plinder& c = *scene;
  Chore_Nodes& n = c.P(row.chore);
  ASSERT_NE(n.tool, nullptr);

  // Sliding in: a tool tagged 5 cannot be taken yet.
  at(0.5);
  const eng::Vec2 sliding = n.tool->position();
  EXPECT_EQ(n.tool->tag(), row.arriving ? kArriving : kReady);
  at(1.1);
  EXPECT_EQ(n.tool->tag(), kReady);
  const eng::Vec2 home = n.tool->position();
  if (row.arriving) {
    press(sliding);
    EXPECT_EQ(n.tool->tag(), kReady);
    lift(sliding);
  }

  const int touches = timesPlayed("touch_.mp3");
  press(home);
  ASSERT_EQ(n.tool->tag(), kInHand);
  EXPECT_EQ(timesPlayed("touch_.mp3"), touches + 1);
  EXPECT_TRUE(c.Progress_Back->isVisible());
  EXPECT_EQ(c.Percent_Label->string(), "0%");

  std::vector<eng::Sprite*> targets = n.targets;
  if (targets.empty()) targets.push_back(c.Plant_P29);
  int moves = 0;
  std::string before;
  float jiggle = 1;
  for (eng::Sprite* target : targets) {
    const eng::Vec2 centre = target->position();
    while (!c.Chore_Complete && (target == c.Plant_P29 || stillOpen(target, row.live)) && moves < 3000) {
      before = c.Percent_Label->string();
      jiggle = -jiggle;
      move(centre + row.aim + eng::Vec2{jiggle, 0});
      ++moves;
    }
  }
  ASSERT_TRUE(c.Chore_Complete) << "after " << moves << " moves";
  const uint64_t completed = frame();
  EXPECT_EQ(moves, row.moves);
  EXPECT_EQ(before, row.label_before);
  EXPECT_EQ(c.Percent_Label->string(), row.label_done);
  EXPECT_EQ(n.tool->tag(), kReturning);
  ASSERT_NE(c.Last_Sparkle, nullptr);
  const auto sparkle = firstPlay("NB_Full_Screen1.mp3", completed - 1);
  ASSERT_TRUE(sparkle);
  EXPECT_GE(*sparkle + 1, completed);
  lift(c.Touch_Pos);

  // 0.6 s tool out, 1 s praise, 3 s burst with its cheer, 4.4 s the coin pop-up; none of them early.
  struct Due {
    const char* sound;
    double after;
  };
  const Due dues[] = {{"ToolCome.mp3", 0.6}, {"ViewEndSD_", 1.0}, {"cheer.mp3", 3.0}, {"pop_up_open.mp3", 4.4}};
  frames(5 * 60);
  for (const Due& due : dues) {
    const auto played = firstPlay(due.sound, *sparkle + 1);
    ASSERT_TRUE(played) << due.sound;
    EXPECT_NEAR(static_cast<double>(*played - *sparkle), due.after * 60, 1.5) << due.sound;
  }
  EXPECT_FALSE(n.tool->boundingBox().intersectsRect({0, 0, 768, 1024})) << "the tool left the screen";
  EXPECT_FALSE(c.Progress_Back->isVisible());

  // Completed for good: touches on the tool's places and the targets change nothing.
  const int done = c.Done_Count, tag = n.tool->tag(), picks = timesPlayed("touch_.mp3");
  const float bar = c.Progress_Bar->percentage();
  for (eng::Vec2 at : {home, c.Tool_Home_Pos, targets.front()->position() + row.aim}) {
    press(at);
    move(at + eng::Vec2{3, 3});
    lift(at);
  }
  frames(60);
  EXPECT_EQ(c.Done_Count, done);
  EXPECT_EQ(n.tool->tag(), tag);
  EXPECT_EQ(c.Progress_Bar->percentage(), bar);
  EXPECT_EQ(timesPlayed("touch_.mp3"), picks);
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(PlinderChores, ChorePlaythrough, testing::ValuesIn(kPlaythroughs),
                         [](const testing::TestParamInfo<Playthrough>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

}  // namespace
