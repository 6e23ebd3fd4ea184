// The first run's settings work: 212 sets (the coin total, 210 unlock options, the first-run flag), each followed by
// a flush, then the end of the frame, which syncs the store once; on a new store in a fresh temporary folder.
// Reported in wall time: the sync's cost is waiting for the disk, not CPU. Relies on Google Benchmark and a
// writable temp folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/settings/settings_store.h"

namespace {

std::filesystem::path freshFolder(int run) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("settings_bench_" + std::to_string(::getpid()) + "_" + std::to_string(run));
  std::filesystem::remove_all(dir);
  return dir;
}

// The coins and options first and the first-run flag last, so that a kill part-way repeats the first run.
void firstRunSettings(eng::SettingsStore& store) {
  store.setInt("TotalGameCoin", 100);
  store.flush();
  char key[64];
  for (int a = 0; a < 7; ++a)
    for (int b = 0; b < 6; ++b)
      for (int c = 0; c < 5; ++c) {
        std::snprintf(key, sizeof key, "ToolUnlock_%d_%d_%d", a, b, c);
        store.setInt(key, 0);
        store.flush();
      }
  store.setBool("IsFirst", false);
  store.flush();
  store.sync();  // the end of the frame
}

void BM_FirstRunSettings(benchmark::State& state) {
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::path dir = freshFolder(run++);
    eng::SettingsStore store;
    store.open(dir);
    state.ResumeTiming();
    firstRunSettings(store);
    state.PauseTiming();
    if (store.flushCount() != 212 || store.setCount() != 212) state.SkipWithError("wrong counts");
    store.close();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstRunSettings)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with opening the new store (folder creation, WAL switch, integrity check, schema) inside the timing.
void BM_FirstRunSettingsWithOpen(benchmark::State& state) {
  int run = 1000000;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::path dir = freshFolder(run++);
    state.ResumeTiming();
    eng::SettingsStore store;
    store.open(dir);
    firstRunSettings(store);
    store.close();
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstRunSettingsWithOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
