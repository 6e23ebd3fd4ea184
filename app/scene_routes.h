// Where the shell hands over to screens of later subsystems: the decoration screen opened from the chooser, the
// coin panel mounted on it, the route slots of the shared services and the decoration reveal, filled at launch.
#pragma once

class Level_Screen;

// Replaces the running scene with the decoration screen of LEVELNO.
void OpenDecorationScreen();
// Mounts the chooser's coin panel (counter slid in, location button parked, home and more buttons placed).
void MountLevelScreenCoinPanel(Level_Screen* screen);
// Fills the services' route slots whose screens are in this build (services/scene_routes.h) and installs the
// decoration screen's reveal.
void WireLaterScreens();
