/*
 * Sends the effect's settings to the recorder, then borrows the audio engine's file check; no
 * instance or id is created to stop or pause.
 */
#include "engine/audio/simple_audio.h"

#include "engine/audio/audio_engine.h"
#include "engine/testing/recorder.h"

namespace eng {

void SimpleAudio::playEffect(const std::string& file, float pitch, float pan, float gain) {
  trace("effect", {{"file", file},
                   {"pitch", static_cast<double>(pitch)},
                   {"pan", static_cast<double>(pan)},
                   {"gain", static_cast<double>(gain)}});
  AudioEngine::instance().checkFile(file);
}

}  // namespace eng
