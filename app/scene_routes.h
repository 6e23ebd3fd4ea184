// Where the shell hands over to screens of later subsystems: the decoration screen opened from the chooser and
// the coin panel mounted on it. Each arrives with its own class; until then the call logs and does nothing.
#pragma once

class Level_Screen;

// Replaces the running scene with the decoration screen of LEVELNO.
void OpenDecorationScreen();
// Mounts the chooser's coin panel (counter slid in, location button parked, home and more buttons placed).
void MountLevelScreenCoinPanel(Level_Screen* screen);
