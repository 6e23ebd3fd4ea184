// What the play families of the Process chore scene take from the chore kit, under short names, and this
// scene's hint overlay (calls through it are skipped when it could not be made).
// Relies on the kit's sounds and hit areas and on the hint overlay global.
#pragma once

#include "chores/kit/node_rects.h"
#include "chores/kit/sounds.h"
#include "chores/process/chores_process.h"
#include "services/hand_indication.h"

namespace process_play {

inline Safe_Hand hand() { return Safe_Hand(HandIndication_Chores_Process); }

using kit::pictureRect;
using kit::playOnce;
// An action step that plays a file once.
inline eng::CallFunc* sound(const char* file) { return kit::soundStep(file); }

}  // namespace process_play
