// The repair chores' edges: two spots under the tool in one move are both worked, the tool goes home once and
// can be taken there again, and when the later spot ends the chore or the phase, the earlier one does not reopen
// it; the tile hint points at the crack of the first patch still waiting for its tile.
#include <string>

#include "chores/kit/layout.h"
#include "tests/chores/ombrix/ombrix_fixture.h"

namespace {

using C = Chores_ombrix;
using eng::Vec2;

class OmbrixRepairTest : public OmbrixTest {};

TEST_F(OmbrixRepairTest, TheFifthDiamondStruckWithAnotherStoneFinishesTheChoreForGood) {
  C* c = open(38);
  ASSERT_NE(c, nullptr);
  // Four diamonds found; stones 10 (no diamond, struck from the left) and 11 (the last diamond) lie side by side
  // under one position of the head.
  for (int n : {4, 5, 8, 9}) c->Stones_P38[n]->setOpacity(0);
  c->Diamonds_Found_P38 = 4;
  c->Progress_Bar->setPercentage(80);
  const Vec2 home = c->Hammer_P38->position();
  at(0.5);
  press(home);
  ASSERT_EQ(c->Stage, 1);
  move(Vec2{585, 825} - Vec2{-45, 158});
  EXPECT_EQ(c->Stage, 2);
  // Beside the higher-numbered stone, drawn as for that stone (not mirrored): its swing is the one that runs.
  EXPECT_TRUE(nearPoint(c->Hammer_P38->position(), Vec2{493 + 165, 865 - 43}));
  EXPECT_FALSE(c->Hammer_P38->isFlippedX());
  seconds(1.2);
  EXPECT_EQ(c->Stones_P38[10]->opacity(), 0);
  EXPECT_EQ(c->Stones_P38[11]->opacity(), 0);
  EXPECT_EQ(c->Percent_Label->string(), "100%");
  EXPECT_EQ(timesPlayed("ice_ball_hammer.mp3"), 2);
  EXPECT_EQ(timesPlayedStartingWith("appreciation_sound_"), 1);  // only the diamond's stone sparkles
  // The swing ends at home at 1.7 s and does not reopen the chore.
  seconds(0.6);
  EXPECT_TRUE(nearPoint(c->Hammer_P38->position(), home));
  EXPECT_EQ(c->Stage, 2);
  EXPECT_EQ(c->Busy_Flag, 1);
  press(nearestOnTheScreen(c->Hammer_P38->position()));
  EXPECT_EQ(c->Stage, 2);
  seconds(3);
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 1);
}

TEST_F(OmbrixRepairTest, TwoSpotsInOneMoveNeverReopenThePhaseOrTheChoreTheyEnd) {
  C* c = open(41);
  ASSERT_NE(c, nullptr);
  // Cracks 1 to 3 cemented; crack 4 lies beside crack 5, so one move reaches both.
  for (int i = 1; i <= 3; ++i) {
    c->Cracks_P41[i]->setOpacity(254);
    c->Cement_Patches_P41[i]->setVisible(true);
  }
  c->Crack_Count_P41 = 3;
  c->Cracks_P41[4]->setPosition(Vec2{366 + 60, 204});
  at(0.5);
  press(c->Trowel_P41->position());
  ASSERT_EQ(c->Stage, 1);
  move(Vec2{396, 204} - Vec2{-50, -50});
  EXPECT_EQ(c->Cracks_P41[4]->opacity(), 254);
  EXPECT_EQ(c->Cracks_P41[5]->opacity(), 254);
  EXPECT_EQ(c->Crack_Count_P41, 6);
  // Crack 4's return at 1.4 s leaves the ended phase alone: no trowel to take, the cement stays hidden.
  seconds(1.5);
  EXPECT_EQ(c->Stage, 2);
  EXPECT_EQ(c->Busy_Flag, 1);
  EXPECT_FALSE(c->Cement_P41->isVisible());
  seconds(1.2);
  EXPECT_EQ(c->Busy_Flag, 0);
  EXPECT_TRUE(nearPoint(c->New_Tile_P41->position(), {675, 100}));

  // Tiles 1 to 3 laid; then one move lays 4 and 5, the last two.
  for (int i = 1; i <= 3; ++i) c->Cement_Patches_P41[i]->setOpacity(254);
  c->Tile_Count_P41 = 3;
  press({675, 100});
  ASSERT_EQ(c->Stage, 3);
  move({396, 204});
  EXPECT_EQ(c->Cement_Patches_P41[4]->opacity(), 254);
  EXPECT_EQ(c->Cement_Patches_P41[5]->opacity(), 254);
  EXPECT_EQ(c->Tile_Count_P41, 6);
  seconds(1.3);
  EXPECT_EQ(c->Stage, 4);
  EXPECT_EQ(c->Busy_Flag, 1);
  EXPECT_FALSE(c->New_Tile_P41->isVisible());
  press({675, 100});
  EXPECT_EQ(c->Stage, 4);
  seconds(2);
  EXPECT_EQ(timesPlayed("pop_up_open.mp3"), 1);
}

