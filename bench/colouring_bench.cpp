// Colouring page figures: preparing the fill layer from the page's 768 x 1024 line art (read back, threshold,
// clear, upload), one fill covering the whole picture (prepare, scan, upload) against a memcpy of the picture's
// bytes in the same run, and the page's memory: the heap bytes it holds once built and drawn, what is still held
// after it goes, and the resident memory its build takes at its peak and once built (counters, in MB; glibc and
// Linux only), and the time the page takes to open.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "game/globals.h"
#include "bench/teardown.h"
#include "colouring/chores_tug_19_color.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/render/renderer.h"
#include "colouring/sprite_flood_fill.h"
#include "engine/base/ref.h"
#include "engine/base/resident_memory.h"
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

// A fresh director at the design size, with chore 19 (the colouring page) as the one the game is on.
void openPageSetUp() {
  Director::instance().reset();
  View::instance().setFrameSize({768, 1024});
  View::instance().setDesignResolutionSize({768, 1024});
  ResetSharedGlobals();
  whichChores = 19;
}

// The page's open as the child waits for it: the build (the fill prepared from the line art, the trimmed overlays,
// the seeds) and its first frame; dropping it is left out.
void BM_ColouringPageOpen(benchmark::State& state) {
  openPageSetUp();
  Renderer renderer;
  for (auto _ : state) {
    Scene* page = chores_tug_19_color::createScene();
    renderer.renderFrame(page);
    benchmark::DoNotOptimize(renderer.frame());
    state.PauseTiming();
    bench::discard(page);
    state.ResumeTiming();
  }
  Director::instance().reset();
}
BENCHMARK(BM_ColouringPageOpen)->Unit(benchmark::kMillisecond);

#if defined(__GLIBC__)
double heapMegabytes() { return static_cast<double>(mallinfo2().uordblks) / (1 << 20); }

double megabytes(long kb) { return static_cast<double>(kb) / 1024; }

// The page built and drawn once at scale 1, as it opens; the renderer's own frame exists before the first reading.
void BM_ColouringPageMemory(benchmark::State& state) {
  openPageSetUp();
  Renderer renderer;
  {
    RefPtr<Scene> empty = Scene::create();
    renderer.renderFrame(empty.get());
  }
  AutoreleasePool::instance().drain();
  double held = 0, left = 0, peak = 0, steady = 0;
  bool peakRead = true;
  for (auto _ : state) {
    const double before = heapMegabytes();
    peakRead = eng::restartResidentPeak() && peakRead;
    const eng::Resident_Memory start = eng::residentMemory();
    Scene* page = chores_tug_19_color::createScene();
    renderer.renderFrame(page);
    benchmark::DoNotOptimize(renderer.frame());
    held = heapMegabytes() - before;
    const eng::Resident_Memory built = eng::residentMemory();
    peak = megabytes(built.peak_kb - start.now_kb);
    steady = megabytes(built.now_kb - start.now_kb);
    bench::discard(page);
    TextureCache::instance().removeUnusedTextures();
    left = heapMegabytes() - before;
  }
  state.counters["page_MB"] = held;
  state.counters["left_after_MB"] = left;
  // Resident memory the build and first frame took at their busiest moment, and once built, above what the process
  // held before: the peak the build must keep near the page's own.
  if (peakRead) {
    state.counters["build_peak_MB"] = peak;
    state.counters["built_resident_MB"] = steady;
  }
  Director::instance().reset();
}
BENCHMARK(BM_ColouringPageMemory)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
