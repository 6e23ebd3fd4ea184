// Hold-to-run work: pieces that run a timed path only while the finger is down. The first press starts the path
// once; a release pauses the pieces where they stand (every running action freezes mid-step) and the next press
// resumes them, so the path never restarts and never runs twice.
// Relies on the engine's node pause and resume. A scene keeps a started flag (0 or 1) and calls
// `kit::holdRun(pieces, Done_Count, [&] { ...start the path... })` from its press and kit::pauseRun(pieces)
// from its release.
#pragma once

#include <functional>
#include <initializer_list>

#include "engine/scene/node.h"

namespace kit {

// Resumes the pieces if the path has started; otherwise marks it started and runs `start`.
void holdRun(std::initializer_list<eng::Node*> pieces, int& started, const std::function<void()>& start);
// Freezes the pieces with all their actions.
void pauseRun(std::initializer_list<eng::Node*> pieces);

}  // namespace kit
