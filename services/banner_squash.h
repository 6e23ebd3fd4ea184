// The banner squash every chore scene runs on its own layer: at once and then every second for as long as the
// node runs its actions, it restarts the background music if it no longer loops and, once the host reports a
// banner that fits the frame, squashes the node vertically, anchored at the bottom, by that height over the frame.
// Relies on the ads bridge (banner height), the audio engine and the shared globals.
#pragma once

#include "engine/scene/node.h"

void viewScale(eng::Node* node);
