// The sound throttle of rubbing and scratching: however fast the moves come, a work sound starts at most once per
// hold time. Two forms, as the scenes have them: a one-shot replayed only while a timer node runs no action (the
// node then runs a delay of the hold), or a loop started paused at pick-up and resumed by every hit.
// Relies on the engine's audio engine and actions, and on Loop_Sounds. A scene names its timer node (a parked
// sprite, or a chore picture nothing else animates) and its id member: kit::throttledSound(Timer, Rub_Id, f, 0.5f).
#pragma once

#include <string>

#include "chores/kit/loop_sounds.h"
#include "engine/scene/node.h"

namespace kit {

// Plays `file` once into `id` unless `timer` still runs the hold of the last one; true when it played.
bool throttledSound(eng::Node* timer, int& id, const std::string& file, float hold);
// The hold ends and the sound `id` holds stops: the next hit plays at once.
void stopThrottled(eng::Node* timer, int& id);

// The loop form: `file` looping into `id`, paused at once; resumeLoop on each hit lets it play on.
int startPausedLoop(Loop_Sounds& loops, int& id, const std::string& file);
void resumeLoop(int id);

}  // namespace kit
