#include "engine/director/game_start.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/application.h"
#include "engine/director/director.h"
#include "engine/settings/settings_store.h"

namespace eng {
namespace {

// Whether the game may read and write the store now. A read that failed in a game still running stops it: only
// a start after the stop reads afresh.
bool storeUsable(bool afterEnd) {
  SettingsStore& store = SettingsStore::instance();
  if (store.readFailed()) return afterEnd && store.reopen();
  if (store.isOpen()) return true;
  if (dataDirectory().empty()) {
    logAt(LogLevel::kError, "settings", "no data folder is set; the store cannot be opened");
    return false;
  }
  return store.open(dataDirectory());
}

}  // namespace

GameStart startGame() {
  Director& director = Director::instance();
  const bool again = director.hasEnded();
  if (again) {
    director.restartAfterEnd();
    AudioEngine::instance().stopAll();
  }
  if (!storeUsable(again)) {
    director.end();
    return GameStart::kStopped;
  }
  return again ? GameStart::kBeginsAgain : GameStart::kBegins;
}

bool stopOnFailedRead() {
  if (!SettingsStore::instance().readFailed()) return false;
  Director& director = Director::instance();
  if (!director.hasEnded()) director.end();
  return true;
}

}  // namespace eng
