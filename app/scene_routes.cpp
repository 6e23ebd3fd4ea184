#include "app/scene_routes.h"

#include "engine/base/log.h"

void OpenDecorationScreen() { eng::logf("routes", "the decoration screen is not part of this build yet"); }

void MountLevelScreenCoinPanel(Level_Screen*) {}
