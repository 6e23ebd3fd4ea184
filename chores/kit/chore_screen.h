// What every chore scene does as it opens, whatever its class: the banner squash on its layer, the ads bridge's
// three calls (no reward listener, the top banner, no icon ad), and the analytics screen "ProcessNumber%d" with
// its start event for `whichChores`, with ExitName set to the exit event the exit pop-up reports.
// Relies on the banner squash, the shared globals, the ads bridge and the analytics client.
#pragma once

#include "engine/scene/node.h"

namespace kit {

void Open_Chore_Screen(eng::Node* layer);

}  // namespace kit
