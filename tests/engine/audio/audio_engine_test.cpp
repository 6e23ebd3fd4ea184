/*
 * Drives the audio engine through its sound lifecycle without real playback, by moving the frame
 * clock and comparing states. The fixture resets the shared engine and gives it fixed file lengths
 * and a fixed answer to whether a file exists, so end times can be worked out by hand. One test
 * walks a table of timed steps on a single engine, where each row builds on the state left by the
 * rows before it. The others compare what the recorder received from the calls.
 */
#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/simple_audio.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/testing/recorder.h"
#include "tests/support/log_lines.h"

namespace eng {
namespace {

constexpr const char* kMusic = "bgm.mp3";
constexpr const char* kClick = "click.wav";     // 0.5 s
constexpr const char* kLong = "long.wav";       // 2 s
constexpr const char* kMissing = "gone.ogg";    // not in the folder; its table length is 1 s

// Game time as the director keeps it: a sum of 1/60 s steps, so exact lengths meet rounding.
double frameSeconds(int frame) {
  // Added up step by step rather than computed as frame / 60.0, which could differ in the last
  // bits and miss the rounding that the end checks have to cope with.
  double t = 0;
  for (int i = 0; i < frame; ++i) t += 1.0 / 60;
  return t;
}

void setFrame(int frame) { setCurrentFrame({static_cast<uint64_t>(frame), frameSeconds(frame)}); }

class AudioEngineTest : public ::testing::Test {
 protected:
  // The clock goes back to 0 before the engine is reset, and the sources are set after the reset
  // so that it cannot discard them.
  void SetUp() override {
    setFrame(0);
    // Several tests use the same missing file, and each expects its message to be logged afresh.
    forgetLoggedOnce();
    audio.reset();
    audio.setLengthSource([](const std::string& file) {
      if (file == kClick) return 0.5;
      if (file == kLong) return 2.0;
      return 1.0;
    });
    audio.setExistsSource([](const std::string& file) { return file != kMissing; });
  }
  void TearDown() override {
    audio.reset();
    setFrame(0);
  }

