// The hint overlay's particle bursts and praise voices: where a burst is and when it starts, the one current burst
// that a delayed start acts on, the sounds of each burst, the 1.6 s guard and the cycle of ten voice lines.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/assets.h"
#include "tests/services/hand_fixture.h"

namespace {

using eng::Vec2;
using Timed = std::vector<std::pair<double, std::string>>;

constexpr const char* kSparkle = "sparkle.plist";  // not among the project's assets: the default emitter

// Entry i is the line heard when app_cnt goes from i to i + 1, so the order here is part of what
// is tested: from 0 the first call speaks amazing.mp3, and from 9 it speaks excellent.mp3.
const std::vector<std::string> kVoiceCycle{
    "amazing.mp3",  "awesome.mp3",   "perfect.mp3",               "fantastic.mp3",           "great.mp3",
    "welldone.mp3", "wonderful.mp3", "you_are_very_telented.mp3", "you_have_got_skills.mp3", "excellent.mp3",
};

using HandBurstTest = HandFixture;

TEST_F(HandBurstTest, ParticleWaitsStoppedAtItsPlaceThenBurstsWithItsSoundAndAPraise) {
  hand->Particle({320, 480}, 1.5f, 0.5f, kSparkle);
  eng::ParticleSystem* burst = hand->Particle_Burst.get();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->parent(), hand);
  EXPECT_EQ(burst->position(), Vec2(320, 480));
  EXPECT_FLOAT_EQ(burst->scale(), 1.5f);
  // One frame short of the delay: the burst already sits in the overlay at its place and scale,
  // but has neither emitted nor sounded.
  At(0.5 - 1.0 / 60);
  EXPECT_FALSE(burst->isActive());
  EXPECT_EQ(burst->particleCount(), 0);
  EXPECT_TRUE(Sounds().empty());

  At(0.5);
  EXPECT_TRUE(burst->isActive());
  EXPECT_EQ(Timed_Sounds(), (Timed{{0.5, "tool_complete.mp3"}, {0.5, "amazing.mp3"}}));
  // The count is read six frames after the start, not at 0.5, to give the emitter time to emit.
  At(0.6);
  EXPECT_GT(burst->particleCount(), 0);
  EXPECT_EQ(app_cnt, 1);
}

TEST_F(HandBurstTest, TwoParticlesWithinOneDelayRestartOnlyTheSecondTwice) {
  // The two starts fall due at 0 + 1.0 = 1.0 s and 0.5 + 1.0 = 1.5 s. Both act on whatever
  // Particle_Burst holds when they fire, and since 0.5 s that is the second system.
  hand->Particle({100, 100}, 1, 1.0f, kSparkle);
  eng::ParticleSystem* first = hand->Particle_Burst.get();
  At(0.5);
  hand->Particle({600, 600}, 1, 1.0f, kSparkle);
  eng::ParticleSystem* second = hand->Particle_Burst.get();
  ASSERT_NE(first, second);

  // This is the first call's start, yet it wakes the second burst, because the slot was refilled
  // while the delay ran.
  At(1.0);
  EXPECT_TRUE(second->isActive());
  At(1.5);
  EXPECT_TRUE(second->isActive());
  EXPECT_FALSE(first->isActive());
  EXPECT_EQ(first->particleCount(), 0);
  EXPECT_EQ(first->parent(), hand);  // the older burst stays in the overlay
  // Both starts sound; the second falls inside the praise guard.
  EXPECT_EQ(Timed_Sounds(), (Timed{{1.0, "tool_complete.mp3"}, {1.0, "amazing.mp3"}, {1.5, "tool_complete.mp3"}}));
}

TEST_F(HandBurstTest, FullScreenParticleBurstsOnItsOwnSlotAndCheersASecondLater) {
  // With a 5 s delay this burst is still pending when the test ends at 2 s, so its sound stays out
  // of the list below, and finding it active would mean that the wrong slot was started.
  hand->Particle({100, 100}, 1, 5.0f, kSparkle);
  hand->Full_Screen_Particle({384, 512}, 2, 0.2f, kSparkle);
  eng::ParticleSystem* full = hand->Full_Screen_Burst.get();
  ASSERT_NE(full, nullptr);
  EXPECT_NE(full, hand->Particle_Burst.get());
  EXPECT_FLOAT_EQ(full->scale(), 2);
  At(0.2);
  EXPECT_TRUE(full->isActive());
  EXPECT_FALSE(hand->Particle_Burst->isActive());
  // The cheer comes 1 s after the burst and not after the call: 0.2 + 1.0 = 1.2 s.
  At(2);
  EXPECT_EQ(Timed_Sounds(), (Timed{{0.2, "NB_Full_Screen.mp3"}, {0.2, "amazing.mp3"}, {1.2, "cheer.mp3"}}));
}

