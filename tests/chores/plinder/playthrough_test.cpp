// Every Plinder chore played here, one row each, from its toolIN to the coin pop-up: the tool's tag at each
// phase, the rubbing by touches and 1/60 s frames, the bar and label before and at completion, then the sparkle,
// tool out, praise, burst and pop-up at their times, and touches afterwards that change nothing.
#include "tests/chores/plinder/playthrough.h"

#include <string>
#include <vector>

#include "engine/scene/label.h"
#include "tests/chores/kit/completion_timeline.h"
#include "tests/chores/kit/long_game_rows.h"

namespace plinder_play {
namespace {

// The tool's stage as a Tool_Tag value, wherever the chore keeps it.
int stageOf(const eng::Sprite& tool, int chore) {
  const plinder::Plinder_Chore& row = *plinder::rowOf(chore);
  for (int tag : {kReady, kInHand, kReturning, kArriving, kPlaced, kFinished, kFilled, 20})
    if (plinder::stageIs(tool, row, tag)) return tag;
  return tool.tag();
}

// Chore 156's drip switch, tapped at once: the brush slides in from then.
void Tap_Switch(PlinderTest& t, Chores_Plinder& c) {
  t.pressAt(c.Drip_Switch_P156->position());
  t.liftAt(c.Drip_Switch_P156->position());
}

const Playthrough kPlaythroughs[] = {
    // 42 markers at 2.3 each, one a move: the probe reaches no two at once.
    {.chore = 28, .play = Play_Scratch, .arriving = true, .label_before = "94%", .label_done = "100%", .moves = 42},
    {.chore = 30, .play = Play_Scratch, .aim = {0, -90}, .arriving = true, .label_before = "89%", .label_done = "100%",
     .moves = 56, .from_above = true},
    {.chore = 31, .play = Play_Scratch, .aim = {0, -70}, .arriving = true, .label_before = "94%", .label_done = "100%",
     .moves = 86, .from_above = true},
    {.chore = 34, .play = Play_Scratch, .arriving = true, .label_before = "94%", .label_done = "100%", .moves = 24},
    {.chore = 124, .play = Play_Scratch, .arriving = true, .label_before = "95%", .label_done = "100%", .moves = 30},
    // The right wall's last marker, at (761, 335), wants the finger 70 to its right, past the edge: the finger at
    // the edge misses it, and the 40 the chore needs come from the others.
    {.chore = 130, .play = Play_Scratch, .aim = {70, 0}, .arriving = false, .label_before = "97%", .label_done = "100%",
     .moves = 41},
    {.chore = 132, .play = Play_Scratch, .aim = {5, -146}, .arriving = false, .label_before = "94%",
     .label_done = "100%", .moves = 45, .done_tag = kFinished},
    {.chore = 156, .play = Play_Scratch, .aim = {50, 70}, .arriving = false, .label_before = "96%",
     .label_done = "100%", .moves = 44, .opens = Tap_Switch},
    {.chore = 160, .play = Play_Scratch, .aim = {32, -113}, .arriving = true, .label_before = "100%",
     .label_done = "100%", .moves = 40},
    {.chore = 162, .play = Play_Scratch, .aim = {140, 0}, .arriving = true, .label_before = "96%", .label_done = "98%",
     .moves = 61, .done_tag = 20},
    {.chore = 163, .play = Play_Scratch, .arriving = true, .label_before = "95%", .label_done = "100%", .moves = 58},
    {.chore = 164, .play = Play_Scratch, .aim = {0, -180}, .arriving = false, .label_before = "96%", .label_done = "97%",
     .moves = 66},
    {.chore = 165, .play = Play_Scratch, .aim = {30, -95}, .arriving = false, .label_before = "92%", .label_done = "94%",
     .moves = 46},
    {.chore = 26, .play = Play_Rub, .aim = {0, 0}, .arriving = true, .label_before = "98%", .label_done = "100%", .moves = 490},
    {.chore = 27, .play = Play_Rub, .aim = {70, -180}, .arriving = true, .label_before = "98%", .label_done = "100%", .moves = 490},
    {.chore = 29, .play = Play_Rub, .aim = {138, 10}, .arriving = true, .label_before = "95%", .label_done = "100%", .moves = 320},
    {.chore = 32, .play = Play_Rub, .aim = {10, 130}, .arriving = true, .label_before = "95%", .label_done = "100%", .moves = 940, .live = 21},
    {.chore = 125, .play = Play_Rub, .aim = {72, -70}, .arriving = true, .label_before = "99%", .label_done = "100%", .moves = 1470},
    // Spots 5 and 8 and others overlap under the shower, so one move rubs several: half the moves of eight.
    {.chore = 128, .play = Play_Rub, .aim = {0, 0}, .arriving = false, .label_before = "99%", .label_done = "100%", .moves = 980},
    // The blower's probe at scale 2 covers all five patches from each one's aim.
    {.chore = 134, .play = Play_Rub, .aim = {200, 20}, .arriving = true, .label_before = "98%", .label_done = "100%", .moves = 490},
    {.chore = 135, .play = Play_Rub, .aim = {0, 0}, .arriving = true, .label_before = "98%", .label_done = "100%", .moves = 490},
    {.chore = 159, .play = Play_Rub, .aim = {0, 0}, .arriving = true, .label_before = "94%", .label_done = "100%", .moves = 940, .live = 21},
    {.chore = 167, .play = Play_Rub, .aim = {0, 0}, .arriving = true, .label_before = "98%", .label_done = "98%", .moves = 490},
    {.chore = 133, .play = Play_Pump, .arriving = false, .label_before = "80%", .label_done = "100%", .moves = 10,
     .grip = {0, -38}, .done_tag = kFilled, .sparkle_at = -1, .out_at = -1, .praise_at = 0.1},
    {.chore = 157, .play = Play_Drill, .arriving = true, .label_before = "100%", .label_done = "100%",
     .moves = 1005, .done_tag = kFinished},
    {.chore = 161, .play = Play_Net, .arriving = false, .label_before = "80%", .label_done = "100%", .moves = 5,
     .done_tag = kArriving, .sparkle_at = 0.6},
    {.chore = 166, .play = Play_Piggy, .arriving = true, .label_before = "90%", .label_done = "100%", .moves = 0,
     .done_tag = kFilled, .sparkle_at = -1, .out_at = 0.1},
    // The big bubbles overlap, so one sponge move fills several; the other bubbles' gains add to the bar.
    // Neighbouring pairs share a probe, so fewer moves than pairs gather all forty.
    {.chore = 33, .play = Play_Leaves, .arriving = true, .label_before = "95%", .label_done = "100%", .moves = 15,
     .sparkle_at = -1, .panel = false},
    {.chore = 35, .play = Play_Foam, .arriving = true, .label_before = "71%", .label_done = "100%", .moves = 980,
     .sparkle_at = -1},
    // 22 pieces at 4.3 stand at 94 %; the probe blows overlapping pieces in one move.
    {.chore = 158, .play = Play_Dryer, .arriving = false, .label_before = "94%", .label_done = "100%", .moves = 16,
     .sparkle_at = -1},
    // The hammer's re-arm and the chore's end fall due together 1.1 s after the fourth pin: the end wins.
    {.chore = 122, .play = Play_Hammer, .arriving = true, .label_before = "0%", .label_done = "0%", .moves = 4,
     .sparkle_at = 0.6, .out_at = 1.1, .praise_at = 1.3, .panel = false, .final_tag = kFinished},
    {.chore = 127, .play = Play_Shoes, .arriving = true, .label_before = "0%", .label_done = "0%", .moves = 7,
     .done_tag = kPlaced, .sparkle_at = 0.5, .out_at = -1, .praise_at = 1.2, .panel = false, .first_item = true},
    {.chore = 123, .play = Play_Apples, .arriving = false, .label_before = "0%", .label_done = "0%", .moves = 10,
     .done_tag = kPlaced, .sparkle_at = 0.5, .panel = false, .first_item = true},
    {.chore = 126, .play = Play_Table, .arriving = false, .label_before = "87%", .label_done = "100%", .moves = 8,
     .done_tag = kPlaced, .sparkle_at = 0.5, .out_at = -1, .praise_at = 1.2, .first_item = true},
    {.chore = 131, .play = Play_Rubbish, .arriving = false, .label_before = "85%", .label_done = "100%", .moves = 7,
     .done_tag = kFinished, .sparkle_at = 1.1, .out_at = 1.1, .praise_at = 2.1, .panel = false, .first_item = true},
    {.chore = 129, .play = Play_Keys, .arriving = false, .label_before = "0%", .label_done = "0%", .moves = 4,
     .done_tag = kFinished, .sparkle_at = 0.5, .out_at = -1, .praise_at = 1.0, .panel = false, .first_item = true},
};

class ChorePlaythrough : public PlinderTest, public testing::WithParamInterface<Playthrough> {};

// The tool's frame loop of the hold that the completion leaves running while the tool goes home and away.
constexpr Keeps_Going kKeepsGoing[] = {{32, "Mop_Handle_anim_"}, {156, "coffee_Brush_"}};

TEST_P(ChorePlaythrough, PlaysFromToolInToTheCoinPopup) {
  const Playthrough& row = GetParam();
  release_.keeps(keepsGoing(kKeepsGoing, row.chore));
  Chores_Plinder* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  Chores_Plinder& c = *scene;
  Chore_Nodes& n = c.P(row.chore);
  const Completion_Timeline timeline(start_, keepsGoing(kKeepsGoing, row.chore));
  if (row.opens) row.opens(*this, c);
  // The tool, or the first item of an item chore.
  eng::Sprite* tool = row.first_item ? n.targets.front() : n.tool;
  ASSERT_NE(tool, nullptr);

  // Sliding in: a tool tagged 5 cannot be taken yet, touched once it is on the screen.
  at(0.5);
  EXPECT_EQ(stageOf(*tool, row.chore), row.arriving ? kArriving : kReady);
  while (row.arriving && !onTheScreen(tool->position()) && now() < 1) frames(1);
  const eng::Vec2 sliding = tool->position();
  const bool slidingOnScreen = row.arriving && stageOf(*tool, row.chore) == kArriving && onTheScreen(sliding);
  if (slidingOnScreen) {
    press(sliding);
    EXPECT_NE(stageOf(*tool, row.chore), kInHand);
  }
  at(1.1);
  EXPECT_EQ(stageOf(*tool, row.chore), kReady);
  const eng::Vec2 home = tool->position();
  if (slidingOnScreen) {
    EXPECT_EQ(stageOf(*tool, row.chore), kReady);
    lift(sliding);
  }

  const int touches = timesPlayed("touch_.mp3");
  press(home + row.grip);
  ASSERT_EQ(stageOf(*tool, row.chore), kInHand);
  EXPECT_EQ(timesPlayed("touch_.mp3"), touches + 1);
  EXPECT_EQ(c.Progress_Back->isVisible(), row.panel);
  EXPECT_EQ(c.Percent_Label->string(), "0%");

  std::string before;
  const int moves = row.play(*this, c, row, before);
  std::vector<eng::Sprite*> targets = n.targets;
  if (targets.empty()) targets.push_back(c.Plant_P29 ? c.Plant_P29 : tool);
  ASSERT_TRUE(c.Chore_Complete) << "after " << moves << " moves";
  const uint64_t completed = frame();
  if (row.moves > 0) {
    EXPECT_EQ(moves, row.moves);
  }
  EXPECT_EQ(before, row.label_before);
  EXPECT_EQ(c.Percent_Label->string(), row.label_done);
  EXPECT_EQ(stageOf(*tool, row.chore), row.done_tag);
  lift(c.Touch_Pos);

  // The sparkle, the tool's exit, the praise, the burst with its cheer and the coin pop-up at their times, none
  // early: 0, 0.6, 1, 3 and 4.4 s for most chores.
  struct Due {
    const char* sound;
    double after;
  };
  const Due dues[] = {{"NB_Full_Screen1.mp3", row.sparkle_at}, {"ToolCome.mp3", row.out_at},
                      {"ViewEndSD_", row.praise_at}, {"cheer.mp3", row.praise_at + 2},
                      {"pop_up_open.mp3", row.praise_at + 3.4}};
  frames(6 * 60);
  const uint64_t t0 = completed - 1;  // the frame the completing move was handled in
  for (const Due& due : dues) {
    const auto played = firstPlay(due.sound, t0);
    if (due.after < 0) {
      EXPECT_FALSE(played) << due.sound;
      continue;
    }
    ASSERT_TRUE(played) << due.sound;
    EXPECT_NEAR(static_cast<double>(*played - t0), due.after * 60, 1.5) << due.sound;
  }
  expectCompletionAsKept(timeline.since(t0, recorder()), "tests/chores/plinder", row.chore);
  if (row.out_at >= 0 && row.chore == 123) {
    EXPECT_FALSE(c.Bowl_P123->boundingBox().intersectsRect({0, 0, 768, 1024})) << "the bowl left the screen";
  } else if (row.out_at >= 0) {
    const eng::Node* leaving = plinder::rowOf(row.chore)->out_in_use ? n.tool_use : n.tool ? n.tool : tool;
    EXPECT_FALSE(leaving->boundingBox().intersectsRect({0, 0, 768, 1024})) << "the tool left the screen";
  }
  EXPECT_FALSE(c.Progress_Back->isVisible());
  if (row.final_tag != 0) {
    EXPECT_EQ(tool->tag(), row.final_tag);
  }

  // Completed for good: touches on the tool's places and the targets change nothing.
  const int done = c.Done_Count, tag = stageOf(*tool, row.chore), picks = timesPlayed("touch_.mp3");
  const float bar = c.Progress_Bar->percentage();
  for (eng::Vec2 at : {home, c.Tool_Home_Pos, targets.front()->position() + row.aim}) {
    if (!onTheScreen(at) || !onTheScreen(at + eng::Vec2{3, 3})) continue;
    press(at);
    move(at + eng::Vec2{3, 3});
    lift(at);
  }
  frames(60);
  EXPECT_EQ(c.Done_Count, done);
  EXPECT_EQ(stageOf(*tool, row.chore), tag);
  EXPECT_EQ(c.Progress_Bar->percentage(), bar);
  EXPECT_EQ(timesPlayed("touch_.mp3"), picks);
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(PlinderChores, ChorePlaythrough, testing::ValuesIn(kPlaythroughs),
                         [](const testing::TestParamInfo<Playthrough>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

// The long game plays a row in the scene the game opened: the pick-up once the tool is in, then its gesture.
const Long_Game_Rows kLongGame{"Chores_Plinder", [](int chore) {
  return playBorrowed<ChorePlaythrough>(kPlaythroughs, chore, [](auto& t, Chores_Plinder& c, const Playthrough& row) {
    Chore_Nodes& n = c.P(row.chore);
    eng::Sprite* tool = row.first_item ? n.targets.front() : n.tool;
    if (row.opens) row.opens(t, c);  // chore 156's switch brings the brush in
    t.at(1.1);
    ASSERT_TRUE(t.untilOnTheScreen(tool)) << "the tool never came onto the screen";
    t.pressAt(tool->position() + row.grip);
    std::string before;
    row.play(t, c, row, before);
    EXPECT_TRUE(c.Chore_Complete) << "never completed";
    t.liftAt(c.Touch_Pos);
  });
}};

}  // namespace
}  // namespace plinder_play
