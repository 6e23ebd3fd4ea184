// The sound throttle in its two forms, and the registry of loops a scene stops when it is left.
#include "chores/kit/loop_sounds.h"
#include "chores/kit/sound_throttle.h"
#include "tests/chores/kit/kit_fixture.h"

namespace {

using eng::AudioEngine;
using eng::AudioState;

using KitSoundsTest = KitTest;

// The timer sprite is the throttle: while an action runs on it, a new sound is refused. At 60
// frames a second 0.4 s is 24 frames, so the call after 12 frames is refused and the one after 12
// + 14 = 26 plays.
TEST_F(KitSoundsTest, OneShotPlaysOnlyWhenTheTimerIsIdleAndStopsAtOnce) {
  eng::Sprite* timer = sprite({10000, 10000});
  int id = eng::kInvalidAudioId;
  EXPECT_TRUE(kit::throttledSound(timer, id, "rub.mp3", 0.4f));
  const int first = id;
  EXPECT_FALSE(kit::throttledSound(timer, id, "rub.mp3", 0.4f));
  driver_.advance(12);
  EXPECT_FALSE(kit::throttledSound(timer, id, "rub.mp3", 0.4f));
  EXPECT_EQ(timesPlayed("rub.mp3"), 1);
  driver_.advance(14);
  EXPECT_TRUE(kit::throttledSound(timer, id, "rub.mp3", 0.4f));
  EXPECT_EQ(timesPlayed("rub.mp3"), 2);
  EXPECT_NE(id, first);

  // Stopping has to clear the timer as well as the id: no frame passes before the next call, which
  // would be refused if the timer's action were still running.
  kit::stopThrottled(timer, id);
  EXPECT_EQ(timer->numberOfRunningActions(), 0);
  EXPECT_EQ(id, eng::kInvalidAudioId);
  EXPECT_TRUE(kit::throttledSound(timer, id, "rub.mp3", 0.4f));
  EXPECT_EQ(timesPlayed("rub.mp3"), 3);
}

TEST_F(KitSoundsTest, PausedLoopPlaysOnlyAfterAHitAndGoesWithTheScene) {
  kit::Loop_Sounds loops;
  int id = eng::kInvalidAudioId;
  kit::startPausedLoop(loops, id, "dryer.mp3");
  EXPECT_EQ(AudioEngine::instance().state(id), AudioState::kPaused);
  kit::resumeLoop(id);
  EXPECT_EQ(AudioEngine::instance().state(id), AudioState::kPlaying);
  loops.stopAll();
  EXPECT_FALSE(AudioEngine::instance().isLoop(id));
  EXPECT_EQ(id, eng::kInvalidAudioId);
}

TEST_F(KitSoundsTest, LoopStartedAgainReplacesItsCopyAndLeavingStopsAllButTheMusic) {
  const int music = AudioEngine::instance().play("music.mp3", true, 1.0f);
  ASSERT_EQ(music, 0);
  kit::Loop_Sounds loops;
  int wrench = eng::kInvalidAudioId, rats = eng::kInvalidAudioId, never = eng::kInvalidAudioId;
  loops.track(never);
  const int first = loops.start(wrench, "wrench.mp3");
  // The same member is started twice, so the first copy must be stopped before its id is
  // overwritten, or the scene would lose the id it needs to stop that loop.
  const int second = loops.start(wrench, "wrench.mp3");
  EXPECT_FALSE(AudioEngine::instance().isLoop(first));
  EXPECT_TRUE(AudioEngine::instance().isLoop(second));
  loops.start(rats, "rats.mp3");
  // A copy, since stopAll() puts the invalid id back into the members it stops and the check below
  // needs the sound's own id.
  const int ratsId = rats;

  loops.stopAll();
  EXPECT_FALSE(AudioEngine::instance().isLoop(second));
  EXPECT_FALSE(AudioEngine::instance().isLoop(ratsId));
  // The member that never held a sound stops nothing: its invalid id is not the music's 0.
  EXPECT_TRUE(AudioEngine::instance().isLoop(music));
  EXPECT_EQ(never, eng::kInvalidAudioId);
}

}  // namespace
