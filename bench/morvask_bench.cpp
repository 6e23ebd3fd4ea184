// The Morvask chore scene's set-up: all 33 chores' nodes, the 350 markers, the frame and overlays, with the chore
// of the row opened; once with the picture cache warm and once cold (emptied before each build). Placeholder
// pictures. Relies on the game's app and Morvask scene code and on the engine's director and texture cache.
#include <benchmark/benchmark.h>

#include "app/globals.h"
#include "chores/morvask/chores_morvask.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/resources/texture.h"

namespace {

void prepare() {
  eng::Director::instance().reset();
  eng::View::instance().setFrameSize({768, 1024});
  eng::View::instance().setDesignResolutionSize({768, 1024});
  ResetSharedGlobals();
}

// range(0): the chore; range(1): 1 keeps the cache warm, 0 empties it before every build.
void BM_MorvaskSceneBuild(benchmark::State& state) {
  prepare();
  whichChores = static_cast<int>(state.range(0));
  const bool warm = state.range(1) != 0;
  benchmark::DoNotOptimize(Chores_Morvask::createScene());
  eng::AutoreleasePool::instance().drain();
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      eng::TextureCache::instance().removeAllTextures();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(Chores_Morvask::createScene());
    state.PauseTiming();
    eng::AutoreleasePool::instance().drain();
    state.ResumeTiming();
  }
  eng::Director::instance().reset();
}
BENCHMARK(BM_MorvaskSceneBuild)->Args({56, 1})->Args({56, 0})->Args({88, 1})->Unit(benchmark::kMillisecond);

}  // namespace
