// What keeps a Plinder chore from counting without its gesture: the pump (133) counts a stroke only after the
// handle went up to its top, and each stroke disarms it; a let-go apple (123) blocks the bowl until it is
// back.
#include <gtest/gtest.h>

#include <string>

#include "chores/kit/layout.h"
#include "chores/plinder/plinder_rows.h"
#include "tests/chores/plinder/plinder_fixture.h"

namespace {

using namespace plinder_tag;

class PumpTest : public PlinderTest {
 protected:
  void SetUp() override {
    PlinderTest::SetUp();
    c_ = open(133);
    ASSERT_NE(c_, nullptr);
    at(1.1);
    handle_ = c_->P(133).tool;
    take();
  }
  void take() {
    press({658, 400});
    ASSERT_EQ(handle_->tag(), kInHand);
  }
  std::string ball() const { return c_->Ball_P133->resourceName(); }

  Chores_Plinder* c_ = nullptr;
  eng::Sprite* handle_ = nullptr;
};

// The top is y 618: a finger at 617 does not arm the pump, 618 does; the stroke counts on the way down, shows the
// ball of the new count at once, and leaves the handle out of hand and the pump disarmed.
TEST_F(PumpTest, AStrokeCountsOnlyAfterTheTopAndDisarmsThePump) {
  EXPECT_EQ(ball(), "ball_01_plinder.png");
  move({658, 617});
  EXPECT_FALSE(c_->Pump_Armed_P133);
  move({658, 420});
  EXPECT_EQ(c_->Done_Count, 0) << "not pulled to the top";
  move({658, 618});
  EXPECT_TRUE(c_->Pump_Armed_P133);
  move({658, 420});
  EXPECT_EQ(c_->Done_Count, 1);
  EXPECT_FALSE(c_->Pump_Armed_P133);
  EXPECT_EQ(ball(), "ball_02_plinder.png");
  EXPECT_EQ(handle_->tag(), kArriving);
  move({658, 700});
  EXPECT_EQ(handle_->position().y, 438) << "out of hand: the move does nothing";
  lift({658, 700});
  frames(12);
  EXPECT_EQ(handle_->tag(), kReady);

  // Taken again at the bottom: pushing down counts nothing until the handle has been up again.
  take();
  move({658, 430});
  move({658, 420});
  EXPECT_EQ(c_->Done_Count, 1);
  EXPECT_EQ(ball(), "ball_02_plinder.png");
  move({658, 640});
  move({658, 420});
  EXPECT_EQ(c_->Done_Count, 2);
  EXPECT_EQ(ball(), "ball_03_plinder.png");
}

// While a let-go apple flies back (0.5 s) the bowl takes no other apple; once it is back the next one is taken.
class ApplesTest : public PlinderTest {};

TEST_F(ApplesTest, ALetGoAppleBlocksTheBowlUntilItIsBack) {
  PlinderTest& t = *this;
  Chores_Plinder* c = open(123);
  ASSERT_NE(c, nullptr);
  at(1.1);
  const std::vector<eng::Sprite*>& apples = c->P(123).targets;
  const eng::Vec2 first = apples[0]->position(), second = apples[1]->position();
  t.pressAt(first);
  ASSERT_EQ(apples[0]->tag(), kInHand);
  t.moveTo({200, 700});
  t.liftAt({200, 700});
  EXPECT_EQ(c->Bowl_P123->opacity(), 254);
  t.wait(12);
  const int touches = t.timesPlayed("touch_.mp3");
  t.pressAt(second);
  EXPECT_EQ(apples[1]->tag(), kReady) << "taken while the first was on its way back";
  EXPECT_EQ(t.timesPlayed("touch_.mp3"), touches);
  t.liftAt(second);
  t.wait(30);
  EXPECT_EQ(c->Bowl_P123->opacity(), 255);
  EXPECT_TRUE(near(apples[0]->position(), first));
  t.pressAt(second);
  EXPECT_EQ(apples[1]->tag(), kInHand);
}

}  // namespace
