// The Morvask chore scene's set-up: all 33 chores' nodes, the 350 markers, the frame and overlays, with the chore
// of the row opened; once with the picture cache warm and once cold.
#include "bench/scene_build.h"
#include "chores/morvask/chores_morvask.h"

namespace {

// range(0): the chore; range(1): 1 keeps the cache warm, 0 empties it before every build.
void BM_MorvaskSceneBuild(benchmark::State& state) {
  bench::sceneBuild<Chores_Morvask>(state, static_cast<int>(state.range(0)), state.range(1) != 0);
}
BENCHMARK(BM_MorvaskSceneBuild)->Args({56, 1})->Args({56, 0})->Args({88, 1})->Unit(benchmark::kMillisecond);

}  // namespace
