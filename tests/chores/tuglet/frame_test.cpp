// The Tuglet frame around the chores: the set-up and its analytics, the routing of the scene's numbers, an early
// release back to the chore's own point with the hint restarted, and the touch gates (a second finger, a
// cancelled touch).
#include "decoration/chore_routes.h"
#include "engine/analytics/analytics.h"
#include "services/coin_panal.h"
#include "tests/chores/tuglet/tuglet_fixture.h"

namespace {

using eng::Vec2;
using TugletFrameTest = TugletTest;

TEST_F(TugletFrameTest, EveryNumberOfTheSceneOpensItAndNoOtherDoes) {
  for (int n = 1; n <= 188; ++n) {
    const bool ours = (n >= 11 && n <= 25 && n != 19) || (n >= 136 && n <= 155) || n >= 184;
    EXPECT_EQ(choreSceneClassFor(n) == "chores_Tuglet", ours) << n;
    if (ours) {
      EXPECT_EQ(choreSceneFactoryFor(n), &chores_Tuglet::createScene) << n;
    }
  }
}

TEST_F(TugletFrameTest, SetUpNamesTheChoreAndMountsTheCoinPanelWithoutAHintOverlay) {
  chores_Tuglet* c = open(11);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(ExitName, "ProcessNumber11Exit");
  EXPECT_EQ(c->Background->resourceName(), "process_011_bg_tg.png");
  ASSERT_NE(chores_TugletCoin, nullptr);
  EXPECT_EQ(chores_TugletCoin->parent(), c);
  EXPECT_EQ(chores_TugletCoin->localZOrder(), 10);
  for (eng::Node* child : c->children()) EXPECT_EQ(dynamic_cast<Hand_Indication*>(child), nullptr);
  EXPECT_EQ(c->Hint_Hand->globalZOrder(), 20);
  for (eng::Sprite* marker : c->Checkpoint_Markers) {
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(marker->globalZOrder(), 1);
  }
  const auto events = recorder_.eventsOf("event");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().str("name"), "ProcessNumber11Start");
}

TEST_F(TugletFrameTest, NumberWithoutAChoreBuildsOnlyTheFrameAndTouchesDoNothing) {
  chores_Tuglet* c = open(19);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Row, nullptr);
  EXPECT_EQ(c->Background->resourceName(), "process_019_bg_tg.png");
  frames(60);
  press({384, 512});
  move({400, 500});
  lift({400, 500});
  EXPECT_EQ(c->Stage(), 0);
  EXPECT_EQ(timesPlayed("tools_picked.mp3"), 0);
  EXPECT_EQ(c->Progress_Back->scale(), 0);
}

TEST_F(TugletFrameTest, EarlyReleaseSendsTheToolToItsPointAndRestartsTheHint) {
  chores_Tuglet* c = open(11);
  ASSERT_TRUE(waitForStage(*c, 1, 1.2));
  press({591, 217});
  drag({591, 217}, {398, 653}, 4);
  for (int k = 0; k < 10; ++k) move({398.0f + static_cast<float>(k % 2), 653});
  const float bar = c->Progress_Bar->percentage();
  EXPECT_GT(bar, 0);
  lift({398, 653});
  EXPECT_EQ(c->Stage_T11, 100);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  // Touches while it flies home are ignored.
  press({500, 400});
  lift({500, 400});
  frames(10);
  press(c->Mop_T11->position());
  EXPECT_EQ(c->Stage_T11, 100);
  lift(c->Mop_T11->position());
  EXPECT_TRUE(waitForStage(*c, 1, 0.6));
  EXPECT_TRUE(near(c->Mop_T11->position(), {591, 217}));
  EXPECT_EQ(c->Mop_T11->numberOfRunningActions(), 0);  // the in-hand animation has stopped
  EXPECT_EQ(c->Progress_Bar->percentage(), bar);
  EXPECT_EQ(timesPlayed("tools_picked.mp3"), 1);
  frames(2);
  EXPECT_EQ(c->Hint_Hand->opacity(), 255);
  EXPECT_EQ(c->Hint_Hand->numberOfRunningActions(), 1);  // one hint, not one stacked on another
}

// The spray comes home by itself a second after each fly, but may be taken again before that; let go while that
// flight is under way, it is home once, not past it.
TEST_F(TugletFrameTest, ASprayLetGoWhileItFliesHomeByItselfIsHomeOnce) {
  chores_Tuglet* c = open(22);
  ASSERT_TRUE(waitForStage(*c, 1, 1.2));
  press(c->Spray_T22->position());
  ASSERT_EQ(c->Stage_T22, 2);
  eng::Sprite* fly = c->Flies_T22[1];
  move(fly->position());
  ASSERT_EQ(c->Stage_T22, 3);
  lift(fly->position());
  ASSERT_TRUE(waitForStage(*c, 1, 0.9));
  const eng::Vec2 at = c->Spray_T22->position();
  press(at);
  ASSERT_EQ(c->Stage_T22, 2);
  frames(15);  // its own flight home has begun
  lift(at);
  frames(40);
  EXPECT_TRUE(near(c->Spray_T22->position(), {667, 141}));
  EXPECT_EQ(c->Spray_T22->numberOfRunningActions(), 0);
}

TEST_F(TugletFrameTest, SecondFingerNeitherTakesNorMovesTheToolAndACancelReleasesIt) {
  chores_Tuglet* c = open(11);
  ASSERT_TRUE(waitForStage(*c, 1, 1.2));
  press({591, 217});
  move({560, 300});
  press({100, 100}, 1);
  move({120, 120}, 1);
  EXPECT_TRUE(near(c->Mop_T11->position(), {560, 300}));
  lift({120, 120}, 1);
  EXPECT_EQ(c->Stage_T11, 2);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 0);
  driver_.touchCancelled(0, {560, 300});
  frames();
  EXPECT_EQ(c->Stage_T11, 100);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  EXPECT_TRUE(waitForStage(*c, 1, 0.6));
}

}  // namespace
