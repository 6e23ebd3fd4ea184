// The engine's singletons put back to a new game's state around an empty data folder, for fixtures that run the
// game itself: frame loop, audio engine, analytics, log-once keys, every shared global, the host backend, a
// 768 x 1024 view, an open settings store and the exit pop-up's route; and taken down again in the reverse order.
// Relies on the engine's singletons and the shell's shared globals.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/exit_popup_ad_view.h"
#include "game/globals.h"
#include "engine/analytics/analytics.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/host/host_bridge.h"
#include "engine/settings/settings_store.h"
#include "services/scene_routes.h"
#include "services/vantaro.h"

struct Fresh_World {
  std::filesystem::path dataDir;
  eng::host::Backend* previousBackend = nullptr;

  // A folder of its own under the temporary directory, named after `prefix`; false if the settings store there
  // could not be opened.
  bool open(const std::string& prefix, eng::host::Backend* backend) {
    static int serial = 0;
    dataDir = std::filesystem::temp_directory_path() /
              (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    eng::Director::instance().reset();
    eng::AudioEngine::instance().reset();
    eng::Analytics::instance().reset();
    eng::forgetLoggedOnce();
    ResetSharedGlobals();
    Vantaro::forgetAdsAsked();
    // The coin panel opens the exit pop-up through its route, as the launch wires it.
    routes::makeExitPopup = [] { return Exit_PopUp_Ad_View::create(); };
    previousBackend = eng::host::setBackend(backend);
    eng::View::instance().close();
    eng::View::instance().setFrameSize({768, 1024});
    return eng::SettingsStore::instance().open(dataDir);
  }

  void close() {
    eng::Director::instance().reset();
    eng::AudioEngine::instance().reset();
    eng::Analytics::instance().reset();
    eng::SettingsStore::instance().close();
    routes::clearSceneRoutes();
    eng::host::setBackend(previousBackend);
    std::filesystem::remove_all(dataDir);
  }
};
