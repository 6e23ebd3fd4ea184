// The action manager's cost per frame: N nodes each running an endless three-step sequence, one update per
// iteration; and the cost of stopping and restarting every node's action (per-target lookups).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/actions.h"
#include "engine/base/clock.h"
#include "engine/director/director.h"
#include "engine/scene/node.h"

namespace {

using namespace eng;

// One round lasts 0.5 + 0.5 + 0.25 = 1.25 s, or 75 updates at 1/60 s.
Action* threeSteps() {
  return RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {10, 0}), ScaleTo::create(0.5f, 1.2f),
                                                DelayTime::create(0.25f)));
}

struct Crowd {
  explicit Crowd(int n) {
    nodes.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      nodes.emplace_back(Node::create());
      nodes.back()->runAction(threeSteps());
    }
    // Clears the set-up's autoreleased objects before timing starts; the nodes survive through the
    // references in the vector.
    AutoreleasePool::instance().drain();
  }
  // The action manager is the director's and outlives the crowd, so actions left in it would add
  // to the next run's cost. This body runs before the vector is destroyed, while the nodes still
  // exist.
  ~Crowd() {
    Director::instance().actionManager().removeAllActions();
    AutoreleasePool::instance().drain();
  }
  std::vector<RefPtr<Node>> nodes;
};

uint64_t frame = 0;

// The counter is never reset, so frame numbers keep rising across benchmarks; frame 90 gives a
// clock time of 1.5 s.
void nextFrame(ActionManager& manager) {
  ++frame;
  setCurrentFrame({frame, static_cast<double>(frame) / 60});
  manager.update(1.0f / 60);
}

void BM_StepThreeStepSequences(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  ActionManager& manager = Director::instance().actionManager();
  for (auto _ : state) nextFrame(manager);
  state.SetComplexityN(state.range(0));
  // Rate inverted is elapsed time over node updates, in seconds: 100 iterations of 1000 nodes in
  // 0.01 s give 1e-7, shown as 100n.
  state.counters["ns_per_node"] =
      benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_StepThreeStepSequences)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_RestartEveryNodesAction(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  ActionManager& manager = Director::instance().actionManager();
  for (auto _ : state) {
    for (RefPtr<Node>& node : crowd.nodes) {
      node->stopAllActions();
      node->runAction(threeSteps());
    }
    nextFrame(manager);
    // Drained within the timed loop, so the pool's clean-up counts towards the cost and
    // autoreleased actions don't pile up over iterations.
    AutoreleasePool::instance().drain();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RestartEveryNodesAction)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
