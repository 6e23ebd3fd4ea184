// Fills the shared services' scene slots with the shell's screens (and the decoration screen), so that the coin
// panel's home button, the exit pop-up's Yes and the end of the coin pop-up open them. Called by the launch.
#pragma once

void WireSceneRoutes();
