// The Plinder chore scene's set-up: all 36 chore layers with the shared frame and overlays, built for chore 26,
// with the picture cache warm (the scene built once before) and cold (emptied before each build). Placeholder
// pictures. Relies on the game's app and Plinder scene code and on the engine's director and texture cache.
#include <benchmark/benchmark.h>

#include "app/globals.h"
#include "chores/plinder/chores_plinder.h"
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
  whichChores = 26;
}

// range(0): 1 warm cache, 0 cold.
void BM_PlinderSceneBuild(benchmark::State& state) {
  prepare();
  const bool warm = state.range(0) == 1;
  benchmark::DoNotOptimize(Chores_Plinder::createScene());
  eng::AutoreleasePool::instance().drain();
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      eng::TextureCache::instance().removeAllTextures();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(Chores_Plinder::createScene());
    state.PauseTiming();
    eng::AutoreleasePool::instance().drain();
    state.ResumeTiming();
  }
  eng::Director::instance().reset();
}
BENCHMARK(BM_PlinderSceneBuild)->ArgName("warm")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
