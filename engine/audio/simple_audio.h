// The simple effect player: fire-and-forget effects with pitch, pan and gain. Headless, so it only checks the
// file (a missing one is logged once, like the audio engine's) and reports each effect to the recorder.
#pragma once

#include <string>

namespace eng {

class SimpleAudio {
 public:
  static void playEffect(const std::string& file, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
};

}  // namespace eng
