/*
 * Keeps playing and paused sounds in a map by id and works out their progress from game time,
 * without timers. Most calls first bring now_ up to the frame clock, which drops one-shots that
 * have run out, and then act on what is left. An id that was handed out but is no longer in the
 * map has ended.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/resources/assets.h"
#include "engine/testing/recorder.h"

namespace eng {
namespace {

TraceFields idField(int id) { return {{"id", static_cast<int64_t>(id)}}; }

}  // namespace

AudioEngine& AudioEngine::instance() {
  static AudioEngine engine;
  return engine;
}

AudioEngine::AudioEngine() { reset(); }

// The constructor runs this too, so the Assets sources are in place before first use. Ids restart
// at 0, so an id kept from before may come to name a new sound.
void AudioEngine::reset() {
  live_.clear();
  nextId_ = 0;
  now_ = 0;
  lengthSource_ = [](const std::string& file) { return Assets::soundLength(file); };
  existsSource_ = [](const std::string& file) { return Assets::exists(file); };
}

bool AudioEngine::checkFile(const std::string& file) {
  // An empty source counts every file as missing.
  if (existsSource_ && existsSource_(file)) return true;
  logOnce("sound:" + file, "audio", "sound file \"%s\" is missing; it plays silently", file.c_str());
  return false;
}

void AudioEngine::preload(const std::string& file) {
  trace("preload", {{"file", file}});
  checkFile(file);
}

int AudioEngine::play(const std::string& file, bool loop, float volume) {
  // Needed before resumedAt is set: a stale now_ would credit the new sound with time that passed
  // before it started.
  advanceToClock();
  int id = nextId_++;
  trace("play", {{"file", file}, {"loop", loop}, {"volume", static_cast<double>(volume)}, {"id", int64_t{id}}});
  // A missing file still gets its id, loop flag and length: the game's timing must not depend on our assets.
  checkFile(file);
  Sound sound;
  sound.file = file;
  sound.loop = loop;
  sound.length = lengthSource_ ? lengthSource_(file) : Assets::kDefaultSoundLength;
  sound.resumedAt = now_;
  live_.emplace(id, std::move(sound));
  advance(now_);  // a zero-length one-shot is over at once
  return id;
}

void AudioEngine::stop(int id) {
  trace("stop", idField(id));
  advanceToClock();
  live_.erase(id);
}

void AudioEngine::stopAll() {
  trace("stopAll");
  live_.clear();
}

void AudioEngine::pause(int id) {
  trace("pause", idField(id));
  advanceToClock();
  Sound* sound = find(id);
  if (!sound) return;
  if (!sound->paused) {
    // Taken while paused is still false, because played() then adds the current stretch; setting
    // the flag first would lose it.
    sound->playedBefore = played(*sound);
    sound->paused = true;
  }
  // Paused by name now, so a later resumeAll leaves it paused.
  sound->pausedByAll = false;
}

void AudioEngine::resume(int id) {
  trace("resume", idField(id));
  advanceToClock();
  Sound* sound = find(id);
  // A sound already playing is left alone: moving its resumedAt would discard the time played
  // since.
  if (!sound || !sound->paused) return;
  sound->paused = false;
  sound->pausedByAll = false;
  sound->resumedAt = now_;
}

void AudioEngine::pauseAll() {
  trace("pauseAll");
  advanceToClock();
  for (auto& [id, sound] : live_) {
    if (sound.paused) continue;
    sound.playedBefore = played(sound);
    sound.paused = true;
    sound.pausedByAll = true;
  }
}

void AudioEngine::resumeAll() {
  trace("resumeAll");
  advanceToClock();
  for (auto& [id, sound] : live_) {
    if (!sound.pausedByAll) continue;
    sound.paused = false;
    sound.pausedByAll = false;
    sound.resumedAt = now_;
  }
}

bool AudioEngine::isLoop(int id) {
  advanceToClock();
  const Sound* sound = find(id);
  return sound && sound->loop;
}

AudioState AudioEngine::state(int id) {
  advanceToClock();
  if (const Sound* sound = find(id)) return sound->paused ? AudioState::kPaused : AudioState::kPlaying;
  // With ids 0 to 2 handed out, a missing 1 has ended, while 3 and -1 are invalid.
  return id >= 0 && id < nextId_ ? AudioState::kEnded : AudioState::kInvalid;
}

std::string AudioEngine::file(int id) {
  advanceToClock();
  const Sound* sound = find(id);
  return sound ? sound->file : std::string();
}

std::vector<int> AudioEngine::liveIds() {
  advanceToClock();
  std::vector<int> ids;
  for (const auto& [id, sound] : live_) ids.push_back(id);
  return ids;
}

void AudioEngine::update(double now) { advance(now); }

void AudioEngine::advanceToClock() { advance(currentFrame().seconds); }

// Game time only moves forward here: the director's update and the clock may be read in either order.
void AudioEngine::advance(double now) {
  now_ = std::max(now_, now);
  // Loops and paused sounds stay. Erasing invalidates pointers to the ended sounds, so callers
  // advance before find, not after.
  std::erase_if(live_, [this](const auto& entry) {
    const Sound& sound = entry.second;
    return !sound.loop && !sound.paused && played(sound) >= sound.length - kTimeEpsilon;
  });
}

// A sound started at 2 s, paused at 3.5 and resumed at 10 has playedBefore 1.5; at 10.5 it has
// played 2 s, the pause left out.
double AudioEngine::played(const Sound& sound) const {
  return sound.paused ? sound.playedBefore : sound.playedBefore + (now_ - sound.resumedAt);
}

AudioEngine::Sound* AudioEngine::find(int id) {
  auto it = live_.find(id);
  return it == live_.end() ? nullptr : &it->second;
}

}  // namespace eng
