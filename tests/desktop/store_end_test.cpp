// The runner's end on a settings store that failed under it: it runs in a child of the test process, on the store's
// test file system, with a fault, a kill or a removed folder, and the store must hold what it held or the run must
// say it did not save (exit 1).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "desktop/runner.h"
#include "tests/engine/settings/power_cut_vfs.h"
#include "tests/engine/settings/progress.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;
using eng::testing::PowerCutVfs;
using Call = PowerCutVfs::Call;
using State = std::map<std::string, std::string>;

State stored(const fs::path& data) {
  State s;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((data / "settings.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &q, nullptr) == SQLITE_OK)
      while (sqlite3_step(q) == SQLITE_ROW)
        s[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return s;
}

struct Outcome {
  int status = 0;     // as waitpid gives it
  bool fired = false;  // a planned fault failed a call
  std::string err;
};

class StoreEndTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("chores-store-end-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "script.txt") << "wait 0.3\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path data() const { return dir_ / "data"; }

  // runMain in a child whose store runs on the test file system, set up by `plan` (faults, a kill). Its standard
  // output goes to `watch`, read here while the child runs, when given, else nowhere.
  Outcome run(const std::vector<std::string>& extra, const std::function<void()>& plan,
              const std::function<void(FILE* output)>& watch = {}) {
    const fs::path errFile = dir_ / "stderr.txt";
    int output[2] = {-1, -1};
    if (watch && ::pipe(output) != 0) return {};
    // A small pipe: the child's output waits on the watch, so the run goes no further than the watch has read.
    if (watch) ::fcntl(output[0], F_SETPIPE_SZ, 4096);
    const int out = output[1];
    const auto meanwhile = [&] {
      if (!watch) return;
      ::close(out);
      FILE* in = ::fdopen(output[0], "r");
      watch(in);
      std::fclose(in);
    };
    const ChildEnd child = runInChild({}, [&](std::string& report) {
      const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(err, 2);
      ::dup2(out >= 0 ? out : ::open("/dev/null", O_WRONLY), 1);
      PowerCutVfs::install();
      sqlite3_vfs_register(sqlite3_vfs_find(PowerCutVfs::kName), 1);
      plan();
      std::vector<std::string> args = {"chores", "--data-dir", data().string(), "--assets", CHORES_ASSETS_DIR};
      args.insert(args.end(), extra.begin(), extra.end());
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      const int code = chores_desktop::runMain(static_cast<int>(args.size()), argv.data());
      std::fflush(stdout);
      if (PowerCutVfs::faultsFired() > 0) report = "fired";
      return code;
    }, meanwhile);
    std::ifstream in(errFile);
    return {.status = child.status, .fired = child.report == "fired", .err = {std::istreambuf_iterator<char>(in), {}}};
  }
  static int code(const Outcome& r) { return WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1; }

  void writeProgress() {
    std::vector<std::string> options = eng::testing::progressSetOptions();
    options.insert(options.end(), {"--script", (dir_ / "script.txt").string()});
    const Outcome r = run(options, [] {});
    ASSERT_EQ(code(r), 0) << r.err;
  }

  fs::path dir_;
};

// A read that fails (twice, so that its retry fails too) at any point of a run: the run ends with code 1 and the
// store holds the progress as it was, never a first run's 500 coins.
TEST_F(StoreEndTest, AFailedReadEndsTheRunWithCodeOneAndTheStoreAsItWas) {
  writeProgress();
  const State before = stored(data());
  ASSERT_EQ(before.at("TotalGameCoin"), "777");
  int readsFailed = 0;
  for (int skip = 0;; ++skip) {
    SCOPED_TRACE("skip " + std::to_string(skip));
    const Outcome r = run({"--script", (dir_ / "script.txt").string()}, [skip] {
      PowerCutVfs::fail(Call::kReadLock, "settings.sqlite", SQLITE_IOERR_SHMLOCK, 2, skip);
    });
    EXPECT_EQ(stored(data()), before) << r.err;
    if (!r.fired) {
      EXPECT_EQ(code(r), 0) << r.err;
      break;
    }
    EXPECT_TRUE(WIFEXITED(r.status)) << r.status;
    if (r.err.find("could not be read; the run saved nothing after that") != std::string::npos) {
      ++readsFailed;
      EXPECT_EQ(code(r), 1);
      EXPECT_NE(r.err.find("failed (disk I/O error"), std::string::npos) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << "the store's line and the runner's: " << r.err;
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(readsFailed, 0) << "some read after the open failed";
}

// The --set values are one commit: a kill at any write of the run leaves all of them or none.
TEST_F(StoreEndTest, SetValuesSurviveAKillAllOrNone) {
  for (int writes = 0;; ++writes) {
    SCOPED_TRACE("killed at write " + std::to_string(writes));
    fs::remove_all(data());
    const Outcome r = run({"--set", "IsFirst=bool:true", "--set", "TotalGameCoin=int:4321", "--set", "whichChores=int:40",
                       "--script", (dir_ / "script.txt").string()},
                      [writes] { PowerCutVfs::killAt(Call::kWrite, writes); });
    const State s = stored(data());
    if (s.count("IsFirst")) {
      EXPECT_EQ(s.count("TotalGameCoin") ? s.at("TotalGameCoin") : "", "4321");
      EXPECT_EQ(s.count("whichChores") ? s.at("whichChores") : "", "40");
    }
    if (!WIFSIGNALED(r.status)) {
      EXPECT_EQ(code(r), 0) << r.err;
      EXPECT_EQ(s.at("TotalGameCoin"), "4321");
      break;
    }
    if (HasFailure()) return;
  }
}

// A sync of the store that fails at any point of a run, even when a later one passes, ends the run with code 1.
TEST_F(StoreEndTest, AFailedSyncEndsTheRunWithCodeOne) {
  int mayBeUnsaved = 0;
  for (int skip = 0;; ++skip) {
    SCOPED_TRACE("skip " + std::to_string(skip));
    fs::remove_all(data());
    const Outcome r = run({"--set", "whichChores=int:40", "--script", (dir_ / "script.txt").string()}, [skip] {
      PowerCutVfs::fail(Call::kSync, "", SQLITE_IOERR_FSYNC, 1, skip);
    });
    if (!r.fired) {
      EXPECT_EQ(code(r), 0) << r.err;
      break;
    }
    EXPECT_EQ(code(r), 1) << r.err;
    if (r.err.find("may be unsaved") != std::string::npos) ++mayBeUnsaved;
    if (HasFailure()) return;
  }
  EXPECT_GT(mayBeUnsaved, 0);
}

// The data folder removed while the game plays: what the run saved went with it, and the run says so.
TEST_F(StoreEndTest, ADataFolderRemovedDuringTheRunEndsItWithCodeOne) {
  writeProgress();
  // Enough output after the first scene that the run cannot reach its end before the test has read past it.
  std::string script = "wait 0.1\n";
  for (int i = 0; i < 60; ++i) script += "dump\n";
  std::ofstream(dir_ / "script.txt") << script;
  bool removed = false;
  // The child's trace is read line by line, and the folder removed once the game is on screen.
  const auto removeOnScreen = [&](FILE* in) {
    std::string line;
    for (int c; (c = std::fgetc(in)) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      if (!removed && line.find("\"ev\":\"scene\"") != std::string::npos) {
        fs::remove_all(data());
        removed = true;
      }
      line.clear();
    }
  };
  const Outcome r = run({"--trace", "--script", (dir_ / "script.txt").string()}, [] {}, removeOnScreen);
  ASSERT_TRUE(removed);
  EXPECT_EQ(code(r), 1) << r.err;
  EXPECT_NE(r.err.find("was removed or replaced during the run"), std::string::npos) << r.err;
}

}  // namespace

// A read that fails while the runner lists the settings for --dump-settings (the last read of the run) is a failed
// read as any other: the run ends with code 1.
TEST_F(StoreEndTest, AFailedReadWhileTheSettingsAreListedEndsTheRunWithCodeOne) {
  writeProgress();
  int listings = 0;
  for (int skip = 0;; ++skip) {
    SCOPED_TRACE("skip " + std::to_string(skip));
    const Outcome r = run({"--dump-settings", "--script", (dir_ / "script.txt").string()}, [skip] {
      PowerCutVfs::fail(Call::kReadLock, "settings.sqlite", SQLITE_IOERR_SHMLOCK, 2, skip);
    });
    if (!r.fired) break;
    if (r.err.find("listing settings failed") != std::string::npos) {
      ++listings;
      EXPECT_EQ(code(r), 1) << r.err;
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(listings, 0) << "a read of the listing failed";
}
