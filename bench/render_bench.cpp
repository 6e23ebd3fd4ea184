// Renderer figures: a full 768 x 1024 frame of 500 placeholder sprites of 100 x 100, each its own texture,
// scattered over the screen (upright; faded, so every pixel blends; turned and scaled, standing still or moving,
// which samples bilinearly; the moving turned frame over the upright one, measured side by side); the floor they
// are held to, copying the same sprites' pixels into the frame once with memcpy; and reading back a 768 x 1024
// render texture with and without the vertical flip.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/scenes.h"
#include "engine/render/renderer.h"
#include "engine/scene/render_texture.h"

namespace {

using namespace eng;
using bench::Look;

void drawFrames(benchmark::State& state, Look look) {
  RefPtr<Scene> scene = bench::scatteredSprites(look);
  Renderer renderer;
  for (auto _ : state) {
    renderer.renderFrame(scene.get());
    benchmark::DoNotOptimize(renderer.frame().data());
  }
}

void BM_FrameOf500Sprites(benchmark::State& state) { drawFrames(state, Look::Upright); }
BENCHMARK(BM_FrameOf500Sprites)->Unit(benchmark::kMillisecond);

// Not opaque: every pixel blends.
void BM_FrameOf500FadedSprites(benchmark::State& state) { drawFrames(state, Look::Faded); }
BENCHMARK(BM_FrameOf500FadedSprites)->Unit(benchmark::kMillisecond);

// Standing still, each sprite is laid from what its second frame kept.
void BM_FrameOf500TurnedSprites(benchmark::State& state) { drawFrames(state, Look::Turned); }
BENCHMARK(BM_FrameOf500TurnedSprites)->Unit(benchmark::kMillisecond);

// The same sprites each moved by a quarter pixel every frame, so that every frame samples them all afresh.
void BM_FrameOf500MovingTurnedSprites(benchmark::State& state) {
  RefPtr<Scene> scene = bench::scatteredSprites(Look::Turned);
  Renderer renderer;
  float step = 0.25f;
  for (auto _ : state) {
    for (Node* node : scene->children()) node->setPosition(node->position() + Vec2(step, 0));
    step = -step;
    renderer.renderFrame(scene.get());
    benchmark::DoNotOptimize(renderer.frame().data());
  }
}
BENCHMARK(BM_FrameOf500MovingTurnedSprites)->Unit(benchmark::kMillisecond);

// The moving turned frame over the upright one, both drawn in every iteration, one after the other: on a shared
// machine the two then meet the same moment of its load, so their ratio (the counter) holds where the two
// benchmarks above, run apart, each swing. The same 500 sprites serve both, turned and scaled or upright in turn,
// so that both frames read the same 20 MB of texels as the benchmarks above do. Each timed frame follows an untimed
// one of its own kind, as in those benchmarks: a turned frame straight after an upright one finds much of what it
// reads still in the cache, and would read low.
void BM_MovingTurnedOverUprightFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  RefPtr<Scene> scene = bench::scatteredSprites(Look::Turned);
  struct Pose {
    Node* node;
    float rotation, scale;
  };
  std::vector<Pose> poses;
  for (Node* node : scene->children())
    if (dynamic_cast<Sprite*>(node)) poses.push_back({node, node->rotation(), node->scale()});
  Renderer renderer;
  float step = 0.25f;
  auto draw = [&] {
    renderer.renderFrame(scene.get());
    benchmark::DoNotOptimize(renderer.frame().data());
  };
  auto timed = [&](Clock::duration& total) {
    const auto start = Clock::now();
    draw();
    total += Clock::now() - start;
  };
  auto moveTurned = [&] {
    for (const Pose& p : poses) p.node->setPosition(p.node->position() + Vec2(step, 0));
    step = -step;
  };
  Clock::duration upright{}, turned{};
  for (auto _ : state) {
    for (const Pose& p : poses) p.node->setRotation(0), p.node->setScale(1);
    draw();
    timed(upright);
    for (const Pose& p : poses) p.node->setRotation(p.rotation), p.node->setScale(p.scale);
    moveTurned();
    draw();
    moveTurned();
    timed(turned);
  }
  state.counters["turned_over_upright"] =
      std::chrono::duration<double>(turned).count() / std::chrono::duration<double>(upright).count();
}
BENCHMARK(BM_MovingTurnedOverUprightFrame)->Unit(benchmark::kMillisecond);

// The upright frame's floor: the same clear, then each sprite's rows copied into its place, clipped to the frame.
// Each sprite's rows come from its own texture, as the renderer reads them: copying one picture 500 times would
// read 40 KB that never leaves the nearest cache, where the frame reads 20 MB of texels.
void BM_CopyOf500SpritesPixels(benchmark::State& state) {
  RefPtr<Scene> scene = bench::scatteredSprites(Look::Upright);
  constexpr int kW = 768, kH = 1024, kSide = 100;
  struct Place {
    const uint8_t* texels;
    int x0, y0, x1, y1;
  };
  std::vector<Place> places;
  for (Node* node : scene->children()) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) continue;
    Rect box = node->boundingBox();
    int x = static_cast<int>(std::lround(box.minX())), y = kH - static_cast<int>(std::lround(box.maxY()));
    const uint8_t* texels = sprite->texture()->pixels().rgba.data();
    // Start at the first texel that lands on the frame.
    texels += (static_cast<size_t>(std::max(0, -y)) * kSide + std::max(0, -x)) * 4;
    places.push_back({texels, std::max(0, x), std::max(0, y), std::min(kW, x + kSide), std::min(kH, y + kSide)});
  }
  std::vector<uint32_t> frame(static_cast<size_t>(kW) * kH);
  for (auto _ : state) {
    std::fill(frame.begin(), frame.end(), 0xFF000000u);
    for (const Place& p : places)
      for (int y = p.y0; y < p.y1; ++y)
        std::memcpy(&frame[static_cast<size_t>(y) * kW + p.x0], p.texels + static_cast<size_t>(y - p.y0) * kSide * 4,
                    static_cast<size_t>(p.x1 - p.x0) * 4);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyOf500SpritesPixels)->Unit(benchmark::kMillisecond);

void BM_RenderTextureReadBack(benchmark::State& state) {
  bool flip = state.range(0) != 0;
  RefPtr<RenderTexture> rt = RenderTexture::create(768, 1024);
  rt->beginWithClear(0.2f, 0.4f, 0.6f, 0.5f);
  rt->end();
  for (auto _ : state) {
    Image image = rt->newImage(flip);
    benchmark::DoNotOptimize(image.rgba.data());
  }
}
BENCHMARK(BM_RenderTextureReadBack)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
