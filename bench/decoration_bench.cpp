// The decoration screen's set-up: one Upgrade_Screen layer built with its coin panel, hint overlay, panels, strips
// and the whole catalogue of the six locations (766 pieces, 27 emitters), on placeholder pictures. Warm: the
// texture cache already holds the pictures, as on every opening after the first; cold: the cache is emptied before
// each build. The teardown (drain of the pool) is not timed. Relies on the game's app and decoration code.
#include <benchmark/benchmark.h>

#include "game/globals.h"
#include "bench/teardown.h"
#include "decoration/upgrade_screen.h"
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

void buildOnce(benchmark::State& state, int location, bool cold) {
  LEVELNO = location;
  if (cold) {
    state.PauseTiming();
    eng::TextureCache::instance().removeAllTextures();
    state.ResumeTiming();
  }
  Upgrade_Screen* screen = Upgrade_Screen::create();
  benchmark::DoNotOptimize(screen);
  state.PauseTiming();
  bench::discard(screen);
  state.ResumeTiming();
}

void BM_DecorationScreenSetUp(benchmark::State& state) {
  prepare();
  const int location = static_cast<int>(state.range(0));
  // Fills the cache before the timing starts.
  LEVELNO = location;
  bench::discard(Upgrade_Screen::create());
  for (auto _ : state) buildOnce(state, location, false);
  eng::Director::instance().reset();
}
BENCHMARK(BM_DecorationScreenSetUp)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

void BM_DecorationScreenSetUpColdCache(benchmark::State& state) {
  prepare();
  for (auto _ : state) buildOnce(state, 1, true);
  eng::Director::instance().reset();
}
BENCHMARK(BM_DecorationScreenSetUpColdCache)->Unit(benchmark::kMillisecond);

}  // namespace
