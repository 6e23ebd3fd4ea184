// The touch routes of the Process chore scene, one table per phase, each sorted by stage; for the tests that
// check which stages take touches. Relies on the kit's route rows and chores_process.h.
#pragma once

#include <span>

#include "chores/kit/touch_routes.h"
#include "chores/process/chores_process.h"

std::span<const kit::Route<Chores_Process>> Touch_Routes(kit::Touch_Phase phase);
