// The store's promises against power loss, on the test file system: which syncs happen when, what a power cut
// keeps, how failed calls are classed and what happens to a write that fails.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/settings/settings_store.h"
#include "engine/testing/recorder.h"
#include "tests/engine/settings/power_cut_fixture.h"
#include "tests/support/child_process.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using testing::PowerCutVfs;

class DurabilityTest : public testing::PowerCutStoreTest {
 protected:
  fs::path log() const { return dir_ / "settings.sqlite-wal"; }
  fs::path file() const { return dir_ / "settings.sqlite"; }

  // The power goes while the store is open: nothing it does afterwards reaches the disk.
  void cutPowerAndReboot(SettingsStore& store, std::mt19937& random) {
    PowerCutVfs::cutPower();
    store.close();
    PowerCutVfs::restorePower(random);
  }
};

std::string key(int i) { return "ToolUnlock_" + std::to_string(i); }

// The first run's shape: every set flushed, then the frame ends. One sync of the log holds all of it, and a cut
// after it loses nothing, whatever the disk does with writes it was never asked to keep.
TEST_F(DurabilityTest, AFrameOfFlushesSyncsTheLogOnceAndACutAfterItKeepsEveryValue) {
  constexpr int kSets = 60;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    SettingsStore store;
    ASSERT_TRUE(open(store));
    // A fresh log's first commit writes and syncs the log's header: SQLite's own, once per log.
    store.setInt("round", static_cast<int>(seed));
    store.flush();
    store.sync();
    const int logSyncs = PowerCutVfs::syncs(log());
    const int fileSyncs = PowerCutVfs::syncs(file());
    for (int i = 0; i < kSets; ++i) {
      store.setInt(key(i), static_cast<int>(seed) * 1000 + i);
      store.flush();
    }
    EXPECT_EQ(PowerCutVfs::syncs(log()), logSyncs) << "a flush only asks for the sync";
    EXPECT_TRUE(store.syncAsked());
    store.sync();
    EXPECT_EQ(PowerCutVfs::syncs(log()), logSyncs + 1);
    EXPECT_EQ(PowerCutVfs::syncs(file()), fileSyncs) << "the log alone makes the commits durable";
    store.sync();
    store.flush();  // nothing new since the sync
    store.sync();
    EXPECT_EQ(PowerCutVfs::syncs(log()), logSyncs + 1) << "nothing asked, or nothing new: no sync";

    cutPowerAndReboot(store, random);
    ASSERT_TRUE(store.open(dir_));
    for (int i = 0; i < kSets; ++i) ASSERT_EQ(store.getInt(key(i), -1), static_cast<int>(seed) * 1000 + i) << i;
    store.close();
  }
  EXPECT_FALSE(logged("moved"));
}

// Without the sync a cut may take any unsynced sector, tearing commits anywhere: the store still opens, and holds
// a consistent earlier state — every synced set, then a prefix of the later ones.
TEST_F(DurabilityTest, ACutBeforeTheSyncKeepsAConsistentEarlierState) {
  constexpr int kSynced = 20;
  constexpr int kSets = 80;
  bool someLost = false;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    fs::remove_all(dir_);
    SettingsStore store;
    ASSERT_TRUE(open(store));
    for (int i = 0; i < kSets; ++i) {
      store.setString(key(i), std::string(static_cast<size_t>(50 + i * 37 % 300), static_cast<char>('a' + i % 26)));
      store.setInt("last", i);
      store.flush();
      if (i == kSynced - 1) store.sync();
    }
    cutPowerAndReboot(store, random);

    recorder_.clear();
    ASSERT_TRUE(store.open(dir_));
    EXPECT_FALSE(logged("moved")) << "a cut never leaves a corrupt store";
    int kept = 0;
    while (kept < kSets && !store.getString(key(kept)).empty()) ++kept;
    for (int i = kept; i < kSets; ++i) EXPECT_EQ(store.getString(key(i), "absent"), "absent") << i;
    for (int i = 0; i < kept; ++i)
      EXPECT_EQ(store.getString(key(i)),
                std::string(static_cast<size_t>(50 + i * 37 % 300), static_cast<char>('a' + i % 26)));
    EXPECT_GE(kept, kSynced);
    const int last = store.getInt("last", -1);
    EXPECT_TRUE(last == kept - 1 || last == kept - 2) << "last " << last << ", kept " << kept;
    someLost = someLost || kept < kSets;
    store.close();
  }
  EXPECT_TRUE(someLost) << "the cuts should have taken some unsynced sets";
}

