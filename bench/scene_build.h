// One chore scene's set-up as a benchmark body: the scene built for a chore number with the picture cache warm
// (built once before) or cold (emptied before every build); placeholder pictures. Each build is discarded outside
// the timing, as a replaced scene is. Relies on the game's globals, the engine's director and texture cache.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/teardown.h"
#include "game/globals.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/resources/texture.h"
#include "engine/scene/scene.h"

namespace bench {

template <class Scene>
void sceneBuild(benchmark::State& state, int chore, bool warm) {
  eng::Director::instance().reset();
  eng::View::instance().setFrameSize({768, 1024});
  eng::View::instance().setDesignResolutionSize({768, 1024});
  ResetSharedGlobals();
  whichChores = chore;
  bench::discard(Scene::createScene());
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      eng::TextureCache::instance().removeAllTextures();
      state.ResumeTiming();
    }
    eng::Scene* scene = Scene::createScene();
    benchmark::DoNotOptimize(scene);
    state.PauseTiming();
    bench::discard(scene);
    state.ResumeTiming();
  }
  eng::Director::instance().reset();
}

}  // namespace bench