TEST_F(OmbrixRepairTest, TwoSpotsInOneMoveSendTheToolHomeOnceWhereItIsTakenAgain) {
  struct Case {
    const char* name;
    int chore;
    bool tiles;         // chore 41's second phase
    double home_after;  // seconds from the move to the tool at home and ready
  };
  for (const Case& k : {Case{"two stones", 38, false, 1.7}, Case{"two cracks", 41, false, 1.4},
                        Case{"two tiles", 41, true, 1.2}}) {
    SCOPED_TRACE(k.name);
    eng::Director::instance().reset();
    C* c = open(k.chore);
    ASSERT_NE(c, nullptr);
    at(0.5);
    eng::Sprite* tool = nullptr;
    Vec2 reach;  // the finger that puts the probe over both spots
    int held = 1;
    if (k.chore == 38) {
      // Stones 10 (struck from the left, mirrored) and 11 lie under one position of the head.
      tool = c->Hammer_P38;
      reach = Vec2{585, 825} - Vec2{-45, 158};
    } else {
      c->Cracks_P41[4]->setPosition(Vec2{366 + 60, 204});
      tool = c->Trowel_P41;
      reach = Vec2{396, 204} - Vec2{-50, -50};
      if (k.tiles) {
        // Every crack cemented: the new tile waits at its place.
        for (int i = 1; i <= 5; ++i) {
          c->Cracks_P41[i]->setOpacity(254);
          c->Cement_Patches_P41[i]->setVisible(true);
        }
        c->Crack_Count_P41 = 6;
        c->Stage = 2;
        c->New_Tile_P41->setPosition({675, 100});
        tool = c->New_Tile_P41;
        reach = {396, 204};
        held = 3;
      }
    }
    const Vec2 home = tool->position();
    press(home);
    ASSERT_EQ(c->Stage, held);
    move(reach);
    seconds(k.home_after + 0.1);
    EXPECT_TRUE(nearPoint(tool->position(), home)) << tool->position().x << ", " << tool->position().y;
    if (k.chore == 41 && !k.tiles) {
      EXPECT_TRUE(nearPoint(c->Cement_P41->position(), home));
    }
    EXPECT_EQ(c->Busy_Flag, 0);
    EXPECT_FALSE(tool->isFlippedX());
    press(home);
    EXPECT_EQ(c->Stage, held);
  }
}

TEST_F(OmbrixRepairTest, TheTileHintPointsAtTheCrackOfTheFirstPatchLeft) {
  struct Case {
    const char* name;
    int tiled;   // patches 1..tiled already have their tile
    int expect;  // the crack pointed at; 0: no hint
  };
  for (const Case& k : {Case{"none tiled", 0, 1}, Case{"patch 1 tiled", 1, 2}, Case{"all tiled", 5, 0}}) {
    SCOPED_TRACE(k.name);
    eng::Director::instance().reset();
    C* c = open(41);
    ASSERT_NE(c, nullptr);
    Hand_Indication& hand = overlay();
    hand.HideHand();
    seconds(2);
    const Vec2 parked = hand.Hint_Hand->position();
    // The crack's own state does not matter: crack 2 is already cemented.
    c->Cracks_P41[2]->setOpacity(254);
    for (int i = 1; i <= k.tiled; ++i) c->Cement_Patches_P41[i]->setOpacity(254);
    c->OneWayHand(4);
    seconds(1.1);
    const Vec2 expected = k.expect ? c->Cracks_P41[k.expect]->position() + Vec2{25, -50} : parked;
    EXPECT_TRUE(nearPoint(hand.Hint_Hand->position(), expected, 2));
  }
}

}  // namespace
