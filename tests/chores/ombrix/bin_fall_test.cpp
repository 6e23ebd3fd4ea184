// The garbage of chore 103 on its way into the bin: every piece turns through two full turns, and only pieces 5 and
// 6 shrink to half their size; the others land at full size.
#include <gtest/gtest.h>

#include "tests/chores/ombrix/ombrix_fixture.h"

namespace {

class BinFallTest : public OmbrixTest {};

TEST_F(BinFallTest, OnlyPiecesFiveAndSixShrinkAsTheyFallIn) {
  Chores_ombrix* scene = open(103);
  ASSERT_NE(scene, nullptr);
  Chores_ombrix& c = *scene;
  frames(5);
  const eng::Vec2 bin = c.Dustbin_Front_P103->position();
  // From the top down: pieces 1 and 8 overlap, and a touch on both ends with 8 in hand, so 8 goes first.
  for (int k = 9; k >= 1; --k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(c.Stage, 0);
    press(c.Garbage_P103[k]->position());
    ASSERT_EQ(c.Dragged_Index_P103, k);
    move(bin);
    ASSERT_EQ(c.Stage, 2);
    lift(bin);
    frames(57);  // the jump and the first half of the fall: the shrink is done
    EXPECT_FLOAT_EQ(c.Garbage_P103[k]->scale(), k == 5 || k == 6 ? 0.5f : 1.0f);
    frames(15);  // landed, and the next turn has come
    EXPECT_FLOAT_EQ(c.Garbage_P103[k]->rotation(), 720);
  }
}

}  // namespace
