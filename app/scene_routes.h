// Fills the shared services' scene slots (services/scene_routes.h) with the screens of this build, so that the
// coin panel's home and location buttons, the exit pop-up's Yes, the chooser's tap and the end of the coin pop-up
// open them, and installs the decoration screen's reveal. Called by the launch.
#pragma once

void WireSceneRoutes();
