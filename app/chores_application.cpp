#include "app/chores_application.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "game/globals.h"
#include "app/loading_screen.h"
#include "app/preload_list.h"
#include "app/scene_routes.h"
#include "engine/analytics/analytics.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/game_start.h"
#include "engine/settings/settings_store.h"
#include "services/vantaro.h"

namespace {

std::unique_ptr<ChoresApplication>& applicationSlot() {
  static std::unique_ptr<ChoresApplication> slot;
  return slot;
}

void writeFirstRunSettings() {
  eng::SettingsStore& store = eng::SettingsStore::instance();
  Total_Coin = 500;
  store.setInt("TotalGameCoin", Total_Coin);
  store.flush();
  char key[32];
  for (int location = 1; location <= 6; ++location)
    for (int item = 1; item <= 7; ++item)
      for (int option = 1; option <= 5; ++option) {
        std::snprintf(key, sizeof key, "ToolUnlock_%d_%d_%d", location, item, option);
        store.setInt(key, 0);
        store.flush();
      }
  // Written last, so that a kill during the first run repeats it instead of leaving the balance unwritten.
  store.setBool("IsFirst", true);
  store.flush();
}

// Only the game's own false, or no "IsFirst" at all, calls for the first run. The game writes nothing but the
// bool, so a value of any other type (the text 'false', a number, a blob, NULL) was left after a run that
// happened, and running it again would wipe the balance and every owned option. A store that could not read it
// may well hold a run too (it saves nothing more, and the start stops the game).
bool firstRunDone() {
  eng::SettingsStore& store = eng::SettingsStore::instance();
  if (!store.contains("IsFirst")) return store.readFailed();
  if (std::optional<bool> done = store.storedBool("IsFirst")) return *done;
  if (store.readFailed()) return true;
  eng::logAt(eng::LogLevel::kWarning, "main",
             "setting \"IsFirst\" is not the bool the game writes: a run has happened, the saved settings are kept");
  return true;
}

}  // namespace

extern "C" void eng_native_app_init(_JNIEnv*) {
  eng::logf("main", "native app init");
  // The new instance is stored before the old one is deleted, as the slot's owner expects.
  std::unique_ptr<ChoresApplication> previous = std::move(applicationSlot());
  applicationSlot() = std::make_unique<ChoresApplication>();
  previous.reset();
}

ChoresApplication* choresApplication() { return applicationSlot().get(); }

ChoresApplication::~ChoresApplication() = default;

void ChoresApplication::initGLContextAttrs() { setGLContextAttrs({8, 8, 8, 8, 24, 8, 0}); }

bool ChoresApplication::applicationDidFinishLaunching() {
  eng::Director& director = eng::Director::instance();
  // A store that cannot be opened or read now leaves the game ended, with nothing shown or written.
  const eng::GameStart start = eng::startGame();
  if (start == eng::GameStart::kStopped) return false;
  // After the game has ended, a start begins it again from its start values: nothing but the settings store
  // survives. Whatever the old game left (its screen, an exit pop-up's pause, a loop stopped in the background, a
  // doubled reward, its sounds, a reward registration) would otherwise freeze or mislead the new one; the engine
  // has dropped its scenes, timers and sounds.
  if (start == eng::GameStart::kBeginsAgain) ResetSharedGlobals();
  if (!director.openGLView()) eng::View::instance().open("Chores", eng::View::instance().frameSize());
  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 60);
  // Read before the design size is set: both hold the device frame in pixels.
  ResolutionSize = director.openGLView()->frameSize();
  Device_Resosultion_Height = ResolutionSize.height;
  eng::View::instance().setDesignResolutionSize({768, 1024});

  // A host may start its activity again without unloading the library. A game still running keeps its scene, its
  // one music loop and its reward listener, so a video a pop-up asked for still pays that pop-up; a start means the
  // activity shows, so the loop runs even if no foreground came after a background.
  if (director.runningScene() || director.nextScene()) {
    eng::logf("main", "the game is already running: this start keeps it");
    director.startAnimation();
    return true;
  }
  // No screen's reward registration is carried over into a new game.
  Vantaro::removeVantaroRewardListener();

  if (!firstRunDone()) writeFirstRunSettings();
  // A read that failed here would start the game from fallbacks it cannot keep.
  if (eng::stopOnFailedRead()) return false;

  eng::AudioEngine& audio = eng::AudioEngine::instance();
  for (std::string_view sound : kPreloadSounds) audio.preload(std::string(sound));
  // One music loop: a loop an earlier start left playing makes way.
  if (audio.isLoop(soundbg)) audio.stop(soundbg);
  soundbg = audio.play(std::string(kBackgroundMusic), true, kMusicVolume);

  eng::Analytics::instance().initialise(eng::dataDirectory());
  WireSceneRoutes();
  director.runWithScene(Loding_Screen_Brightloft::createScene());
  return true;
}

void ChoresApplication::applicationDidEnterBackground() { eng::Director::instance().stopAnimation(); }

void ChoresApplication::applicationWillEnterForeground() { eng::Director::instance().startAnimation(); }
