// What every chore scene does as it opens, whatever its class: the banner squash on its layer, the ads bridge's
// three calls (no reward listener, then the top banner and no icon ad in the scene's order), and the analytics
// screen "ProcessNumber%d" with its start event for `whichChores`, with ExitName set to the exit event the exit
// pop-up reports.
// Relies on the banner squash, the shared globals, the ads bridge and the analytics client.
#pragma once

#include "engine/scene/node.h"

namespace kit {

// The order of the two ads calls after the reward listener is removed; scenes differ in it.
enum class Ads_Order { Banner_Then_Icon, Icon_Then_Banner };

void Open_Chore_Screen(eng::Node* layer, Ads_Order ads = Ads_Order::Banner_Then_Icon);

}  // namespace kit
