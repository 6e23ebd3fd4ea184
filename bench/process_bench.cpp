// The Process chore scene: building the scene (every chore's nodes, parked, with the shared frame and overlays) and
// opening one chore, with the picture cache warm and cold; and one frame of the heaviest play step, the soapy hand
// over the liquid of chore 171 raising its 300 bubbles, with the frame drawn. Placeholder pictures. Relies on the
// game's app and Process scene code and on the engine's director, driver, renderer and texture cache.
#include <benchmark/benchmark.h>

#include "game/globals.h"
#include "bench/scenes.h"
#include "bench/teardown.h"
#include "chores/process/chores_process.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/render/renderer.h"
#include "engine/resources/texture.h"

namespace {

using C = Chores_Process;

void prepare() {
  eng::Director::instance().reset();
  eng::View::instance().setFrameSize({768, 1024});
  eng::View::instance().setDesignResolutionSize({768, 1024});
  ResetSharedGlobals();
}

// Builds the scene of chore state.range(0) again and again; a cold build empties the picture cache first, as on
// arriving from a screen that shares none.
void buildScenes(benchmark::State& state, bool cold) {
  prepare();
  whichChores = static_cast<int>(state.range(0));
  if (!cold) bench::discard(C::createScene());  // fills the texture cache before the timing starts
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      eng::TextureCache::instance().removeAllTextures();
      state.ResumeTiming();
    }
    eng::Scene* scene = C::createScene();
    benchmark::DoNotOptimize(scene);
    state.PauseTiming();
    bench::discard(scene);
    state.ResumeTiming();
  }
  eng::Director::instance().reset();
}

void BM_ProcessSceneBuild(benchmark::State& state) { buildScenes(state, false); }
BENCHMARK(BM_ProcessSceneBuild)->Arg(1)->Arg(171)->Unit(benchmark::kMillisecond);

void BM_ProcessSceneBuildCold(benchmark::State& state) { buildScenes(state, true); }
BENCHMARK(BM_ProcessSceneBuildCold)->Arg(1)->Unit(benchmark::kMillisecond);

// range(0): 1 draws each frame, 0 runs the step and the frame loop only.
void BM_SoapMoveFrame(benchmark::State& state) {
  bench::SoapPlay play;
  eng::Renderer renderer;
  for (auto _ : state) {
    if (play.nearTheEnd()) {
      state.PauseTiming();
      play.refill();
      state.ResumeTiming();
    }
    play.move();
    if (state.range(0)) {
      renderer.renderFrame(play.scene());
      benchmark::DoNotOptimize(renderer.frame());
    }
  }
}
BENCHMARK(BM_SoapMoveFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
