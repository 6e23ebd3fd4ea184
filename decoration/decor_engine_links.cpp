/*
 * Passes settings, sound and progress-bar calls on to the engine, choosing the bar call by the
 * node's runtime type.
 */
#include "decoration/decor_engine_links.h"

#include "engine/audio/audio_engine.h"
#include "engine/scene/progress_sprite.h"
#include "engine/settings/settings_store.h"

int readSettingsInt(const std::string& key, int fallback) {
  return eng::SettingsStore::instance().getInt(key, fallback);
}

void stopSound(int id) { eng::AudioEngine::instance().stop(id); }

void resumeSound(int id) { eng::AudioEngine::instance().resume(id); }

void setProgressBar(eng::Node& node, const Progress_Bar& bar) {
  if (auto* progress = dynamic_cast<eng::ProgressSprite*>(&node)) {
    // Any other type number leaves the sprite's type as it was, though midpoint and rate are still
    // set.
    if (bar.type == 1) progress->setType(eng::ProgressType::Bar);
    progress->setMidpoint(bar.midpoint);
    progress->setBarChangeRate(bar.rate);
  } else if (auto* target = dynamic_cast<Bar_Settings_Target*>(&node)) {
    target->setBarSettings(bar.type, bar.midpoint, bar.rate);
  }
}
