// The Zestrel processes, one row each, played from the arrival to the coin pop-up by their family's gesture.
#include "tests/chores/zestrel/playthrough.h"

#include "tests/chores/kit/chore_end.h"
#include "tests/chores/kit/completion_timeline.h"
#include "tests/chores/kit/long_game_rows.h"
#include "tests/chores/kit/quiet_at_popup.h"

namespace {

// Plays each row's chore as one test: the row's gesture drives the scene and reports its
// completing frame in a Zestrel_Played, and the praise and then the coin pop-up are timed from
// that frame. The row's second function then touches the finished process, which must stay as it
// is. The long game reuses the same rows and gestures. The times add up: chore 46 expects praise
// 4.75 s after completion and the pop-up 1 s later, at 5.75 s.
const Zestrel_Playthrough kPlaythroughs[] = {
    {46, Play_Socks, After_Socks, "0%", "0%", 4.75},
    {47, Play_Dog, After_Dog, "95%", "100%", 2.0},
    {48, Play_Scratch, After_Scratch, "96%", "100%", 2.0},
    {49, Play_Accessories, After_Accessories, "0%", "0%", 2.0, 1.0, "Effect_water.mp3"},
    {50, Play_Scratch, After_Scratch, "96%", "100%", 2.0},
    {51, Play_Lens, After_Lens, "0%", "0%", 2.0},
    {52, Play_Scratch, After_Scratch, "96%", "100%", 2.0},
    {53, Play_Gift, After_Gift, "0%", "0%", 1.0},
    {54, Play_Scratch, After_Scratch, "96%", "100%", 2.0},
    {55, Play_Letter, After_Letter, "0%", "0%", 1.0},
};

class ProcessPlaythrough : public ZestrelPlaythrough, public testing::WithParamInterface<Zestrel_Playthrough> {};

TEST_P(ProcessPlaythrough, PlaysFromItsArrivalToTheCoinPopup) {
  const Zestrel_Playthrough& row = GetParam();
  Zestrel* scene = open(row.chore);
  ASSERT_NE(scene, nullptr);
  Zestrel& z = *scene;
  // Chores 46 to 55 map to processes 1 to 10, so chore 51 reads stage 6.
  const int k = row.chore - 45;
  const Completion_Timeline timeline(start_);

  Zestrel_Played played;
  row.play(*this, z, played);
  // A failed ASSERT inside the gesture returns only from the gesture, so the test has to stop here
  // itself.
  if (HasFatalFailure()) return;
  ASSERT_NE(played.completed, 0u) << "never completed";
  EXPECT_EQ(played.label_before, row.label_before);
  EXPECT_EQ(played.label_done, row.label_done);

  // The praise text, then the coin pop-up; neither early.
  const auto praised = expectPraise(*this, played.completed, row.praise_after);
  ASSERT_TRUE(praised);
  ASSERT_TRUE(expectPopup(*this, *praised, row.popup_after));
  expectCompletionAsKept(timeline.since(played.completed, recorder()), "tests/chores/zestrel", row.chore);
  if (row.scenery_loop) {
    // The scene's own water plays on; nothing else may.
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    for (int id : audio.liveIds()) {
      // The background music may loop too; any other live loop must be the row's own.
      if (audio.isLoop(id) && id != soundbg) {
        EXPECT_EQ(audio.file(id), row.scenery_loop);
      }
    }
    for (const eng::Node* tool : played.tools) EXPECT_EQ(tool->numberOfRunningActions(), 0);
  } else {
    expectQuietAtCoinPopup(played.tools, "chore " + std::to_string(row.chore));
  }

  // Completed for good: touches afterwards change nothing.
  const int stage = z.stageOf(k);
  // Counted before the late touches, so a pick-up sound they caused would show as a difference.
  const int touches = timesPlayed("button_touch.mp3");
  row.after(*this, z);
  // Three seconds of 1/60 s frames give a delayed reaction time to show before the state is
  // compared.
  frames(3 * 60);
  EXPECT_EQ(z.stageOf(k), stage);
  EXPECT_EQ(z.Busy_Flag, 0);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), touches);
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
  // Playing one chore must leave the other processes unstarted.
  for (int other = 1; other <= Zestrel::kProcesses; ++other) {
    if (other == k) continue;
    EXPECT_EQ(z.stageOf(other), Zestrel::kInactive) << "process " << other;
  }
}

INSTANTIATE_TEST_SUITE_P(ZestrelProcesses, ProcessPlaythrough, testing::ValuesIn(kPlaythroughs),
                         [](const testing::TestParamInfo<Zestrel_Playthrough>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

// The long game plays a row's gesture in the scene the game opened.
const Long_Game_Rows kLongGame{"Zestrel", [](int chore) {
  // Here only the gesture's own checks and its completion count; the labels and the late touches
  // belong to the test above.
  return playBorrowed<ZestrelPlaythrough>(kPlaythroughs, chore, [](auto& t, Zestrel& z, const auto& row) {
    Zestrel_Played played;
    row.play(t, z, played);
    EXPECT_NE(played.completed, 0u) << "never completed";
  });
}};

}  // namespace
