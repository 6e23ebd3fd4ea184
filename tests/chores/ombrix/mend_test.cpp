// The mending chores' edges: tears sewn out of order (the bar counts the seams, not which tears), and the pot
// made whole when the second piece lands.
#include "tests/chores/ombrix/ombrix_fixture.h"

namespace {

using C = Chores_ombrix;

class OmbrixMendTest : public OmbrixTest {};

TEST_F(OmbrixMendTest, TearsSewnInAnyOrderFillTheBarByTheCountOfSeams) {
  C* c = open(95);
  ASSERT_NE(c, nullptr);
  at(0.5);
  const eng::Vec2 point{-144, -90};
  const int order[] = {3, 1};
  const char* const labels[] = {"33%", "66%"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(order[i]);
    press(c->Needle_P95->position());
    ASSERT_EQ(c->Stage, 1);
    move(c->Tears_P95[order[i]]->position() - point);
    EXPECT_EQ(c->Tears_P95[order[i]]->opacity(), 253);
    lift(c->Tears_P95[order[i]]->position());
    seconds(4.1);
    EXPECT_EQ(c->Stage, 0);
    EXPECT_EQ(c->Percent_Label->string(), labels[i]);
  }
  EXPECT_EQ(c->Tears_P95[2]->opacity(), 255);
  EXPECT_EQ(c->Sewn_Count_P95, 2);
}

TEST_F(OmbrixMendTest, TheSecondPieceLandingSetsTheFirstOnItsOutlineAndShowsTheWholePot) {
  C* c = open(96);
  ASSERT_NE(c, nullptr);
  // The gluing done and the first piece set: the second slides in.
  c->Stage = 4;
  c->Busy_Flag = 1;
  c->Shadows_P96[1]->setOpacity(254);
  c->Pieces_P96[1]->setPosition(c->Shadows_P96[1]->position() - eng::Vec2{5, 0});
  c->ToolCome(5);
  seconds(0.7);
  ASSERT_EQ(c->Busy_Flag, 0);
  press(c->Piece_Thumbs_P96[2]->position());
  ASSERT_EQ(c->Stage, 5);
  move(c->Shadows_P96[2]->position());
  EXPECT_EQ(c->Stage, 6);
  EXPECT_EQ(c->Shadows_P96[2]->opacity(), 254);
  frames(32);
  EXPECT_EQ(c->Broken_Pot_P96->resourceName(), "Pot_3_p96.png");
  EXPECT_TRUE(nearPoint(c->Pieces_P96[1]->position(), c->Shadows_P96[1]->position()));
  EXPECT_FALSE(c->Glue_Spreads_P96[1]->isVisible());
  EXPECT_FALSE(c->Whole_Pot_P96->isVisible());
  frames(6);
  EXPECT_TRUE(c->Whole_Pot_P96->isVisible());
  EXPECT_FALSE(c->Broken_Pot_P96->isVisible());
  EXPECT_FALSE(c->Pieces_P96[1]->isVisible());
  EXPECT_FALSE(c->Pieces_P96[2]->isVisible());
  EXPECT_FALSE(c->Shadows_P96[2]->isVisible());
}

}  // namespace
