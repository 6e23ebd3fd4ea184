// Shared by the benchmarks that build screens they never run.
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace bench {

// Drops a screen that never ran the way a replaced scene is dropped: its endless actions stop first, or they would
// keep it alive, and every later benchmark would run on a heap strewn with the thousands freed at the next reset.
inline void discard(eng::Node* screen) {
  screen->cleanup();
  eng::AutoreleasePool::instance().drain();
}

}  // namespace bench
