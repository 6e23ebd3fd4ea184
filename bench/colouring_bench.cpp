// Colouring page figures: preparing the fill layer from the page's 768 x 1024 line art (read back, threshold,
// clear, upload), and one fill covering the whole picture (prepare, scan, upload) against a memcpy of the
// picture's bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "colouring/sprite_flood_fill.h"
#include "engine/base/ref.h"
#include "engine/resources/image.h"
#include "engine/resources/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace {

using namespace eng;

constexpr int kW = 768, kH = 1024;

RefPtr<Texture> pageArt() {
  Image art;
  if (!loadPng("Color_Page_1_tg_colorPage.png", art)) {
    art.width = kW;
    art.height = kH;
    art.rgba.assign(static_cast<size_t>(kW) * kH * 4, 255);
  }
  return Texture::createWithImage(art, "art");
}

void BM_FillPreparationOfThePage(benchmark::State& state) {
  RefPtr<Texture> art = pageArt();
  for (auto _ : state) {
    RefPtr<SpriteFloodFill> fill = SpriteFloodFill::create();
    fill->createTexture(Sprite::createWithTexture(art.get()));
    benchmark::DoNotOptimize(fill->cell(10, 10));
    AutoreleasePool::instance().drain();
  }
}
BENCHMARK(BM_FillPreparationOfThePage)->Unit(benchmark::kMillisecond);

void BM_FillOfTheWholePicture(benchmark::State& state) {
  Image white;
  white.width = kW;
  white.height = kH;
  white.rgba.assign(static_cast<size_t>(kW) * kH * 4, 255);
  RefPtr<Node> parent = Node::create();
  RefPtr<SpriteFloodFill> fill = SpriteFloodFill::create();
  fill->createTexture(Sprite::createWithTexture(Texture::createWithImage(white, "white")));
  parent->addChild(fill.get());
  AutoreleasePool::instance().drain();
  bool grey = false;
  for (auto _ : state) {
    // Grey over white, then white over grey: every fill covers every cell.
    grey = !grey;
    fill->fillFromPointGrayColor({384.5f, 512.5f}, grey ? Color4B{166, 166, 166, 255} : Color4B{255, 255, 255, 255});
    benchmark::DoNotOptimize(fill->cell(0, 0));
  }
}
BENCHMARK(BM_FillOfTheWholePicture)->Unit(benchmark::kMicrosecond);

void BM_MemcpyOfThePicturesBytes(benchmark::State& state) {
  std::vector<uint8_t> from(static_cast<size_t>(kW) * kH * 4, 1), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyOfThePicturesBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
