// The shared globals now live in game/; this name stays for the sources that still include it from here.
#pragma once

#include "game/globals.h"
