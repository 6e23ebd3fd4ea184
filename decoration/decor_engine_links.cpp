#include "decoration/decor_engine_links.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"

// TODO(merge): read eng::SettingsStore::instance().getInt(key, fallback) once the settings store is on this branch.
int readSettingsInt(const std::string& key, int fallback) {
  eng::logOnce("decor-settings", "decoration", "settings store not linked; \"%s\" reads %d", key.c_str(), fallback);
  return fallback;
}

// TODO(merge): eng::AudioEngine::instance().stop(id) once the audio engine is on this branch.
void stopSound(int id) { eng::logOnce("decor-stop", "decoration", "audio engine not linked; stop %d skipped", id); }

// TODO(merge): eng::AudioEngine::instance().resume(id).
void resumeSound(int id) {
  eng::logOnce("decor-resume", "decoration", "audio engine not linked; resume %d skipped", id);
}

// TODO(merge): for eng::ProgressSprite, setType(eng::ProgressType::Bar) when bar.type is 1, setMidpoint and
// setBarChangeRate.
void setProgressBar(eng::Node& node, const Progress_Bar& bar) {
  if (auto* target = dynamic_cast<Bar_Settings_Target*>(&node))
    target->setBarSettings(bar.type, bar.midpoint, bar.rate);
}