  AudioEngine& audio = AudioEngine::instance();
  Recorder recorder;
  ScopedRecorder scope{recorder};
};

enum class Op { kPlay, kStop, kStopAll, kPause, kResume, kPauseAll, kResumeAll, kCheck, kUpdate };

// One row of the lifecycle table: move time, perform the operation, then compare the state and
// loop flag of one id.
struct Step {
  int frame;  // the clock moves here first; kUpdate only tells the engine, the clock stays
  Op op;
  int id;  // kPlay: the id it must return; otherwise the id acted on and checked
  // Expected after the operation, as is loop; for kPlay, loop is also the flag passed in.
  AudioState state;
  bool loop;
  const char* file = nullptr;  // kPlay
  const char* why = "";
};

constexpr auto P = AudioState::kPlaying;
constexpr auto Z = AudioState::kPaused;
constexpr auto E = AudioState::kEnded;
constexpr auto I = AudioState::kInvalid;

// Only time spent playing counts towards a length. Id 2 lasts 2 s: it plays from frame 30 to 60,
// is paused until 180, and needs 90 more frames, so it ends at 270. Id 4 starts at 300, loses
// frames 300 to 360 to pauseAll, and ends at 360 + 120 = 480. Rows must stay in order, because ids
// are handed out by counting the plays before them.
TEST_F(AudioEngineTest, InstancesFollowTheirLifecycle) {
  const Step steps[] = {
      {0, Op::kPlay, 0, P, true, kMusic, "the first sound is the music, id 0"},
      {0, Op::kPlay, 1, P, false, kClick, "ids count up"},
      {29, Op::kCheck, 1, P, false, nullptr, "just before its length"},
      {30, Op::kCheck, 1, E, false, nullptr, "a one-shot ends after its length"},
      {30, Op::kCheck, 0, P, true, nullptr, "a loop never ends"},
      {30, Op::kPlay, 2, P, false, kLong},
      {60, Op::kPause, 2, Z, false, nullptr, "paused after 0.5 s of play"},
      {180, Op::kCheck, 2, Z, false, nullptr, "pause time does not count"},
      {180, Op::kResume, 2, P, false},
      {269, Op::kCheck, 2, P, false, nullptr, "1.99 s played"},
      {270, Op::kCheck, 2, E, false, nullptr, "2 s played"},
      {270, Op::kPause, 2, E, false, nullptr, "an ended id ignores pause"},
      {270, Op::kResume, 2, E, false, nullptr, "and resume"},
      {300, Op::kPlay, 3, P, false, kLong},
      {300, Op::kPause, 3, Z, false, nullptr, "paused one by one"},
      {300, Op::kPlay, 4, P, false, kLong},
      {300, Op::kPauseAll, 4, Z, false},
      {300, Op::kCheck, 0, Z, true, nullptr, "a paused loop is still a loop"},
      {360, Op::kResumeAll, 4, P, false, nullptr, "resumeAll wakes what pauseAll paused"},
      {360, Op::kCheck, 0, P, true},
      {360, Op::kCheck, 3, Z, false, nullptr, "but not a sound paused by itself"},
      {360, Op::kResume, 4, P, false, nullptr, "resume of a playing sound changes nothing"},
      {479, Op::kCheck, 4, P, false},
      {480, Op::kCheck, 4, E, false, nullptr, "the pauseAll second did not count"},
      {480, Op::kPauseAll, 0, Z, true},
      {480, Op::kPause, 0, Z, true, nullptr, "paused by name while all are paused"},
      {480, Op::kResumeAll, 0, Z, true, nullptr, "so resumeAll leaves it"},
      {480, Op::kResume, 0, P, true},
      {480, Op::kStop, 99, I, false, nullptr, "stop of an unknown id"},
      {480, Op::kStop, kInvalidAudioId, I, false, nullptr, "stop of the invalid id"},
      {480, Op::kCheck, 0, P, true, nullptr, "leaves the music playing"},
      {480, Op::kPlay, 5, P, true, kMissing, "a missing file still gets an id and its loop flag"},
      {480, Op::kPlay, 6, P, false, kMissing},
      {539, Op::kUpdate, 6, P, false, nullptr, "the director's update moves time too"},
      {540, Op::kUpdate, 6, E, false, nullptr, "and ends the silent one-shot after its length"},
      {540, Op::kCheck, 5, P, true},
      {600, Op::kStop, 0, E, false, nullptr, "a stopped sound is over"},
      {600, Op::kStop, 0, E, false, nullptr, "stopping it again does nothing"},
      {600, Op::kStopAll, 5, E, false},
      {600, Op::kCheck, 3, E, false, nullptr, "stopAll ends paused sounds too"},
      {600, Op::kPlay, 7, P, false, kClick, "ids are never reused"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "frame " << s.frame << ", id " << s.id << ": " << s.why);
    // Passes the time to the engine alone, while the global clock stays at the last frame set. Id
    // 6 starts at frame 480 with a length of 1 s, so it must end at 540 through update by itself.
    if (s.op == Op::kUpdate) {
      audio.update(frameSeconds(s.frame));
    } else {
      setFrame(s.frame);
    }
    switch (s.op) {
      case Op::kPlay: EXPECT_EQ(audio.play(s.file, s.loop, 0.8f), s.id); break;
      case Op::kStop: audio.stop(s.id); break;
      case Op::kStopAll: audio.stopAll(); break;
      case Op::kPause: audio.pause(s.id); break;
      case Op::kResume: audio.resume(s.id); break;
      case Op::kPauseAll: audio.pauseAll(); break;
      case Op::kResumeAll: audio.resumeAll(); break;
      case Op::kCheck:
      case Op::kUpdate: break;
    }
    // Checked after every operation, so calls that should do nothing are tested as strictly as
    // those that change something.
    EXPECT_EQ(audio.state(s.id), s.state);
    EXPECT_EQ(audio.isLoop(s.id), s.loop);
  }
  // Ended and stopped sounds must leave the live list; just the click started by the last row
  // remains.
  EXPECT_EQ(audio.liveIds(), std::vector<int>{7});

  // The file was played twice, as ids 5 and 6, but gives one line.
  EXPECT_EQ(logLines(recorder, kMissing).size(), 1u) << "a missing file is logged once";
}

// Every call is recorded as the game made it, even one that has nothing to act on.
TEST_F(AudioEngineTest, EveryCallIsRecordedWithItsFields) {
  audio.preload(kClick);
  int id = audio.play(kMusic, true, 0.5f);
  audio.pause(id);
  audio.resume(id);
  // No sound has this id, and the call must still appear in the record.
  audio.stop(42);
  audio.pauseAll();
  audio.resumeAll();
  audio.stopAll();
  SimpleAudio::playEffect(kClick, 1.5f, -0.25f, 0.75f);

  std::string lines;
  for (const TraceEvent& e : recorder.events()) {
    std::string line = e.ev;
    // Fields are joined in the order they were recorded, so the expected text fixes their order as
    // well as their values.
    for (const auto& [key, value] : e.fields) line += " " + key + "=" + toJson(value);
    lines += line + "\n";
  }
  EXPECT_EQ(lines,
            "preload file=\"click.wav\"\n"
            "play file=\"bgm.mp3\" loop=true volume=0.5 id=0\n"
            "pause id=0\n"
            "resume id=0\n"
            "stop id=42\n"
            "pauseAll\n"
            "resumeAll\n"
            "stopAll\n"
            "effect file=\"click.wav\" pitch=1.5 pan=-0.25 gain=0.75\n");
}

// The three calls share one once-only message: whichever meets the missing file first logs it, and
// the other two stay silent.
TEST_F(AudioEngineTest, MissingFileIsLoggedOnceAcrossPreloadPlayAndEffects) {
  audio.preload(kMissing);
  audio.play(kMissing);
  SimpleAudio::playEffect(kMissing);
  ASSERT_EQ(recorder.eventsOf("log").size(), 1u);
  EXPECT_NE(recorder.eventsOf("log")[0].str("text").find("gone.ogg"), std::string::npos);
}

}  // namespace
}  // namespace eng
