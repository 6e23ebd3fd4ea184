// The Tuglet towel over chore 185's dirt, which spans the scene: each iteration is one touch move of 60 design
// units (60 dots into the stencil, the sound throttle and the pass over 35 markers) and one frame, back and forth
// along a line that crosses few markers, so the chore never ends; drawn or not. And the scene's set-up for the
// towel chore with the most markers (148), warm and cold.
#include <benchmark/benchmark.h>

#include "game/globals.h"
#include "bench/scene_build.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/render/renderer.h"
#include "engine/testing/driver.h"

namespace {

// range(0): 1 draws each frame, 0 runs the step and the frame loop only.
void BM_TugletTowelStroke(benchmark::State& state) {
  eng::Director::instance().reset();
  eng::View::instance().setFrameSize({768, 1024});
  eng::View::instance().setDesignResolutionSize({768, 1024});
  ResetSharedGlobals();
  whichChores = 185;
  eng::Scene* scene = chores_Tuglet::createScene();
  eng::Director::instance().runWithScene(scene);
  auto* chore = dynamic_cast<chores_Tuglet*>(scene->children().front());
  eng::Driver driver;
  driver.advance(60);  // the towel waits at its rest
  driver.touchBegan(0, chore->Tool_Thumb_T148->position());
  driver.advance();
  eng::Renderer renderer;
  int step = 0;
  for (auto _ : state) {
    // 100 to 580 and back along y = 380, 60 units a move.
    const int leg = step++ % 16;
    const float x = 100.0f + 60.0f * static_cast<float>(leg < 8 ? leg : 16 - leg);
    driver.touchMoved(0, {x, 380});
    driver.advance();
    if (state.range(0)) {
      renderer.renderFrame(scene);
      benchmark::DoNotOptimize(renderer.frame());
    }
  }
  if (chore->Stage_T185 != 2) state.SkipWithError("the towel left the hand");
  eng::Director::instance().reset();
}
BENCHMARK(BM_TugletTowelStroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// range(0): 1 warm cache, 0 cold.
void BM_TugletSceneBuild(benchmark::State& state) {
  bench::sceneBuild<chores_Tuglet>(state, 148, state.range(0) == 1);
}
BENCHMARK(BM_TugletSceneBuild)->ArgName("warm")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
