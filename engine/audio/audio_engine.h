// The audio engine: numbered sound instances that play, pause, resume and end by game time. Headless, so no
// device: it keeps each instance's state and reports every call to the recorder.
// Relies on the frame clock (engine/base/clock.h) for time and on Assets for sound files and lengths.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

constexpr int kInvalidAudioId = -1;

enum class AudioState {
  kInvalid,  // never handed out
  kPlaying,
  kPaused,
  kEnded,  // played to its length, or stopped
};

class AudioEngine {
 public:
  using LengthSource = std::function<double(const std::string& file)>;
  using ExistsSource = std::function<bool(const std::string& file)>;

  static AudioEngine& instance();
  AudioEngine();

  // Tests: forget every sound, count ids from 0 again, read lengths and files from Assets again.
  void reset();
  // Where one-shot lengths and file presence come from (Assets by default).
  void setLengthSource(LengthSource source) { lengthSource_ = std::move(source); }
  void setExistsSource(ExistsSource source) { existsSource_ = std::move(source); }

  void preload(const std::string& file);
  // Starts an instance and returns its id; ids count from 0 and are never reused.
  int play(const std::string& file, bool loop = false, float volume = 1.0f);
  void stop(int id);
  void stopAll();
  void pause(int id);
  void resume(int id);  // only a paused sound
  void pauseAll();
  void resumeAll();  // only what pauseAll paused

  bool isLoop(int id);  // a looping instance that is playing or paused
  AudioState state(int id);
  std::string file(int id);      // "" for an unknown or ended id
  std::vector<int> liveIds();    // playing or paused, in id order

  // The director calls this each frame; queries also read the frame clock, so either way answers are current.
  void update(double now);

  // True when the file is there; a missing one is logged once. Shared with the effect player.
  bool checkFile(const std::string& file);

 private:
  struct Sound {
    std::string file;
    bool loop = false;
    double length = 0;
    double playedBefore = 0;  // play time gathered before the last resume
    double resumedAt = 0;     // game time of the start or the last resume
    bool paused = false;
    bool pausedByAll = false;
  };

  void advance(double now);
  void advanceToClock();
  double played(const Sound& sound) const;
  Sound* find(int id);

  std::map<int, Sound> live_;
  int nextId_ = 0;
  double now_ = 0;
  LengthSource lengthSource_;
  ExistsSource existsSource_;
};

}  // namespace eng
