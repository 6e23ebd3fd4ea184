// How the store opens what is in the data folder: a fresh store never takes the place of one that is there, a
// verdict of damage counts only when it holds, a store that opens read-only is not opened, a failed sync of the
// folder is a failed sync, and nothing left aside is ever written over.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "tests/engine/settings/power_cut_fixture.h"
#include "tests/support/child_process.h"

namespace eng::testing {
namespace {

namespace fs = std::filesystem;
using Call = PowerCutVfs::Call;

// The default file system, with something done just before SQLite deletes a file whose name ends so.
struct DeleteHookVfs {
  static constexpr const char* kName = "delete-hook-test";
  static inline std::string ending;
  static inline std::function<void()> before;
  static inline sqlite3_vfs* base = nullptr;

  static void install() {
    static sqlite3_vfs vfs = [] {
      base = sqlite3_vfs_find(nullptr);
      sqlite3_vfs copy = *base;
      copy.zName = kName;
      copy.pNext = nullptr;
      copy.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
        const std::string path = name;
        if (before && path.ends_with(ending)) std::exchange(before, nullptr)();
        return base->xDelete(base, name, syncDir);
      };
      return copy;
    }();
    sqlite3_vfs_register(&vfs, 0);
  }
};

class OpeningTest : public PowerCutStoreTest {};

// A store put in place while the first one is made (a backup brought back, a look that missed it) keeps its name:
// the fresh store makes way and the store there is opened as usual. A start killed as it named its fresh store by
// a second name left settings.sqlite.new as that name, which goes.
TEST_F(OpeningTest, AFreshStoreNeverTakesThePlaceOfOneThatIsThere) {
  const fs::path elsewhere = dir_ / "backup";
  writeProgressTo(elsewhere);
  DeleteHookVfs::install();
  // SQLite deletes the fresh store's journal as it commits its table, before the store is named.
  DeleteHookVfs::ending = "settings.sqlite.new-journal";
  DeleteHookVfs::before = [&] { fs::rename(elsewhere / "settings.sqlite", dir_ / "settings.sqlite"); };
  SettingsStore store;
  ASSERT_TRUE(store.open(dir_, {.vfs = DeleteHookVfs::kName, .syncFolder = {}}));
  EXPECT_FALSE(DeleteHookVfs::before) << "the store came in while the fresh one was made";
  EXPECT_EQ(store.getInt("TotalGameCoin", -1), 777);
  EXPECT_TRUE(logged("appeared while a first store was made")) << ::testing::PrintToString(logLines());
  store.close();
  EXPECT_FALSE(fs::exists(dir_ / "settings.sqlite.new"));
  expectProgress();

  fs::create_hard_link(dir_ / "settings.sqlite", dir_ / "settings.sqlite.new");
  expectProgress();
  EXPECT_FALSE(fs::exists(dir_ / "settings.sqlite.new"));
  EXPECT_EQ(fs::hard_link_count(dir_ / "settings.sqlite"), 1u);
}

// One read of the store that comes back with nothing, at any point of the open: the check's verdict is not seen
// again on a fresh open, so every file stays where it is and the open stops, as a failed read does.
TEST_F(OpeningTest, AVerdictOfDamageThatDoesNotRepeatMovesNothingAside) {
  writeProgressTo(dir_);
  int stopped = 0;
  for (int skip = 0;; ++skip) {
    SCOPED_TRACE(skip);
    recorder_.clear();
    forgetLoggedOnce();
    PowerCutVfs::install();
    PowerCutVfs::fail(Call::kRead, "settings.sqlite", SQLITE_IOERR_SHORT_READ, 1, skip);
    SettingsStore store;
    const bool opened = open(store);
    const bool fired = PowerCutVfs::faultsFired() > 0;
    PowerCutVfs::clearFaults();
    if (logged("then not on a second look")) {
      ++stopped;
      EXPECT_FALSE(opened);
      EXPECT_FALSE(store.isOpen());
    }
    EXPECT_FALSE(logged("moved it")) << ::testing::PrintToString(logLines());
    store.close();
    expectProgress();
    if (HasFailure() || !fired) break;
  }
  EXPECT_GT(stopped, 0) << "some read gave a verdict of damage";
}

// SQLite opens a store it may not write read-only without saying so, and a log and index that an older start's
// read of a read-only store left read-only fail every write the same way: such a store is left as it is and not
// opened, so the game stops before it plays anything it could not keep.
TEST_F(OpeningTest, AStoreThatOpensOnlyReadOnlyIsLeftAndNotOpened) {
  const fs::path store = dir_ / "settings.sqlite";
  for (bool companions : {false, true}) {
    SCOPED_TRACE(companions ? "its log and index" : "the store");
    fs::remove_all(dir_);
    writeProgressTo(dir_);
    ::chmod(store.c_str(), 0444);
    if (companions) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, "SELECT * FROM settings", nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
      ASSERT_EQ(fs::status(dir_ / "settings.sqlite-wal").permissions() & fs::perms::owner_write, fs::perms::none);
      ::chmod(store.c_str(), 0644);
    }
    const char* const suffixes[] = {"", "-wal", "-shm"};
    std::vector<std::string> before;
    for (const char* suffix : suffixes) before.push_back(bytesOf(store.string() + suffix));
    const ChildEnd child = runInChild({.asNobody = true, .giveAway = dir_}, [&](std::string&) {
      SettingsStore readOnly;
      if (readOnly.open(dir_)) return 1;
      return readOnly.isOpen() ? 2 : 0;
    });
    const int status = child.status;
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: it opened; 2: it stayed open";
    for (size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(bytesOf(store.string() + suffixes[i]), before[i]) << suffixes[i];
    EXPECT_EQ(fs::exists(dir_ / "settings.sqlite-wal"), companions);
    for (const char* suffix : suffixes) ::chmod((store.string() + suffix).c_str(), 0644);
    expectProgress();
  }
}

// The folder's sync after a new folder, after the new store is named and after its log is made: each one that
// fails is a failed sync, as one of the log's own is.
TEST_F(OpeningTest, AFailedSyncOfTheDataFolderIsAFailedSync) {
  struct Case {
    const char* name;
    bool store;  // a store is there already
    const char* folder;
    int failing;  // the folder sync that fails, from 1
  };
  const Case cases[] = {
      {"a new folder's parent", false, "new", 1},
      {"the new store's name", false, "", 1},
      {"the new store's log", false, "", 2},
      {"the log of a store that is there", true, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (c.store) writeProgressTo(dir_);
    for (bool fails : {false, true}) {
      if (!c.store) fs::remove_all(dir_ / c.folder / "settings.sqlite");
      int syncs = 0;
      SettingsStore store;
      ASSERT_TRUE(store.open(dir_ / c.folder, {.vfs = PowerCutVfs::kName, .syncFolder = [&](const fs::path&) {
                                                 return !fails || ++syncs != c.failing;
                                               }}));
      EXPECT_EQ(store.syncFailed(), fails);
      store.setInt("TotalGameCoin", 5);
      store.close();
      EXPECT_EQ(store.hasUnsaved(), fails);
      if (*c.folder) fs::remove_all(dir_ / c.folder);
    }
  }
}

// Whatever is moved aside keeps its name: a second leftover log goes beside the first, never over it.
TEST_F(OpeningTest, ASecondLeftoverLogNeverOverwritesTheFirst) {
  std::ofstream(dir_ / "settings.sqlite-wal.leftover-1") << "the first";
  std::ofstream(dir_ / "settings.sqlite-wal") << "the second";
  SettingsStore store;
  ASSERT_TRUE(open(store));
  EXPECT_EQ(bytesOf(dir_ / "settings.sqlite-wal.leftover-1"), "the first");
  EXPECT_EQ(bytesOf(dir_ / "settings.sqlite-wal.leftover-2"), "the second");
  EXPECT_TRUE(logged("moved it to settings.sqlite-wal.leftover-2")) << ::testing::PrintToString(logLines());
}

}  // namespace
}  // namespace eng::testing
