// The Zestrel frame: what every process builds, how it opens (ads and label), the state words and the busy
// one-shot.
#include <algorithm>
#include <string>
#include <vector>

#include "chores/kit/layout.h"
#include "tests/chores/zestrel/zestrel_fixture.h"

namespace {

// A scene for process 5 still builds every marker, arrow, bar and probe, hidden or at 0 %.
TEST_F(ZestrelTest, EveryProcessBuildsTheWholeFrame) {
  Zestrel* z = open(50);
  ASSERT_NE(z, nullptr);
  for (eng::Sprite* m : kit::oneBased(z->Checkpoint_Markers_P47)) EXPECT_FALSE(m->isVisible());
  for (auto* markers : {z->Checkpoint_Markers_P48, z->Checkpoint_Markers_P50, z->Checkpoint_Markers_P52,
                        z->Checkpoint_Markers_P54})
    for (int i = 1; i <= 25; ++i) {
      ASSERT_NE(markers[i], nullptr);
      EXPECT_EQ(markers[i]->opacity(), 255);
      EXPECT_FALSE(markers[i]->isVisible());
    }
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(z->Progress_Bar[i]->percentage(), 0) << i;
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(z->Hint_Arrows[i]->percentage(), 0) << i;
  for (int i = 1; i <= 10; ++i) EXPECT_FALSE(z->Target_Probes[i]->isVisible()) << i;
  EXPECT_EQ(z->Percent_Label->string(), "0%");
  EXPECT_EQ(z->Busy_Flag, Zestrel::kInactive);
  for (int word : z->Stage) EXPECT_EQ(word, Zestrel::kInactive);
}

// The icon ad is taken away before the top banner is asked for, and the percentage is written in bold.
TEST_F(ZestrelTest, OpensWithTheIconAdHiddenBeforeTheBannerAndABoldPercentage) {
  host_.clearCalls();
  Zestrel* z = open(48);
  ASSERT_NE(z, nullptr);
  std::vector<std::string> calls;
  for (const auto& call : host_.calls()) calls.push_back(call.method);
  const auto icon = std::find(calls.begin(), calls.end(), "showIconAd");
  const auto banner = std::find(calls.begin(), calls.end(), "bannerAdTop");
  ASSERT_NE(icon, calls.end());
  ASSERT_NE(banner, calls.end());
  EXPECT_LT(icon, banner);
  EXPECT_TRUE(z->Percent_Label->isBold());
}

// A chore number outside 46-55 builds the frame only: nothing starts and every touch stays ignored.
TEST_F(ZestrelTest, AChoreOutsideTheSceneStartsNothing) {
  Zestrel* z = open(56);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->Process, 0);
  at(3);
  EXPECT_EQ(z->Busy_Flag, Zestrel::kInactive);
  for (int word : z->Stage) EXPECT_EQ(word, Zestrel::kInactive);
  EXPECT_EQ(z->stageOf(0), Zestrel::kInactive);
  z->setStage(Zestrel::kStageWords + 5, 0);  // out of range: written nowhere
  z->setStage(-1, 0);
  for (int word : z->Stage) EXPECT_EQ(word, Zestrel::kInactive);
}

// A new request of the busy one-shot replaces the pending one, its delay counted from the new request.
TEST_F(ZestrelTest, ARepeatedBusyRequestReplacesThePendingOne) {
  Zestrel* z = open(50);
  ASSERT_NE(z, nullptr);
  at(1.4);
  ASSERT_EQ(z->Busy_Flag, 0);
  z->Busy_Flag = 1;
  z->Request_Touch_Manage(1.0f);
  at(1.9);
  z->Request_Touch_Manage(1.0f);
  at(2.5);
  EXPECT_EQ(z->Busy_Flag, 1) << "the first request must not run";
  at(2.85);
  EXPECT_EQ(z->Busy_Flag, 1);
  at(2.95);
  EXPECT_EQ(z->Busy_Flag, 0);
}

}  // namespace
