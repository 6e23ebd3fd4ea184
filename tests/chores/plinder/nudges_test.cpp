// The nudge of chore 131 (glows on the waiting rubbish with "magical_stars.mp3"): it comes 3 s after each throw
// and only over the rubbish still lying, and it is silent from the last throw on, through the praise and the pop-up.
#include <gtest/gtest.h>

#include "tests/chores/plinder/plinder_fixture.h"

namespace {

using namespace plinder_tag;

class RubbishNudgeTest : public PlinderTest {};

TEST_F(RubbishNudgeTest, TheNudgeComesThreeSecondsAfterAThrowAndNeverAfterTheLast) {
  Chores_Plinder* c = open(131);
  ASSERT_NE(c, nullptr);
  at(1.1);
  const std::vector<eng::Sprite*>& items = c->P(131).targets;
  for (std::size_t k = 0; k < items.size(); ++k) {
    SCOPED_TRACE(k + 1);
    press(items[k]->position());
    ASSERT_EQ(items[k]->tag(), kInHand);
    move(c->Bin_P131->position());
    lift(c->Bin_P131->position());
    ASSERT_EQ(items[k]->tag(), kFinished);
    const uint64_t thrown = frame();
    if (k + 1 == items.size()) break;
    frames(3 * 60 + 2);
    const auto nudged = firstPlay("magical_stars.mp3", thrown);
    ASSERT_TRUE(nudged);
    EXPECT_NEAR(static_cast<double>(*nudged - thrown), 3 * 60, 2);
    EXPECT_FALSE(c->Glows_P131[k + 1]->isVisible()) << "no glow over rubbish in the bin";
    EXPECT_TRUE(c->Glows_P131[k + 2]->isVisible()) << "a glow over the rubbish still lying";
  }
  ASSERT_TRUE(c->Chore_Complete);
  const uint64_t last = frame();
  frames(8 * 60);
  ASSERT_TRUE(firstPlay("pop_up_open.mp3", last)) << "the pop-up came";
  EXPECT_FALSE(firstPlay("magical_stars.mp3", last)) << "the nudge sounded after the last throw";
}

}  // namespace
