// The Tuglet scene's joystick mower (chore 150): one driving move with the finger 50 units off the ring's centre,
// back and forth, so every move draws 100 cut dots into the lawn's stencil and runs the pass over the 50 markers;
// and the scene's set-up for that chore, with the picture cache warm and cold.
#include <benchmark/benchmark.h>

#include "game/globals.h"
#include "bench/scene_build.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"

namespace {

void BM_TugletMowerMove(benchmark::State& state) {
  eng::Director::instance().reset();
  ResetSharedGlobals();
  whichChores = 150;
  eng::RefPtr<eng::Scene> scene(chores_Tuglet::createScene());
  auto* mower = dynamic_cast<chores_Tuglet*>(scene->children().front());
  mower->Stage_T150 = 2;
  bool right = true;
  for (auto _ : state) {
    const eng::Vec2 from = right ? eng::Vec2{50, 100} : eng::Vec2{150, 100};
    const eng::Vec2 to = right ? eng::Vec2{150, 100} : eng::Vec2{50, 100};
    mower->Prev_Touch_Pos = from;
    mower->Cur_Touch_Pos = mower->Touch_Pos = to;
    mower->choresCall_150(150);
    right = !right;
  }
  benchmark::DoNotOptimize(mower->Cutter_T150->position());
  scene = nullptr;
  eng::AutoreleasePool::instance().drain();
  eng::Director::instance().reset();
}
BENCHMARK(BM_TugletMowerMove)->Unit(benchmark::kMicrosecond);

// range(0): 1 warm cache, 0 cold.
void BM_TugletMowerSceneBuild(benchmark::State& state) {
  bench::sceneBuild<chores_Tuglet>(state, 150, state.range(0) == 1);
}
BENCHMARK(BM_TugletMowerSceneBuild)->ArgName("warm")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
