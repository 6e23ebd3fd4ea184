// What the store does when a read, a check or a file of its own fails: only a verdict of damage moves a store
// aside, a failed read writes nothing the game set after it, a lock holds no frame for long, and the store's own
// names are never another file's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "tests/engine/settings/power_cut_fixture.h"
#include "tests/engine/settings/progress.h"
#include "tests/support/child_process.h"
#include "tests/support/log_lines.h"

namespace eng::testing {
namespace {

namespace fs = std::filesystem;
using Call = PowerCutVfs::Call;

class StoreFailureTest : public PowerCutStoreTest {};

// A read that fails twice answers the default and the game sees it failed; nothing set after it reaches the file
// (a single set, a group begun before it, a retry of values kept in memory), so the next start finds the progress.
// One failure alone is tried again and read.
TEST_F(StoreFailureTest, AReadThatFailsWritesNothingForTheRestOfTheRun) {
  for (int failures : {1, 2, 1 << 20}) {
    SCOPED_TRACE(failures);
    writeProgress();
    SettingsStore store;
    ASSERT_TRUE(open(store));
    PowerCutVfs::fail(Call::kReadLock, "settings.sqlite", SQLITE_IOERR_SHMLOCK, failures);
    const int coins = store.getInt("TotalGameCoin", 0);
    const bool failed = failures > 1;
    EXPECT_EQ(store.readFailed(), failed);
    EXPECT_EQ(coins, failed ? 0 : 777);
    PowerCutVfs::clearFaults();
    if (!failed) {
      store.close();
      continue;
    }
    EXPECT_TRUE(logged("reading setting \"TotalGameCoin\" failed")) << ::testing::PrintToString(logLines());
    // What the coin pop-up does at its pay-out, and the first run: each value from the default.
    store.setInt("TotalGameCoin", coins + 500);
    store.flush();
    store.together([&] {
      store.setInt("ToolUnlock_2_3_4", 0);
      store.setInt("whichChores", 0);
    });
    store.flush();
    store.sync();
    EXPECT_EQ(store.getInt("TotalGameCoin", 0), 500) << "the run reads back what it set";
    store.close();
    EXPECT_TRUE(store.hasUnsaved());
    EXPECT_TRUE(store.readFailed());
    expectProgress();
    if (HasFailure()) return;
  }
  // A read failing inside a group that could not begin: what the group set before it, kept in memory, is not
  // written by a later flush once the disk answers again.
  SettingsStore store;
  ASSERT_TRUE(open(store));
  PowerCutVfs::fail(Call::kReadLock, "settings.sqlite", SQLITE_IOERR_SHMLOCK);
  store.together([&] {
    store.setInt("whichChores", 41);
    store.setInt("TotalGameCoin", store.getInt("TotalGameCoin", 0) + 500);
  });
  PowerCutVfs::clearFaults();
  store.flush();
  store.close();
  expectProgress();
}

// Sets kept in memory after a failed write (a full disk) before an unrelated read fails came from values that were
// read: they are still written once the disk answers (at the next flush, the close, or a new start's close or
// flush); what the game set after the failed read never is.
TEST_F(StoreFailureTest, WhatWasKeptBeforeAFailedReadIsStillWritten) {
  enum class End { kFlush, kClose, kNewStart, kNewStartOnAFullDisk };
  for (End end : {End::kFlush, End::kClose, End::kNewStart, End::kNewStartOnAFullDisk}) {
    SCOPED_TRACE(static_cast<int>(end));
    fs::remove_all(dir_);
    PowerCutVfs::install();
    writeProgress();
    SettingsStore store;
    ASSERT_TRUE(open(store));
    PowerCutVfs::fail(Call::kWrite, "-wal", SQLITE_FULL);
    store.setInt("TotalGameCoin", store.getInt("TotalGameCoin", 0) + 500);  // a pay-out from a good read
    ASSERT_TRUE(store.hasUnsaved());
    PowerCutVfs::fail(Call::kReadLock, "settings.sqlite", SQLITE_IOERR_SHMLOCK, 2);
    const int chore = store.getInt("whichChores", 0);
    ASSERT_TRUE(store.readFailed());
    // What the game does from the fallback.
    store.setInt("whichChores", chore + 1);
    store.together([&] { store.setInt("TotalGameCoin", store.getInt("TotalGameCoin", 0) + 500); });
    EXPECT_EQ(store.getInt("TotalGameCoin", 0), 1777) << "the run reads back what it set";
    if (end != End::kNewStartOnAFullDisk) PowerCutVfs::clearFaults();
    if (end == End::kNewStart || end == End::kNewStartOnAFullDisk) {
      ASSERT_TRUE(store.reopen());
      EXPECT_FALSE(store.readFailed());
      EXPECT_EQ(store.getInt("TotalGameCoin", 0), 1277);
      EXPECT_EQ(store.getInt("whichChores", 0), 40);
      PowerCutVfs::clearFaults();
    }
    if (end == End::kClose) {
      store.close();
    } else {
      // A kill right after the flush.
      store.flush();
      PowerCutVfs::cutPower();
      store.close();
      PowerCutVfs::restoreAfterKill();
    }
    SettingsStore next;
    ASSERT_TRUE(open(next));
    EXPECT_EQ(next.getInt("TotalGameCoin", 0), 1277);
    EXPECT_EQ(next.getInt("whichChores", 0), 40);
    EXPECT_EQ(next.getInt("ToolUnlock_2_3_4", 0), 1);
  }
}

// One unlock of the log index failing at any point of a purchase stays held, and SQLite then waits 10 s at each
// read for it and fails: the chooser's 210 reads in the next frame wait kFrameWaitMs in all, and once one has failed
// the others answer their fallback without touching a file. The purchase is kept whole or not at all.
TEST_F(StoreFailureTest, AnUnlockThatFailedHoldsNoFrameLongerThanItsWait) {
  int readsFailed = 0;
  for (int skip = 0;; ++skip) {
    SCOPED_TRACE("unlock " + std::to_string(skip));
    fs::remove_all(dir_);
    PowerCutVfs::install();
    writeProgress();
    {
      SettingsStore store;
      ASSERT_TRUE(open(store));
      PowerCutVfs::fail(Call::kReadUnlock, "settings.sqlite", SQLITE_IOERR_SHMLOCK, 1, skip);
      store.together([&] {
        store.setInt("TotalGameCoin", store.getInt("TotalGameCoin", 0) - 200);
        store.setInt("ToolUnlock_1_1_1", 1);
      });
      store.flush();
      store.endFrame();
      if (PowerCutVfs::calls(Call::kReadUnlock) <= skip) break;  // the purchase unlocked no more
      const int64_t slept = PowerCutVfs::slept();
      for (int i = 0; i < 210; ++i) {
        const bool failedBefore = store.readFailed();
        const int fileCalls = PowerCutVfs::calls(Call::kRead) + PowerCutVfs::calls(Call::kReadLock);
        const int chore = store.getInt("whichChores", -1);
        if (!failedBefore) continue;
        EXPECT_EQ(chore, -1);
        EXPECT_EQ(PowerCutVfs::calls(Call::kRead) + PowerCutVfs::calls(Call::kReadLock), fileCalls) << "read " << i;
      }
      EXPECT_LE(PowerCutVfs::slept() - slept, SettingsStore::kFrameWaitMs * 1000);
      readsFailed += store.readFailed();
      store.endFrame();
    }
    PowerCutVfs::clearFaults();
    SettingsStore next;
    ASSERT_TRUE(open(next));
    const int coins = next.getInt("TotalGameCoin", 0);
    EXPECT_EQ(next.getInt("ToolUnlock_1_1_1", 0), coins == 577 ? 1 : 0);
    EXPECT_TRUE(coins == 577 || coins == 777) << coins;
    EXPECT_EQ(next.getInt("whichChores", 0), 40);
    if (HasFailure()) return;
  }
  EXPECT_GT(readsFailed, 0) << "some failed unlock made the reads fail";
}

// A lock of the log index held by another process (an old one still dying): a frame that reads and pays out waits
// kFrameWaitMs on it in all, not at each read or set. Locked out of the readers' marks, a read then fails; out of
// the write lock, the sets are kept in memory and written once the lock is gone.
TEST_F(StoreFailureTest, ALockHeldByAnotherProcessHoldsNoFrameLongerThanItsWait) {
  struct Held {
    const char* name;
    off_t first;  // of the index's lock bytes, from the write lock (120)
    off_t count;
    bool readable;
  };
  const Held rows[] = {{"the readers' marks", 123, 5, false}, {"the write lock", 120, 1, true}};
  for (const Held& held : rows) {
    SCOPED_TRACE(held.name);
    fs::remove_all(dir_);
    PowerCutVfs::install();
    writeProgress();
    SettingsStore store;
    ASSERT_TRUE(open(store));
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const fs::path index = dir_ / "settings.sqlite-shm";
    const pid_t child = ::fork();
    if (child == 0) {
      const int fd = ::open(index.c_str(), O_RDWR);
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      lock.l_start = held.first;
      lock.l_len = held.count;
      const char answer = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
      char go = 0;
      if (::write(ready[1], &answer, 1) != 1 || ::read(release[0], &go, 1) < 0) ::_exit(1);
      ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y') << "the child holds the lock";
    const int64_t slept = PowerCutVfs::slept();
    const int chore = store.getInt("whichChores", -1);
    store.together([&] { store.setInt("TotalGameCoin", store.getInt("TotalGameCoin", 0) + 500); });
    store.setInt("Music", 1);
    store.flush();
    const bool first = store.getBool("IsFirst", false);
    EXPECT_LE(PowerCutVfs::slept() - slept, SettingsStore::kFrameWaitMs * 1000);
    EXPECT_GT(PowerCutVfs::slept() - slept, 0) << "the frame waited for the lock";
    store.endFrame();
    EXPECT_EQ(store.readFailed(), !held.readable);
    EXPECT_EQ(chore, held.readable ? 40 : -1);
    EXPECT_EQ(first, held.readable);
    EXPECT_EQ(store.getInt("TotalGameCoin", 0), held.readable ? 1277 : 500);
    EXPECT_TRUE(store.hasUnsaved());
    ASSERT_EQ(::write(release[1], "g", 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
    store.flush();
    store.close();
    EXPECT_EQ(store.hasUnsaved(), !held.readable);
    SettingsStore next;
    ASSERT_TRUE(open(next));
    EXPECT_EQ(next.getInt("TotalGameCoin", 0), held.readable ? 1277 : 777);
    EXPECT_EQ(next.getInt("Music", 0), held.readable ? 1 : 0);
  }
}

// What the game shows after a read that failed comes from the defaults and could not be kept: the game stops at
// the end of that frame, as a quit does. A read whose retry passes stops nothing.
TEST_F(StoreFailureTest, TheGameStopsAtTheEndOfAFrameWhoseReadFailed) {
  writeProgress();
  SettingsStore& store = SettingsStore::instance();
  Director& director = Director::instance();
  for (int failures : {1, 2}) {
    SCOPED_TRACE(failures);
    director.reset();
    ASSERT_TRUE(open(store));
    director.stepFrame();
    PowerCutVfs::fail(Call::kReadLock, "settings.sqlite", SQLITE_IOERR_SHMLOCK, failures);
    store.getInt("TotalGameCoin", 0);
    EXPECT_FALSE(director.hasEnded());
    director.stepFrame();
    EXPECT_EQ(director.hasEnded(), failures == 2);
    PowerCutVfs::clearFaults();
    store.close();
  }
  director.reset();
}

// One failure at each point of an open, of each kind a disk or another process gives (a page that cannot be read
// from the store or its log, a lock of the index refused): the open goes on or stops, but never takes the store
// for a damaged one, and the next start finds every value.
TEST_F(StoreFailureTest, AnErrorWhileCheckingTheStoreMovesNothingAside) {
  struct Kind {
    Call call;
    const char* ending;
    int code;
  };
  const Kind kinds[] = {
      {Call::kRead, "settings.sqlite", SQLITE_IOERR_READ},
      {Call::kRead, "settings.sqlite-wal", SQLITE_IOERR_READ},
      {Call::kReadLock, "settings.sqlite", SQLITE_IOERR_SHMLOCK},
      {Call::kReadLock, "settings.sqlite", SQLITE_BUSY},
  };
  int stopped = 0;
  for (const Kind& kind : kinds) {
    for (int skip = 0;; ++skip) {
      SCOPED_TRACE(std::string(kind.ending) + " call " + std::to_string(static_cast<int>(kind.call)) + " skip " +
                   std::to_string(skip));
      std::error_code ec;
      fs::remove_all(dir_, ec);
      PowerCutVfs::install();
      forgetLoggedOnce();
      writeProgress();
      {
        // The log of a store that was not closed: its last commits are still there.
        SettingsStore store;
        ASSERT_TRUE(open(store));
        store.setInt("whichChores", 40);
        PowerCutVfs::fail(kind.call, kind.ending, kind.code, 1, skip);
        recorder_.clear();
        SettingsStore again;
        const bool opened = open(again);
        const bool fired = PowerCutVfs::faultsFired() > 0;
        PowerCutVfs::clearFaults();
        if (!opened) {
          ++stopped;
          EXPECT_TRUE(logged("cannot open")) << ::testing::PrintToString(logLines());
        }
        EXPECT_FALSE(logged("moved it")) << ::testing::PrintToString(logLines());
        again.close();
        if (!fired) break;
      }
      expectProgress();
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(stopped, 0) << "some failure was met inside a check";
}

// Written through a second name, the store would overwrite another program's file: a hard link as the store, its
// log or its index is refused and left, with every file as it was.
TEST_F(StoreFailureTest, AStoreFileWithASecondNameIsRefusedAndLeft) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    SCOPED_TRACE(suffix);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    writeProgress();
    const fs::path store = dir_ / "settings.sqlite";
    fs::path file = store;
    file += suffix;
    const fs::path other = dir_ / "notes.txt";
    if (*suffix) {
      std::ofstream(other) << std::string(3000, 'n');
      fs::create_hard_link(other, file);
    } else {
      fs::create_hard_link(store, other);
    }
    const std::string before = bytesOf(other);
    recorder_.clear();
    SettingsStore opened;
    EXPECT_FALSE(open(opened));
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find(file.filename().string() + " is a file with 2 names (a hard link), not written"),
              std::string::npos)
        << logLines()[0];
    EXPECT_EQ(bytesOf(other), before);
    EXPECT_EQ(fs::hard_link_count(file), 2u);
    fs::remove(other);
    if (*suffix) fs::remove(file);
    expectProgress();
  }
}

// A start killed between the two renames of a move aside leaves the old store's log with no store: the log (and
// an index) is moved aside before a store is made, else the fresh store would replay another file's pages.
TEST_F(StoreFailureTest, ALogWithNoStoreBesideItIsMovedAsideBeforeAStoreIsMade) {
  const fs::path old = dir_ / "old.sqlite";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(old.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT "
                         "ROWID; INSERT INTO settings VALUES('TotalGameCoin', 'int', 777)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  fs::copy_file(dir_ / "old.sqlite-wal", dir_ / "settings.sqlite-wal");
  fs::copy_file(dir_ / "old.sqlite-shm", dir_ / "settings.sqlite-shm");
  sqlite3_close(db);
  const std::string log = bytesOf(dir_ / "settings.sqlite-wal");
  ASSERT_GT(log.size(), 4096u);

  SettingsStore store;
  ASSERT_TRUE(open(store));
  EXPECT_TRUE(store.allKeys().empty()) << "nothing of the other file's log";
  EXPECT_TRUE(bytesOf(dir_ / "settings.sqlite-wal.leftover-1") == log) << "the log is kept whole";
  EXPECT_TRUE(fs::exists(dir_ / "settings.sqlite-shm.leftover-1"));
  EXPECT_TRUE(logged("settings.sqlite-wal was left by an earlier start; moved it to settings.sqlite-wal.leftover-1"));
  store.setInt("TotalGameCoin", 5);
  store.close();
  ASSERT_TRUE(open(store));
  EXPECT_EQ(store.getInt("TotalGameCoin", 0), 5);
  EXPECT_TRUE(store.contains("TotalGameCoin"));
}

// Where the first store is made, a folder of the same name (or of its log or journal) is moved aside whole, with
// what it holds, and the store is made.
TEST_F(StoreFailureTest, AFolderWhereTheFirstStoreIsMadeIsMovedAsideWithWhatItHolds) {
  for (const char* name : {"settings.sqlite.new", "settings.sqlite.new-wal", "settings.sqlite.new-journal"}) {
    SCOPED_TRACE(name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / name);
    std::ofstream(dir_ / name / "kept.txt") << "someone's file";
    recorder_.clear();
    SettingsStore store;
    ASSERT_TRUE(open(store));
    store.setInt("TotalGameCoin", 5);
    store.close();
    const fs::path moved = dir_ / (std::string(name) + ".leftover-1");
    EXPECT_EQ(bytesOf(moved / "kept.txt"), "someone's file");
    EXPECT_FALSE(fs::exists(dir_ / name));
    ASSERT_TRUE(open(store));
    EXPECT_EQ(store.getInt("TotalGameCoin", 0), 5);
  }
}

// A sync of the log that failed may have dropped what it covered even when a later one passes: the store still
// says its values may be unsaved.
TEST_F(StoreFailureTest, AFailedSyncStaysReportedWhenALaterOnePasses) {
  SettingsStore store;
  ASSERT_TRUE(open(store));
  store.setInt("TotalGameCoin", 1);
  store.flush();
  store.sync();
  PowerCutVfs::fail(Call::kSync, "settings.sqlite-wal", SQLITE_IOERR_FSYNC, 1);
  store.setInt("TotalGameCoin", 2);
  store.flush();
  store.sync();
  EXPECT_TRUE(store.syncFailed());
  store.setInt("TotalGameCoin", 3);
  store.flush();
  store.sync();
  EXPECT_EQ(PowerCutVfs::faultsFired(), 1);
  EXPECT_TRUE(store.syncFailed());
  store.close();
  EXPECT_TRUE(store.hasUnsaved());
  ASSERT_TRUE(open(store));
  EXPECT_FALSE(store.syncFailed());
}

// Under a file-size limit below the log's reserve, a start is not killed (SIGXFSZ): the reserve is only a speed-up.
TEST_F(StoreFailureTest, AFileSizeLimitBelowTheLogsReserveStillOpensAndSaves) {
  for (bool withProgress : {false, true}) {
    SCOPED_TRACE(withProgress);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    if (withProgress) writeProgress();
    const ChildEnd child = runInChild({}, [&](std::string&) {
      ::signal(SIGXFSZ, SIG_DFL);
      const rlimit limit{256 * 1024, 256 * 1024};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      SettingsStore store;
      if (!store.open(dir_)) return 1;
      store.setInt("whichChores", 41);
      store.flush();
      store.close();
      return store.hasUnsaved() ? 2 : 0;
    });
    const int status = child.status;
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    SettingsStore store;
    ASSERT_TRUE(open(store));
    EXPECT_EQ(store.getInt("whichChores", 0), 41);
    EXPECT_EQ(store.getInt("TotalGameCoin", -1), withProgress ? 777 : -1);
  }
}

// A read of a store that was read-only (an older start's) leaves its log and index read-only; the open that
// fails on them says which file is read-only, not only that the store is.
TEST_F(StoreFailureTest, ASaveThatFailsOnAReadOnlyFileNamesIt) {
  writeProgress();
  const fs::path store = dir_ / "settings.sqlite";
  const ChildEnd child = runInChild({.asNobody = true, .giveAway = dir_}, [&](std::string& lines) {
    ::chmod(store.c_str(), 0444);
    sqlite3* db = nullptr;
    sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; SELECT * FROM settings", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ::chmod(store.c_str(), 0644);
    Recorder recorder;
    ScopedRecorder scope(recorder);
    forgetLoggedOnce();
    SettingsStore later;
    const bool opened = later.open(dir_);
    later.setInt("TotalGameCoin", 800);
    later.flush();
    later.close();
    lines = logText(recorder);
    return opened ? 0 : 1;
  });
  ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) <= 1) << child.status;
  const std::string& lines = child.report;
  EXPECT_TRUE(lines.find("settings.sqlite-wal is read-only") != std::string::npos ||
              lines.find("settings.sqlite-shm is read-only") != std::string::npos)
      << lines;
  EXPECT_LE(std::count(lines.begin(), lines.end(), '\n'), 2) << "once for the write, once for the retries";
  for (const char* suffix : {"-wal", "-shm"}) ::chmod((store.string() + suffix).c_str(), 0644);
  expectProgress();
}

}  // namespace
}  // namespace eng::testing
