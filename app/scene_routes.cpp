#include "app/scene_routes.h"

#include "decoration/upgrade_screen.h"
#include "engine/director/director.h"

void OpenDecorationScreen() { eng::Director::instance().replaceScene(Upgrade_Screen::createScene()); }

void MountLevelScreenCoinPanel(Level_Screen*) {}
