// What every chore's play shares, as this scene binds the kit's pieces: the standard tool exit's timeline to the
// praise and the coin pop-up, and the loops stopped on leaving. The pieces themselves are tested in the kit.
#include <optional>
#include <string>

#include "chores/process/process_stages.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/label.h"
#include "tests/chores/process/process_fixture.h"

namespace {

using C = Chores_Process;
using eng::Vec2;

class SharedPlayTest : public ProcessTest {
 protected:
  // Rounds to the nearest frame instead of cutting off, so a product just under a whole number
  // does not lose a frame. 2.5 seconds give 150.
  uint64_t frames(double seconds) const { return static_cast<uint64_t>(std::llround(seconds * 60)); }
};

// In both rows the praise comes 1.5 seconds after home_wait and the pop-up 3 seconds after the
// praise.
struct Exit_Case {
  float home_wait;
  double praise, popup;  // seconds after the completing move
};

class ToolExitTest : public SharedPlayTest, public testing::WithParamInterface<Exit_Case> {};

// Calls the exit directly instead of playing the chore, so the timeline is measured from a known
// frame.
TEST_P(ToolExitTest, StandardToolExitPraisesAndOpensTheCoinPopupOnTime) {
  const Exit_Case& e = GetParam();
  C* c = open(3);
  ASSERT_NE(c, nullptr);
  at(1.1);
  // No touch has picked the tool up here, so the test sets the home position and brings in the
  // panel itself before the exit.
  c->Tool_Home_Pos = c->Tool_P3->position();
  c->ProgressPanel_Come(0);
  driver_.advance(20);
  const uint64_t t0 = driver_.frame();
  c->Standard_Tool_Exit(c->Tool_P3, process_stage::kDoneP3, {384, 512}, false, nullptr, e.home_wait);
  EXPECT_EQ(c->Stage, process_stage::kDoneP3);
  EXPECT_TRUE(c->Chore_Complete);
  // Five frames past the pop-up leave room for the tolerance of two below.
  driver_.advance(static_cast<int>(frames(e.popup)) + 5);

  const auto praised = firstPlay("ViewEndSD_");
  const auto cheered = firstPlay("cheer.mp3");
  const auto popup = firstPlay("pop_up_open.mp3");
  // The three results are dereferenced next, so a sound that never played has to end the test
  // here.
  ASSERT_TRUE(praised && cheered && popup);
  EXPECT_NEAR(static_cast<double>(*praised - t0), static_cast<double>(frames(e.praise)), 2);
  EXPECT_NEAR(static_cast<double>(*cheered - t0), static_cast<double>(frames(e.praise + 1)), 2);
  EXPECT_NEAR(static_cast<double>(*popup - t0), static_cast<double>(frames(e.popup)), 2);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  EXPECT_TRUE(near(c->Progress_Back->position(), {370, 1488}));
  EXPECT_EQ(c->Percent_Label->text(), "0%");
}

INSTANTIATE_TEST_SUITE_P(HomeWaits, ToolExitTest,
                         testing::Values(Exit_Case{0.5f, 2.0, 5.0}, Exit_Case{1.0f, 2.5, 5.5}));

TEST_F(SharedPlayTest, LeavingTheSceneStopsItsLoopsButNotTheMusic) {
  const int music = eng::AudioEngine::instance().play("music.mp3", true, 1.0f);
  C* c = open(182);
  ASSERT_NE(c, nullptr);
  at(0.5);
  // The id is copied out because the scene that holds it is replaced before the loop is checked
  // again.
  const int rats = c->Loop_Sound_Id_P182;
  ASSERT_TRUE(eng::AudioEngine::instance().isLoop(rats));
  eng::Director::instance().replaceScene(eng::Scene::create());
  driver_.advance(3);
  EXPECT_FALSE(eng::AudioEngine::instance().isLoop(rats));
  EXPECT_TRUE(eng::AudioEngine::instance().isLoop(music));
}

}  // namespace