// The store the game uses is synced by the director: at the end of a frame that flushed, when the app goes to the
// background and when it quits; a frame without a flush syncs nothing.
TEST_F(DurabilityTest, TheDirectorSyncsWhatTheFrameFlushedOnce) {
  struct Case {
    const char* name;
    void (*end)(Director&);
  };
  const Case cases[] = {
      {"end of the frame", [](Director& d) { d.stepFrame(); }},
      {"background", [](Director& d) { d.stopAnimation(); }},
      {"quit", [](Director& d) { d.end(); }},
  };
  SettingsStore& store = SettingsStore::instance();
  Director& director = Director::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    director.reset();
    ASSERT_TRUE(open(store));
    // A fresh log's first commit writes and syncs the log's header: SQLite's own, once per log.
    store.setInt("opened", 1);
    store.flush();
    director.stepFrame();
    const int before = PowerCutVfs::syncs(log());
    EXPECT_EQ(PowerCutVfs::syncs(log()), before) << "a frame without a flush";
    for (int i = 0; i < 5; ++i) {
      store.setInt(key(i), i);
      store.flush();
    }
    c.end(director);
    EXPECT_EQ(PowerCutVfs::syncs(log()), before + 1);
    EXPECT_FALSE(store.syncAsked());
    director.startAnimation();
    director.stepFrame();
    EXPECT_EQ(PowerCutVfs::syncs(log()), before + 1);
    store.close();
  }
  director.reset();
}

// Every folder the store creates is an entry in its parent, which must reach the disk before the store can; so are
// the new store and its new log in their own folder.
TEST_F(DurabilityTest, EachNewFolderHasItsParentSynced) {
  std::vector<fs::path> synced;
  SettingsStore::OpenOptions options{.vfs = PowerCutVfs::kName,
                                     .syncFolder = [&](const fs::path& folder) {
                                       synced.push_back(folder);
                                       return true;
                                     }};
  SettingsStore store;
  ASSERT_TRUE(store.open(dir_ / "a" / "b" / "c", options));
  const fs::path c = dir_ / "a" / "b" / "c";
  EXPECT_EQ(synced, (std::vector<fs::path>{dir_ / "a" / "b", dir_ / "a", dir_, c, c}));
  store.close();
  synced.clear();
  ASSERT_TRUE(store.open(dir_ / "a" / "b" / "c/", options));
  EXPECT_EQ(synced, std::vector<fs::path>{c / ""}) << "an existing folder: only for the new log";
}

// A store with a few pages of rows, written through the default file system.
void writeStore(const fs::path& dir) {
  SettingsStore store;
  ASSERT_TRUE(store.open(dir));
  for (int i = 0; i < 100; ++i) store.setString(key(i), std::string(100, 'x'));
}

