// The decoration screen's panels: the Upgrade path's timeline and the restore it schedules, the item buttons and
// the option refresh, Go-back, and the busy windows that make taps do nothing.
#include "decoration/decor_catalogue.h"
#include "tests/decoration/upgrade_fixture.h"

namespace {

using eng::Vec2;

constexpr Vec2 kGone{2000, 2000};

TEST_F(UpgradeTest, UpgradeTimeline) {
  // A saved, owned sofa option 2 shows only when the restore runs.
  set("ShopaUnlock1", 2);
  set(ToolUnlockKey(1, 1, 2), 1);
  Upgrade_Screen& s = open(1);
  const std::vector<const Decor_Piece*> sofa = optionPieces(1, 1, 2);
  ASSERT_FALSE(sofa.empty());
  eng::Node* sofaPiece = s.pieceNode(sofa.front()->key);
  const Vec2 created = sofaPiece->position();
  const float createdScale = sofaPiece->scaleY();
  touch(centre(s.Upgrade_Button));

  EXPECT_EQ(s.Busy_Flag, 1);
  EXPECT_EQ(playTimes("button_touch.mp3"), std::vector<double>{0});
  EXPECT_GT(s.Upgrade_Button->numberOfRunningActions(), 0);

  justBefore(0.6);
  EXPECT_TRUE(s.Play_Button->isVisible());
  EXPECT_TRUE(s.Upgrade_Button->isVisible());  // still in its press
  at(0.6);
  EXPECT_FALSE(s.Play_Button->isVisible());
  EXPECT_FALSE(s.Upgrade_Button->isVisible());
  EXPECT_EQ(playTimes("MacroTool_Come.mp3"), std::vector<double>{0.6});
  EXPECT_EQ(s.Saved_Choices[0], 0);
  EXPECT_EQ(sofaPiece->position(), created);
  EXPECT_EQ(sofaPiece->scaleY(), createdScale);

  at(0.61);  // the first frame at or after 0.61 s
  EXPECT_EQ(s.Saved_Choices[0], 2);
  EXPECT_TRUE(sofaPiece->isVisible());
  EXPECT_NE(sofaPiece->scaleX() * sofaPiece->scaleY(), 0);
  EXPECT_EQ(s.Play_Button->position(), kGone);
  EXPECT_EQ(s.Upgrade_Button->position(), kGone);

  const float rightEnd = 768 - 1134;
  justBefore(1.4);
  EXPECT_EQ(s.Item_Strip->innerContainerPosition().x, 0);
  at(1.4);
  EXPECT_EQ(s.Item_Strip->innerContainerPosition().x, rightEnd);
  at(1.5);
  EXPECT_EQ(s.Item_Strip->innerContainerPosition().x, rightEnd);

  justBefore(1.71);
  EXPECT_EQ(s.Busy_Flag, 1);
  at(1.71);
  EXPECT_EQ(s.Busy_Flag, 0);

  at(2.0);
  EXPECT_NEAR(s.Item_Strip->innerContainerPosition().x, rightEnd / 2, 0.01);  // even speed
  at(2.5);
  EXPECT_EQ(s.Item_Strip->innerContainerPosition().x, 0);
  EXPECT_FLOAT_EQ(s.Bottom_Panel->position().y, 69);
  EXPECT_FLOAT_EQ(s.Item_Strip->position().y, 69);
  EXPECT_FLOAT_EQ(s.Option_Strip->position().y, -931);

  // The Play button is gone for the rest of the scene, and a touch where it was does nothing.
  touch({407, 208});
  driver_.advanceSeconds(1.0);
  EXPECT_EQ(s.Busy_Flag, 0);
  EXPECT_EQ(fieldsOf("event", "name"), std::vector<std::string>{"UpgradeScreenStart"});
}

TEST_F(UpgradeTest, ScreenWithoutUpgradeNeverRestores) {
  set("ShopaUnlock1", 2);
  set(ToolUnlockKey(1, 1, 2), 1);
  Upgrade_Screen& s = open(1);
  driver_.advanceSeconds(3.0);
  EXPECT_EQ(s.Saved_Choices[0], 0);
  EXPECT_FALSE(s.isScheduled("restore"));
}

TEST_F(UpgradeTest, OneTouchOverPlayAndUpgradeTakesOnlyPlay) {
  Upgrade_Screen& s = open(1);
  // Grown until it covers the Upgrade button, as larger art would.
  s.Play_Button->setScale(4);
  ASSERT_TRUE(s.Play_Button->boundingBox().containsPoint(s.Upgrade_Button->position()));
  touch(s.Upgrade_Button->position());
  justBefore(0.6);
  EXPECT_EQ(s.Upgrade_Button->position(), Vec2(407, 78));
  at(1.0);  // the play has opened chore 1 by now, and the screen is gone
  EXPECT_EQ(runningClass(), "Chores_Process");
  EXPECT_EQ(fieldsOf("event", "name"),
            (std::vector<std::string>{"UpgradeScreenStart", "UpgradeScreenEnd", "ProcessNumber1Start"}));
  EXPECT_TRUE(playTimes("MacroTool_Come.mp3").empty());
}

TEST_F(UpgradeTest, ItemButtonOpensItsOptionsAndHoldsTheScreen) {
  set(ToolUnlockKey(1, 5, 2), 1);  // curtain option 2, bought with a video
  set(ToolUnlockKey(1, 5, 4), 1);
  Upgrade_Screen& s = open(1);
  upgrade();
  press(s.Item_Buttons[4]);
  EXPECT_EQ(s.Current_Item, 5);
  EXPECT_EQ(s.Busy_Flag, 1);
  EXPECT_EQ(playTimes("MacroTool_Come.mp3").back(), 0);
  EXPECT_TRUE(s.Price_Tags[1]->isVisible());
  at(1.0 / 60);  // the next frame hides option 2's price
  EXPECT_FALSE(s.Price_Tags[1]->isVisible());
  EXPECT_FALSE(s.Price_Labels[1]->isVisible());
  EXPECT_TRUE(s.Price_Tags[3]->isVisible());  // not yet refreshed

  justBefore(1.0);
  EXPECT_EQ(s.Option_Buttons[0]->resourceName(), "sofa_thumb_01lroomzes.png");
  at(1.0);
  for (int t = 1; t <= kDecorOptions; ++t)
    EXPECT_EQ(s.Option_Buttons[t - 1]->resourceName(), formatName("curtain_thumb_0%dlroomzes.png", t));
  EXPECT_FALSE(s.Price_Tags[3]->isVisible());
  EXPECT_TRUE(s.Price_Tags[0]->isVisible());
  EXPECT_EQ(playTimes("MacroTool_Come.mp3").back(), 1.0);

  at(2.0);
  EXPECT_FLOAT_EQ(s.Option_Strip->position().y, 69);
  EXPECT_FLOAT_EQ(s.Item_Strip->position().y, -931);
  EXPECT_FLOAT_EQ(s.Bottom_Panel->position().y, 69);
  EXPECT_FLOAT_EQ(s.Go_Back_Button->position().y, 181);
  justBefore(2.2);
  EXPECT_EQ(s.Busy_Flag, 1);
  at(2.2);
  EXPECT_EQ(s.Busy_Flag, 0);
  justBefore(3.0);
  EXPECT_EQ(s.Go_Back_Button->opacity(), 254);
  at(3.0);
  EXPECT_EQ(s.Go_Back_Button->opacity(), 255);
}

TEST_F(UpgradeTest, ItemTapWhileBusyOnlyChangesTheItemTheRefreshShows) {
  Upgrade_Screen& s = open(4);
  upgrade();
  press(s.Item_Buttons[0]);
  at(0.5);
  // A second item while the panel is moving: no new movement, but its options are the ones shown.
  const int actions = s.Bottom_Panel->numberOfRunningActions();
  s.MainButtonClick(s.Item_Buttons[1], eng::ui::TouchEventType::Ended);
  EXPECT_EQ(s.Current_Item, 2);
  EXPECT_EQ(s.Bottom_Panel->numberOfRunningActions(), actions);
  at(1.0);
  EXPECT_EQ(s.Option_Buttons[2]->resourceName(), "Fountion_Thumb_53gardzes.png");
  // Only the ended phase acts, and a tag above 7 is stored but starts nothing.
  at(2.3);
  s.MainButtonClick(s.Item_Buttons[2], eng::ui::TouchEventType::Began);
  EXPECT_EQ(s.Current_Item, 2);
  s.Item_Buttons[2]->setTag(9);
  s.MainButtonClick(s.Item_Buttons[2], eng::ui::TouchEventType::Ended);
  EXPECT_EQ(s.Current_Item, 9);
  EXPECT_EQ(s.Busy_Flag, 0);
}

TEST_F(UpgradeTest, GoBackAnswersFromThreeSecondsAfterTheItemTap) {
  set(ToolUnlockKey(1, 1, 3), 1);
  Upgrade_Screen& s = open(1);
  upgrade();
  press(s.Item_Buttons[0]);
  at(2.5);
  const Vec2 back = centre(s.Go_Back_Button);
  touch(back);  // still at opacity 254
  at(0.1);
  EXPECT_EQ(s.Busy_Flag, 0);
  EXPECT_FLOAT_EQ(s.Option_Strip->position().y, 69);

  at(0.5);  // 3.0 s after the item tap
  ASSERT_EQ(s.Go_Back_Button->opacity(), 255);
  s.Price_Tags[2]->setVisible(true);  // shown by mistake: Go-back hides it again
  touch(back);
  EXPECT_EQ(s.Busy_Flag, 1);
  EXPECT_EQ(s.Go_Back_Button->opacity(), 254);
  EXPECT_EQ(playTimes("button_touch.mp3").back(), 0);
  at(0.6);
  EXPECT_EQ(playTimes("MacroTool_Come.mp3").back(), 0.6);
  justBefore(1.6);
  EXPECT_TRUE(s.Price_Tags[2]->isVisible());
  at(1.6);
  EXPECT_EQ(playTimes("MacroTool_Come.mp3").back(), 1.6);
  EXPECT_FALSE(s.Price_Tags[2]->isVisible());
  EXPECT_FALSE(s.Price_Labels[2]->isVisible());
  EXPECT_TRUE(s.Price_Tags[0]->isVisible());
  justBefore(2.8);
  EXPECT_EQ(s.Busy_Flag, 1);
  at(2.8);
  EXPECT_EQ(s.Busy_Flag, 0);
  EXPECT_FLOAT_EQ(s.Item_Strip->position().y, 69);
  EXPECT_FLOAT_EQ(s.Option_Strip->position().y, -931);
  EXPECT_FLOAT_EQ(s.Bottom_Panel->position().y, 69);
  EXPECT_FLOAT_EQ(s.Go_Back_Button->position().y, -819);
}

TEST_F(UpgradeTest, BusyScreenIgnoresItsButtonsAndTouches) {
  Upgrade_Screen& s = open(1);
  touch(centre(s.Upgrade_Button));
  at(0.3);
  touch({407, 208});  // the Play button is still on screen, but the screen is busy
  at(1.0);
  EXPECT_EQ(fieldsOf("event", "name"), std::vector<std::string>{"UpgradeScreenStart"});
  EXPECT_EQ(whichChores, 0);

  at(1.6);
  press(s.Item_Buttons[0]);
  at(1.5);
  ASSERT_EQ(s.Busy_Flag, 1);
  s.OnButtonClick(s.Option_Buttons[0], eng::ui::TouchEventType::Ended);
  EXPECT_EQ(s.Current_Option, 0);
  EXPECT_EQ(setting(ToolUnlockKey(1, 1, 1)), 0);
  EXPECT_EQ(s.Not_Enough_Coins_Popup->numberOfRunningActions(), 0);
}

}  // namespace
