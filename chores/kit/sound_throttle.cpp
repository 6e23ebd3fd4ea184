// The sound throttle of the chore scenes.
#include "chores/kit/sound_throttle.h"

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"

namespace kit {

// Limits how often work sounds start, using either a delay on a timer node or a loop that waits
// paused. The timer's running actions are the lock, so an unrelated action on that node blocks the
// sound too, and a null timer plays nothing.
bool throttledSound(eng::Node* timer, int& id, const std::string& file, float hold) {
  if (!timer || timer->numberOfRunningActions() > 0) return false;
  id = eng::AudioEngine::instance().play(file, false, 1.0f);
  timer->runAction(eng::DelayTime::create(hold));
  return true;
}

void stopThrottled(eng::Node* timer, int& id) {
  if (timer) timer->stopAllActions();
  // Runs even without a timer, so the sound still stops.
  Loop_Sounds::stop(id);
}

int startPausedLoop(Loop_Sounds& loops, int& id, const std::string& file) {
  loops.start(id, file);
  eng::AudioEngine::instance().pause(id);
  return id;
}

void resumeLoop(int id) {
  // A hit that comes while no loop is held does nothing.
  if (id != eng::kInvalidAudioId) eng::AudioEngine::instance().resume(id);
}

}  // namespace kit