TEST_F(HandBurstTest, ThreeBurstsHalfASecondApartSpeakOnlyTheFirstLine) {
  for (double t : {0.0, 0.5, 1.0}) {
    At(t);
    // A delay of 0 starts the burst inside the call: the third tool_complete.mp3 is recorded
    // although no frame follows it. The praises at 0.5 and 1.0 s fall within the 1.6 s opened at
    // 0.
    hand->Particle({200, 200}, 1, 0, kSparkle);
  }
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"tool_complete.mp3", "amazing.mp3", "tool_complete.mp3",
                                                "tool_complete.mp3"}));
  EXPECT_EQ(app_cnt, 1);
}

TEST_F(HandBurstTest, PraiseGuardLastsOnePointSixSeconds) {
  hand->Appriciation();
  // The refused call must not renew the guard. If it did, the call one frame later, at 1.6 s,
  // would be silent too.
  At(1.6 - 1.0 / 60);
  hand->Appriciation();
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"amazing.mp3"}));
  At(1.6);
  hand->Appriciation();
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"amazing.mp3", "awesome.mp3"}));
  EXPECT_EQ(app_cnt, 2);
}

TEST_F(HandBurstTest, PraiseCyclesThroughTenVoicesAndStartsAgain) {
  std::vector<std::string> expected = kVoiceCycle;
  expected.push_back("amazing.mp3");
  std::vector<int> counts;
  for (size_t i = 0; i < expected.size(); ++i) {
    // Steps of 2 s outlast the 1.6 s guard, so each of the eleven calls speaks. The eleventh finds
    // the count at 10, wraps it to 0 and counts up to 1.
    At(2.0 * static_cast<double>(i));
    hand->Appriciation();
    counts.push_back(app_cnt);
  }
  EXPECT_EQ(Sounds(), expected);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));
}

TEST_F(HandBurstTest, CounterWrapsAtTenEvenWhileTheGuardHoldsTheLineBack) {
  app_cnt = 9;
  hand->Appriciation();
  EXPECT_EQ(app_cnt, 10);
  // Same instant, so the guard refuses the line, but the wrap from 10 to 0 has been done before
  // that. The next spoken line is therefore the first of the cycle.
  hand->Appriciation();
  EXPECT_EQ(app_cnt, 0);
  At(1.6);
  hand->Appriciation();
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"excellent.mp3", "amazing.mp3"}));
}

TEST_F(HandBurstTest, PraiseCounterIsSharedByEveryOverlay) {
  // Made with create and not Mount, so Test_Scene_Hand goes on pointing at the fixture's overlay.
  Hand_Indication* other = Hand_Indication::create();
  scene->addChild(other);
  hand->Appriciation();
  other->Appriciation();  // a guard of its own, the counter of all
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"amazing.mp3", "awesome.mp3"}));
}

// A description that removes its system when finished still bursts after the delay, and then goes.
TEST_F(HandBurstTest, SelfRemovingBurstWaitsForItsDelayThenGoesWhenDone) {
  // The asset root is shared by the whole process, so it is kept here and put back at the end for
  // the tests that follow.
  const std::filesystem::path previous = eng::Assets::root();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "chores_hand_bursts";
  std::filesystem::create_directories(folder);
  // The unnamed stream closes at the end of this statement, so the file is complete before
  // Particle loads it.
  std::ofstream(folder / "short.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
         "<key>maxParticles</key><integer>20</integer><key>duration</key><real>0.1</real>"
         "<key>particleLifespan</key><real>0.2</real><key>speed</key><real>50</real>"
         "<key>autoRemoveOnFinish</key><true/></dict></plist>\n";
  eng::Assets::setRoot(folder);

  hand->Particle({300, 300}, 1, 1.0f, "short.plist");
  eng::ParticleSystem* burst = hand->Particle_Burst.get();
  // While it waits, the system is stopped and has no particles, which must not count as finished.
  // It then emits from 1.0 to 1.1 s, and its last particles live 0.2 s more, to about 1.3 s, well
  // before the check at 2.0.
  At(1.0);
  EXPECT_EQ(burst->parent(), hand);
  At(1.1);
  EXPECT_GT(burst->particleCount(), 0);
  At(2.0);
  EXPECT_EQ(burst->parent(), nullptr);
  EXPECT_EQ(hand->Particle_Burst.get(), burst);  // still held, so a late start is harmless

  eng::Assets::setRoot(previous);
  std::filesystem::remove_all(folder);
}

TEST_F(HandBurstTest, ViewCompleteTextShowsThePictureAndVoiceOfTheSharedCount) {
  // From 5 the count wraps to 1, and the new count names both the picture and the voice file.
  ViewCompleteText_Count = 5;
  hand->ViewCompleteText();
  EXPECT_EQ(ViewCompleteText_Count, 1);
  EXPECT_EQ(hand->Praise_Image->resourceName(), "ViewEndIMage_1_Quasp.png");
  EXPECT_TRUE(hand->Praise_Image->isVisible());
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"ViewEndSD_1_Quasp.mp3"}));
  At(2.2);
  EXPECT_FALSE(hand->Praise_Image->isVisible());
  EXPECT_FLOAT_EQ(hand->Praise_Image->scale(), 0);
}

}  // namespace
