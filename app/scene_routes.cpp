#include "app/scene_routes.h"

#include "decoration/reveal_hook.h"
#include "decoration/upgrade_screen.h"
#include "engine/director/director.h"
#include "services/scene_routes.h"

void OpenDecorationScreen() { eng::Director::instance().replaceScene(Upgrade_Screen::createScene()); }

void MountLevelScreenCoinPanel(Level_Screen*) {}

void WireLaterScreens() {
  routes::openDecorationScreen = &Upgrade_Screen::createScene;
  setRevealHook(Engine_Reveal);
}