// SQLite reports most failures with extended codes; they are classed by their primary code like plain ones. Only
// a corrupt file is moved aside: an I/O error says nothing of what the file holds.
TEST_F(DurabilityTest, FailuresAfterTheOpenAreClassedByTheirPrimaryCode) {
  struct Case {
    const char* name;
    int code;
    bool movedAside;
    int times = 1;  // 2: the verdict is seen again on a second look
  };
  const Case cases[] = {
      {"plain I/O error", SQLITE_IOERR, false},
      {"read error", SQLITE_IOERR_READ, false},
      {"fstat error", SQLITE_IOERR_FSTAT, false},
      {"corrupt", SQLITE_CORRUPT, true, 2},
      {"corrupt index", SQLITE_CORRUPT_INDEX, true, 2},
      {"corrupt once", SQLITE_CORRUPT, false},
      {"out of memory", SQLITE_NOMEM, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    writeStore(dir_);
    recorder_.clear();
    forgetLoggedOnce();
    // The first read (the header, under the lock) reaches the caller as a plain code; later ones keep theirs.
    PowerCutVfs::fail(PowerCutVfs::Call::kRead, "settings.sqlite", c.code, c.times, 1);
    SettingsStore store;
    EXPECT_EQ(open(store), c.movedAside) << "a fresh store once the file is aside; a failure otherwise";
    EXPECT_EQ(fs::exists(dir_ / "settings.sqlite.corrupt-1"), c.movedAside);
    EXPECT_EQ(logged("moved it to settings.sqlite.corrupt-1"), c.movedAside);
    if (!c.movedAside) {
      EXPECT_TRUE(logged("settings will not be saved"));
      PowerCutVfs::clearFaults();
      ASSERT_TRUE(open(store));
      EXPECT_EQ(store.getString(key(99)), std::string(100, 'x')) << "the file was left as it was";
    }
    PowerCutVfs::clearFaults();
  }
}

// A start killed while it makes the first store, at any write or sync: the next start finds no store or a whole
// one, never part of one that it would move aside.
TEST_F(DurabilityTest, AKillWhileTheFirstStoreIsMadeLeavesNoStoreOrAWholeOne) {
  for (PowerCutVfs::Call call : {PowerCutVfs::Call::kWrite, PowerCutVfs::Call::kSync}) {
    bool survived = false;
    for (int calls = 0; !survived; ++calls) {
      SCOPED_TRACE((call == PowerCutVfs::Call::kWrite ? "killed at write " : "killed at sync ") +
                   std::to_string(calls));
      fs::remove_all(dir_);
      const ChildEnd child = runInChild({}, [&](std::string&) {
        PowerCutVfs::killAt(call, calls);
        SettingsStore store;
        return open(store) ? 0 : 1;
      });
      const int status = child.status;
      survived = WIFEXITED(status);
      if (survived) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_GT(calls, 0) << "the first store is made with writes and syncs";
      }
      recorder_.clear();
      SettingsStore store;
      ASSERT_TRUE(open(store));
      EXPECT_TRUE(recorder_.eventsOf("log").empty()) << recorder_.eventsOf("log")[0].str("text");
      EXPECT_FALSE(fs::exists(dir_ / "settings.sqlite.corrupt-1"));
      store.setInt("TotalGameCoin", 500);
      store.close();
      ASSERT_TRUE(open(store));
      EXPECT_EQ(store.getInt("TotalGameCoin", 0), 500);
    }
  }
}

// A full disk: the set is kept in memory and read back, reported once, and written by the next flush once the
// disk has room again.
TEST_F(DurabilityTest, AFailedWriteIsKeptInMemoryAndWrittenAtTheNextFlush) {
  SettingsStore store;
  ASSERT_TRUE(open(store));
  PowerCutVfs::fail(PowerCutVfs::Call::kWrite, "-wal", SQLITE_FULL);
  store.setInt("TotalGameCoin", 500);
  store.setBool("IsFirst", true);
  EXPECT_EQ(store.getInt("TotalGameCoin", 0), 500);
  EXPECT_TRUE(store.getBool("IsFirst", false));
  EXPECT_TRUE(store.hasUnsaved());
  store.flush();
  EXPECT_TRUE(store.hasUnsaved()) << "the disk is still full";
  EXPECT_EQ(recorder_.eventsOf("log").size(), 2u) << "one line for the failed write, one for the failed retry";
  EXPECT_TRUE(logged("database or disk is full"));

  PowerCutVfs::clearFaults();
  store.flush();
  EXPECT_FALSE(store.hasUnsaved());
  store.sync();
  std::mt19937 random(3);
  cutPowerAndReboot(store, random);
  ASSERT_TRUE(store.open(dir_));
  EXPECT_EQ(store.getInt("TotalGameCoin", 0), 500);
  EXPECT_TRUE(store.getBool("IsFirst", false));
}

}  // namespace
}  // namespace eng
