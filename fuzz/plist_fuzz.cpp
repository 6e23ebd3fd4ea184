// Fuzzes the particle description reader: any bytes must give a sane description or nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/base/log.h"
#include "engine/resources/particle_description.h"

// Parses the input as a particle description and traps when a returned one breaks a range. No
// description at all is a valid outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A static initialiser runs once, so the silent log sink is installed on the first input only.
  static const bool quiet = (eng::setLogSink([](const std::string&, const std::string&) {}), true);
  (void)quiet;
  auto d = eng::parseParticleDescription(reinterpret_cast<const char*>(data), size, "fuzz.plist");
  if (d) {
    // Duration may be -1 but not -0.5. A NaN fails its comparison and traps too.
    bool sane = d->maxParticles >= 0 && d->maxParticles <= eng::ParticleDescription::kMaxParticlesCap &&
                d->lifespan >= 0 && std::isfinite(d->emissionRate()) && std::isfinite(d->speed) &&
                (d->duration >= 0 || d->duration == -1) && d->positionType >= 0 && d->positionType <= 2;
    if (!sane) __builtin_trap();
  }
  return 0;
}
