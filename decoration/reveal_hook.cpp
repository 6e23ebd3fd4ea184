#include "decoration/reveal_hook.h"

#include "decoration/upgrade_screen.h"
#include "engine/base/log.h"

namespace {

Reveal_Hook& installedHook() {
  static Reveal_Hook hook;
  return hook;
}

}  // namespace

void setRevealHook(Reveal_Hook hook) { installedHook() = std::move(hook); }

void runRevealHook(Upgrade_Screen& screen) {
  // A copy: a hook that installs another while it runs does not pull itself from under its own call.
  Reveal_Hook hook = installedHook();
  if (hook)
    hook(screen);
  else
    Default_Reveal(screen);
}

void Default_Reveal(Upgrade_Screen& screen) {
  eng::logf("reveal", "no reveal for location %d item %d option %d: the screen is free again", screen.Decor.LEVELNO,
            screen.Current_Item, screen.Current_Option);
  screen.Busy_Flag = 0;
}
