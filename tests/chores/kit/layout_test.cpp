// The set-up builders every chore scene shares: names that carry a number, and the end burst.
#include <string>

#include "chores/kit/layout.h"
#include "tests/chores/kit/kit_fixture.h"

namespace {

TEST(NumberedNameTest, PutsTheWholeNumberIntoTheName) {
  struct Case {
    const char* format;
    int number;
    const char* name;
  };
  const Case cases[] = {
      {"process_0%d_bg_Quasp.png", 5, "process_05_bg_Quasp.png"},
      {"process_0%d_bg_Quasp.png", 112, "process_0112_bg_Quasp.png"},
      {"ProcessNumber%dExit", 188, "ProcessNumber188Exit"},
      {"Bg_p%d.png", 36, "Bg_p36.png"},
      // Longer than any name the scenes make, so that none is cut short.
      {"a_name_of_sixty_characters_before_the_number_and_its_ending_%d.png", 188,
       "a_name_of_sixty_characters_before_the_number_and_its_ending_188.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::numbered(c.format, c.number), c.name) << c.format;
}

using EndBurstTest = KitTest;

TEST_F(EndBurstTest, WaitsStoppedAtTheMiddleThenRunsItsSecondsAtEachCompletion) {
  eng::ParticleSystem* burst = kit::endBurst(layer_, 1.2f, 100);
  EXPECT_EQ(burst->resourceName(), "View_End.plist");
  EXPECT_EQ(burst->parent(), layer_);
  EXPECT_EQ(burst->localZOrder(), 100);
  EXPECT_EQ(burst->position(), eng::Vec2(384, 512));
  EXPECT_EQ(burst->scale(), 1);
  // Nothing shows before the chore completes, however long the chore takes.
  for (int frames : {1, 30, 120}) {
    driver_.advance(frames);
    EXPECT_FALSE(burst->isActive()) << frames;
    EXPECT_EQ(burst->particleCount(), 0) << frames;
  }
  // Each completion's reset runs it for its seconds, then it stops again.
  for (int completion = 1; completion <= 2; ++completion) {
    burst->resetSystem();
    driver_.advance(66);
    EXPECT_TRUE(burst->isActive()) << completion;
    EXPECT_GT(burst->particleCount(), 0) << completion;
    driver_.advance(12);
    EXPECT_FALSE(burst->isActive()) << completion;
  }
}

}  // namespace
