// The loop-sound registry of the chore scenes.
#include "chores/kit/loop_sounds.h"

#include <algorithm>

#include "engine/audio/audio_engine.h"

namespace kit {

int Loop_Sounds::start(int& id, const std::string& file, float volume) {
  // A loop started again must not leave its previous copy playing for ever.
  stop(id);
  track(id);
  id = eng::AudioEngine::instance().play(file, true, volume);
  return id;
}

void Loop_Sounds::track(int& id) {
  if (std::find(ids_.begin(), ids_.end(), &id) == ids_.end()) ids_.push_back(&id);
}

void Loop_Sounds::stop(int& id) {
  // Never a stop of the invalid id: id 0 is a real sound (the music), so only ids we hold are stopped.
  if (id != eng::kInvalidAudioId) eng::AudioEngine::instance().stop(id);
  id = eng::kInvalidAudioId;
}

void Loop_Sounds::stopAll() {
  for (int* id : ids_) stop(*id);
}

}  // namespace kit
