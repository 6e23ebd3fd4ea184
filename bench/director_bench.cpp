// Frame loop and touch dispatch costs: one frame of a scene of N nodes with one timer per ten nodes, draw order of
// N nodes, and one touch (began and ended) over 1,000 single-touch listeners.
#include <benchmark/benchmark.h>

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/scene.h"

namespace {

using namespace eng;

// A scene of n nodes: groups of 100 under layers, a little like a chore scene's props.
Scene* buildScene(int n) {
  Scene* scene = Scene::create();
  Node* group = nullptr;
  for (int i = 1; i < n; ++i) {
    if (!group || group->children().size() == 100) {
      group = Node::create();
      scene->addChild(group, i % 3);
      ++i;
    }
    Node* node = Node::create();
    node->setPosition(static_cast<float>(i % 768), static_cast<float>(i % 1024));
    group->addChild(node, i % 5 - 2);
  }
  return scene;
}

// Half the timers run every frame, half every 0.1 s.
void scheduleTimers(Scene* scene, int count, int* sink) {
  int made = 0;
  std::vector<Node*> all = drawOrder(scene);
  for (size_t i = 0; i < all.size() && made < count; i += 10, ++made) {
    float interval = made % 2 ? 0.1f : 0;
    all[i]->schedule([sink](float) { ++*sink; }, "t", interval);
  }
}

// Steps frames of a scene of n nodes (n from the benchmark's argument) once `start` has given it its work.
template <class Start>
void measureFrames(benchmark::State& state, Start start) {
  Director& director = Director::instance();
  director.reset();
  int n = static_cast<int>(state.range(0));
  Scene* scene = buildScene(n);
  director.runWithScene(scene);
  int sink = 0;
  start(scene, n, &sink);
  director.stepFrame();
  for (auto _ : state) director.stepFrame();
  benchmark::DoNotOptimize(sink);
  state.SetComplexityN(n);
  director.reset();
}

void BM_FrameWithTimers(benchmark::State& state) {
  measureFrames(state, [](Scene* scene, int n, int* sink) { scheduleTimers(scene, n / 10, sink); });
}
BENCHMARK(BM_FrameWithTimers)->Arg(1000)->Arg(5000)->Arg(20000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// The reference frame: every node runs a three-step sequence for ever, plus one timer for every ten nodes.
void BM_FrameWithActionsAndTimers(benchmark::State& state) {
  measureFrames(state, [](Scene* scene, int n, int* sink) {
    for (Node* node : drawOrder(scene))
      node->runAction(RepeatForever::create(Sequence::create(
          MoveBy::create(0.5f, Vec2(10, 0)), ScaleTo::create(0.5f, 1.2f), DelayTime::create(0.25f))));
    scheduleTimers(scene, n / 10, sink);
  });
}
BENCHMARK(BM_FrameWithActionsAndTimers)->Arg(1000)->Arg(5000)->Arg(20000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_DrawOrder(benchmark::State& state) {
  Director::instance().reset();
  int n = static_cast<int>(state.range(0));
  RefPtr<Scene> scene = buildScene(n);
  std::vector<Node*> order;  // reused frame after frame, as the renderer does
  for (auto _ : state) {
    drawOrder(scene.get(), order);
    benchmark::DoNotOptimize(order.data());
  }
  state.SetComplexityN(n);
  scene = nullptr;
  Director::instance().reset();
}
BENCHMARK(BM_DrawOrder)->Arg(1000)->Arg(5000)->Arg(20000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_TouchOver1000Listeners(benchmark::State& state) {
  Director& director = Director::instance();
  director.reset();
  Scene* scene = buildScene(1001);
  director.runWithScene(scene);
  int asked = 0;
  for (Node* node : drawOrder(scene)) {
    if (node == scene) continue;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&asked](Touch*, Event*) { return ++asked < 0; };  // nobody claims: all are asked
    director.eventDispatcher().addEventListenerWithSceneGraphPriority(l, node);
  }
  director.stepFrame();
  EventDispatcher& dispatcher = director.eventDispatcher();
  for (auto _ : state) {
    dispatcher.dispatchTouches(TouchPhase::Began, {{0, {100, 100}}}, scene);
    dispatcher.dispatchTouches(TouchPhase::Ended, {{0, {100, 100}}}, scene);
  }
  benchmark::DoNotOptimize(asked);
  state.counters["listeners"] = static_cast<double>(dispatcher.listenerCount());
  director.reset();
}
BENCHMARK(BM_TouchOver1000Listeners)->Unit(benchmark::kMicrosecond);

}  // namespace
