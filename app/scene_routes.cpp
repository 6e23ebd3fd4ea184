/*
 * Stores functions in the shared route slots and installs the reveal hook, so no screen is built
 * here; each is created only when its slot is called.
 */
#include "app/scene_routes.h"

#include "app/exit_popup_ad_view.h"
#include "app/level_screen.h"
#include "app/main_screen.h"
#include "decoration/reveal_hook.h"
#include "decoration/upgrade_screen.h"
#include "services/scene_routes.h"

void WireSceneRoutes() {
  routes::openTitleScreen = &MainScreen::createScene;
  routes::openLocationChooser = &Level_Screen::createScene;
  routes::openDecorationScreen = &Upgrade_Screen::createScene;
  routes::makeExitPopup = [] { return Exit_PopUp_Ad_View::create(); };
  setRevealHook(Engine_Reveal);
}
