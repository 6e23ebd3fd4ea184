// The one place every host's start and every frame go through with the settings store: a store that cannot be
// opened or read now is left as it is, and the game stops (Director::end) before it shows or writes anything from
// it. The host sees the stop as hasEnded() and reports it. Relies on the director, the store and the audio engine.
#pragma once

namespace eng {

enum class GameStart {
  kStopped,      // the store cannot be opened or read now: the game has ended and nothing of it began
  kBegins,       // the first start in the process, or a start while the game runs
  kBeginsAgain,  // a start after the game ended: the old game's scenes, timers, queues and sounds are gone
};

// A start of the game, before anything is shown. After an end the old game is dropped first, so that nothing it
// leaves behind writes into the store opened again. The store is opened from the data folder when it is closed,
// and again when a read that failed stopped the game; it is kept when it is open and readable. A host that writes
// settings before the game's own start (the runner's --set) calls it first; the game's start then finds it open.
GameStart startGame();

// True, with the game ended, when a read of the store failed this run: what the game would show or write next
// would come from a fallback. Each frame asks before it runs and at its end; the game's start after its reads.
bool stopOnFailedRead();

}  // namespace eng
