// The Plinder chore scene's set-up: all 36 chore layers with the shared frame and overlays, built for chore 26,
// with the picture cache warm and cold.
#include "bench/scene_build.h"
#include "chores/plinder/chores_plinder.h"

namespace {

// range(0): 1 warm cache, 0 cold.
void BM_PlinderSceneBuild(benchmark::State& state) {
  bench::sceneBuild<Chores_Plinder>(state, 26, state.range(0) == 1);
}
BENCHMARK(BM_PlinderSceneBuild)->ArgName("warm")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
