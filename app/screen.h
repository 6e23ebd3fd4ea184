// The screen helpers now live in game/ (and the advertising buttons in services/); this name stays for the
// sources that still include them from here.
#pragma once

#include "game/screen.h"
#include "services/ad_buttons.h"
