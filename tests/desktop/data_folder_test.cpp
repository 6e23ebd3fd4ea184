// The data folder as the README describes it: where it is without --data-dir, the probe a killed run leaves, and a
// settings file that is no store.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/desktop/runner_fixture.h"

namespace {

using chores_runner_test::RunnerTest;
using chores_runner_test::RunResult;

// $XDG_DATA_HOME/chores, else $HOME/.local/share/chores, else chores-data in the current folder.
TEST_F(RunnerTest, WithoutADataFolderTheRunnerTakesTheThreeDefaultsInTurn) {
  const std::filesystem::path xdg = dir_ / "xdg", home = dir_ / "home", here = dir_ / "here";
  std::filesystem::create_directories(here);
  struct Case {
    const char* name;
    std::string env;  // for env(1)
    std::filesystem::path folder;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME set", "XDG_DATA_HOME=" + xdg.string() + " HOME=" + home.string(), xdg / "chores"},
      {"XDG_DATA_HOME empty", "XDG_DATA_HOME= HOME=" + home.string(), home / ".local" / "share" / "chores"},
      {"neither", "-u XDG_DATA_HOME -u HOME", here / "chores-data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefix_ = "cd " + here.string() + " && env " + c.env + " ";
    RunResult r = run("", "wait 0.1\nscreenshot first\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(c.folder / "settings.sqlite"));
    EXPECT_TRUE(std::filesystem::is_regular_file(c.folder / "screenshots" / "first.png"));
    for (const Case& other : cases)
      EXPECT_EQ(std::filesystem::exists(other.folder), other.folder == c.folder) << other.folder;
    for (const std::filesystem::path& made : {xdg, home, here / "chores-data"}) std::filesystem::remove_all(made);
  }
}

// A run killed between writing its probe and removing it leaves the probe behind: the next run removes it and plays,
// and leaves none itself.
TEST_F(RunnerTest, AProbeLeftByAKilledRunIsRemovedAndTheRunPlays) {
  const std::filesystem::path probe = dir_ / "data" / ".chores-probe";
  std::filesystem::create_directories(probe.parent_path());
  std::ofstream(probe) << "ok";
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE("run " + std::to_string(attempt));
    RunResult r = run(data(), "wait 0.1\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(probe));
  }
}

// A settings.sqlite that is no store is kept, as it was, as settings.sqlite.corrupt-N (the first N not taken), with
// one warning; the run starts with empty settings, as a first launch, and exits 0.
TEST_F(RunnerTest, ASettingsFileThatIsNoStoreIsMovedAsideAndTheRunStartsAfresh) {
  const std::filesystem::path data = dir_ / "data", store = data / "settings.sqlite";
  std::filesystem::create_directories(data);
  const auto bytesOf = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Case {
    const char* name;
    std::function<void()> make;
    std::function<bool(const std::filesystem::path&)> kept;
  };
  const Case cases[] = {
      {"garbage", [&] { std::ofstream(store) << "not a store at all"; },
       [&](const std::filesystem::path& p) { return bytesOf(p) == "not a store at all"; }},
      {"a folder", [&] { std::filesystem::create_directories(store / "inside"); },
       [](const std::filesystem::path& p) { return std::filesystem::is_directory(p / "inside"); }},
      {"a FIFO", [&] { ::mkfifo(store.c_str(), 0644); },
       [](const std::filesystem::path& p) { return std::filesystem::is_fifo(p); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store the last run left (and its log) gives way to the file that is no store.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store.string() + suffix);
    c.make();
    const std::string aside = "settings.sqlite.corrupt-" + std::to_string(++n);
    RunResult r = run(this->data() + " --dump-settings --set whichChores=int:40", "wait 0.1\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.rfind("chores: settings: " + store.string() + " is not a readable settings store", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("moved it to " + aside + " and starting with empty settings\n"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(c.kept(data / aside)) << aside;
    ASSERT_EQ(r.lines.size(), 1u);
    for (const char* value : {"\"IsFirst\":true", "\"TotalGameCoin\":500", "\"whichChores\":40"})
      EXPECT_NE(r.lines[0].find(value), std::string::npos) << value;
  }
}

}  // namespace
