// Renderer figures: a full 768 x 1024 frame of 500 placeholder sprites of 100 x 100, each its own texture,
// scattered over the screen (upright; faded, so every pixel blends; turned and scaled, which samples
// bilinearly), and reading back a 768 x 1024 render texture with and without the vertical flip.
#include <benchmark/benchmark.h>

#include "engine/base/random.h"
#include "engine/director/view.h"
#include "engine/render/renderer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

using namespace eng;

enum class Look { Upright, Faded, Turned };

RefPtr<Scene> scatteredSprites(Look look) {
  View::instance().setDesignResolutionSize({768, 1024});
  View::instance().setFrameSize({768, 1024});
  seedRandom(1);
  RefPtr<Scene> scene = Scene::create();
  scene->addChild(LayerColor::create({30, 30, 60, 255}));
  for (int i = 0; i < 500; ++i) {
    RefPtr<Texture> texture = Texture::createPlaceholder("bench " + std::to_string(i % 20) + ".png", {100, 100});
    Sprite* s = Sprite::createWithTexture(texture.get());
    s->setPosition(randomFloat(0, 768), randomFloat(0, 1024));
    if (look == Look::Faded) s->setOpacity(200);
    if (look == Look::Turned) {
      s->setRotation(randomFloat(0, 360));
      s->setScale(randomFloat(0.8f, 1.2f));
    }
    scene->addChild(s);
  }
  AutoreleasePool::instance().drain();
  return scene;
}

void BM_FrameOf500Sprites(benchmark::State& state) {
  RefPtr<Scene> scene = scatteredSprites(Look::Upright);
  Renderer renderer;
  for (auto _ : state) {
    renderer.renderFrame(scene.get());
    benchmark::DoNotOptimize(renderer.frame().data());
  }
}
BENCHMARK(BM_FrameOf500Sprites)->Unit(benchmark::kMillisecond);

// Not opaque: every pixel blends.
void BM_FrameOf500FadedSprites(benchmark::State& state) {
  RefPtr<Scene> scene = scatteredSprites(Look::Faded);
  Renderer renderer;
  for (auto _ : state) {
    renderer.renderFrame(scene.get());
    benchmark::DoNotOptimize(renderer.frame().data());
  }
}
BENCHMARK(BM_FrameOf500FadedSprites)->Unit(benchmark::kMillisecond);

void BM_FrameOf500TurnedSprites(benchmark::State& state) {
  RefPtr<Scene> scene = scatteredSprites(Look::Turned);
  Renderer renderer;
  for (auto _ : state) {
    renderer.renderFrame(scene.get());
    benchmark::DoNotOptimize(renderer.frame().data());
  }
}
BENCHMARK(BM_FrameOf500TurnedSprites)->Unit(benchmark::kMillisecond);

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
