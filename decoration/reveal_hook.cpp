/*
 * Holds the one hook shared by all screens, with a fallback that frees the screen at once, and
 * forwards the reveal engine's sound and burst requests to the audio engine and the hint overlay.
 */
#include "decoration/reveal_hook.h"

#include "decoration/reveal_engine.h"
#include "decoration/upgrade_screen.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "services/hand_indication.h"

namespace {

Reveal_Hook& installedHook() {
  // Built on the first call, so installing a hook works even during static initialisation; it
  // starts empty, which selects the default.
  static Reveal_Hook hook;
  return hook;
}

}  // namespace

void setRevealHook(Reveal_Hook hook) { installedHook() = std::move(hook); }

void runRevealHook(Upgrade_Screen& screen) {
  // A copy: a hook that installs another while it runs does not pull itself from under its own call.
  Reveal_Hook hook = installedHook();
  // Calling an empty std::function would throw.
  if (hook)
    hook(screen);
  else
    Default_Reveal(screen);
}

void Default_Reveal(Upgrade_Screen& screen) {
  eng::logf("reveal", "no reveal for location %d item %d option %d: the screen is free again", screen.Decor.LEVELNO,
            screen.Current_Item, screen.Current_Option);
  // No track runs here to reach a release step, so the flag must be cleared now.
  screen.Busy_Flag = 0;
}

void Engine_Reveal(Upgrade_Screen& screen) {
  RunAction_Method(screen.Reveal, screen.Decor.LEVELNO, screen.Current_Item, screen.Current_Option);
}

int Upgrade_Screen::Screen_Reveal_Host::playSound(const std::string& file, bool loop, float volume) {
  // Ambience_Start keeps this id in the option's slot to pause, resume and stop the loop later.
  return eng::AudioEngine::instance().play(file, loop, volume);
}

void Upgrade_Screen::Screen_Reveal_Host::pauseSound(int id) { eng::AudioEngine::instance().pause(id); }

void Upgrade_Screen::Screen_Reveal_Host::resumeSound(int id) { eng::AudioEngine::instance().resume(id); }

void Upgrade_Screen::Screen_Reveal_Host::stopSound(int id) { eng::AudioEngine::instance().stop(id); }

void Upgrade_Screen::Screen_Reveal_Host::particle(eng::Vec2 point, float scale, float delay, const std::string& plist) {
  // Without an overlay the burst is dropped and the reveal carries on.
  if (screen.Hand) screen.Hand->Particle(point, scale, delay, plist);
}
