// What together() and the retry of kept values promise when the disk fails them, on the test file system: a
// failed commit keeps every set in memory, one later commit writes them all, and a kill never keeps half of it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/log.h"
#include "engine/settings/settings_store.h"
#include "engine/testing/recorder.h"
#include "tests/engine/settings/power_cut_fixture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using testing::PowerCutVfs;

class GroupsTest : public testing::PowerCutStoreTest {
 protected:
  // The store as the next launch finds it after the process is killed now.
  void killAndRelaunch(SettingsStore& store) {
    PowerCutVfs::cutPower();
    store.close();
    PowerCutVfs::restoreAfterKill();
    ASSERT_TRUE(open(store));
  }
  // The start of each case: a balance and an option that are in the file.
  void saveBefore(SettingsStore& store) {
    ASSERT_TRUE(open(store));
    store.setInt("TotalGameCoin", 500);
    store.setInt("ToolUnlock_1_1_1", 0);
    store.setInt("ShopaUnlock1", 0);
  }
  // A purchase: the balance, and the option bought in a group of its own inside.
  void buy(SettingsStore& store, const std::function<void()>& beforeCommit = [] {}) {
    store.together([&] {
      store.setInt("TotalGameCoin", 200);
      store.together([&] { store.setInt("ToolUnlock_1_1_1", 1); });
      store.setInt("ShopaUnlock1", 1);
      beforeCommit();
    });
  }
  static void fullDisk() { PowerCutVfs::fail(PowerCutVfs::Call::kWrite, "-wal", SQLITE_FULL); }
};

// The commit of a purchase fails: the game goes on reading what it bought, and the next flush writes all of it as
// one commit, so a kill at any write of that retry leaves the purchase whole or not at all.
TEST_F(GroupsTest, AFailedCommitKeepsEverySetAndTheRetryWritesThemAllOrNone) {
  bool sawNone = false;
  bool sawAll = false;
  for (int writes = 0; !sawAll && writes < 40; ++writes) {
    SCOPED_TRACE(writes);
    fs::remove_all(dir_);
    PowerCutVfs::install();
    SettingsStore store;
    saveBefore(store);
    buy(store, fullDisk);
    EXPECT_EQ(store.getInt("TotalGameCoin"), 200);
    EXPECT_EQ(store.getInt("ToolUnlock_1_1_1"), 1) << "a nested group's set is kept like the outer group's";
    EXPECT_EQ(store.getInt("ShopaUnlock1"), 1);
    EXPECT_TRUE(store.hasUnsaved());

    PowerCutVfs::clearFaults();
    PowerCutVfs::cutPowerAt(PowerCutVfs::Call::kWrite, writes);
    store.flush();
    killAndRelaunch(store);
    const int coins = store.getInt("TotalGameCoin");
    const int option = store.getInt("ToolUnlock_1_1_1");
    const int shop = store.getInt("ShopaUnlock1");
    if (coins == 500 && option == 0 && shop == 0) {
      sawNone = true;
    } else {
      EXPECT_EQ(coins, 200);
      EXPECT_EQ(option, 1);
      EXPECT_EQ(shop, 1);
      sawAll = !HasFailure();
    }
    store.close();
  }
  EXPECT_TRUE(sawNone);
  EXPECT_TRUE(sawAll) << "the retry never completed";
}

// A value kept in memory after a failed write is older than a later set of its key that succeeds: the next flush
// must not write it back over the newer one (a balance would revert).
TEST_F(GroupsTest, ALaterGoodSetWinsOverAnOlderFailedValueOfItsKey) {
  struct Case {
    const char* name;
    void (*fail)(SettingsStore&);
    void (*setAgain)(SettingsStore&);
  };
  const Case cases[] = {
      {"a failed set, then a set",
       [](SettingsStore& s) { s.setInt("TotalGameCoin", 100); },
       [](SettingsStore& s) { s.setInt("TotalGameCoin", 300); }},
      {"a failed group, then a set",
       [](SettingsStore& s) { s.together([&] { s.setInt("TotalGameCoin", 100), fullDisk(); }); },
       [](SettingsStore& s) { s.setInt("TotalGameCoin", 300); }},
      {"a failed set, then a group",
       [](SettingsStore& s) { s.setInt("TotalGameCoin", 100); },
       [](SettingsStore& s) { s.together([&] { s.setInt("TotalGameCoin", 300); }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    PowerCutVfs::install();
    SettingsStore store;
    saveBefore(store);
    fullDisk();
    c.fail(store);
    PowerCutVfs::clearFaults();
    c.setAgain(store);
    EXPECT_EQ(store.getInt("TotalGameCoin"), 300);
    store.flush();
    EXPECT_EQ(store.getInt("TotalGameCoin"), 300);
    killAndRelaunch(store);
    EXPECT_EQ(store.getInt("TotalGameCoin"), 300);
    store.close();
  }
}

// A commit that fails and leaves its transaction open (the log was busy) is rolled back: otherwise every later set
// would go into that transaction, report success and be lost on a kill.
TEST_F(GroupsTest, AFailedGroupCommitIsRolledBackSoLaterSetsReachTheFile) {
  SettingsStore store;
  saveBefore(store);
  buy(store, [] { PowerCutVfs::fail(PowerCutVfs::Call::kWrite, "-wal", SQLITE_BUSY, 1); });
  EXPECT_EQ(store.getInt("TotalGameCoin"), 200);
  store.setInt("Music", 1);
  store.flush();
  EXPECT_FALSE(store.hasUnsaved());
  killAndRelaunch(store);
  EXPECT_EQ(store.getInt("Music"), 1);
  EXPECT_EQ(store.getInt("TotalGameCoin"), 200) << "the flush wrote the kept purchase";
  EXPECT_EQ(store.getInt("ToolUnlock_1_1_1"), 1);
}

// A flush inside a group leaves the retry of older kept values for after the group's commit (a retry inside would
// begin a transaction in the group's and undo its sets), and the retry does come then, without another flush.
TEST_F(GroupsTest, AFlushInsideAGroupRetriesAfterTheGroupCommits) {
  SettingsStore store;
  saveBefore(store);
  fullDisk();
  store.setInt("Music", 1);
  PowerCutVfs::clearFaults();
  ASSERT_TRUE(store.hasUnsaved());
  buy(store, [&] {
    store.flush();
    EXPECT_TRUE(store.hasUnsaved()) << "no retry inside the group";
  });
  EXPECT_FALSE(store.hasUnsaved()) << "the retry comes after the commit";
  killAndRelaunch(store);
  EXPECT_EQ(store.getInt("TotalGameCoin"), 200);
  EXPECT_EQ(store.getInt("ToolUnlock_1_1_1"), 1);
  EXPECT_EQ(store.getInt("ShopaUnlock1"), 1);
  EXPECT_EQ(store.getInt("Music"), 1);
}

// The nested group commits with the outer one, not on its own: a kill after it returns leaves nothing of either.
TEST_F(GroupsTest, ANestedGroupCommitsOnlyWithTheOuterOne) {
  SettingsStore store;
  saveBefore(store);
  store.together([&] {
    store.setInt("TotalGameCoin", 200);
    store.together([&] { store.setInt("ToolUnlock_1_1_1", 1); });
    PowerCutVfs::cutPower();
  });
  killAndRelaunch(store);
  EXPECT_EQ(store.getInt("TotalGameCoin"), 500);
  EXPECT_EQ(store.getInt("ToolUnlock_1_1_1"), 0);
}

// A set that fails inside a group and rolls its transaction back, as a full disk or an I/O error does (here a
// trigger of the file refuses the value 3): the rest of the group waits in memory instead of committing set by set,
// so a kill keeps nothing of the group, and the value the game reads back is the last one it set.
TEST_F(GroupsTest, ASetThatRollsTheGroupBackKeepsTheRestOfItTogether) {
  SettingsStore store;
  saveBefore(store);
  store.close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / SettingsStore::kFileName).c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN new.value = 3 "
                         "BEGIN SELECT RAISE(ROLLBACK, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ASSERT_TRUE(open(store));
  store.together([&] {
    store.setInt("TotalGameCoin", 200);
    store.setInt("TotalGameCoin", 3);
    store.setInt("ToolUnlock_1_1_1", 1);
  });
  EXPECT_EQ(store.getInt("TotalGameCoin"), 3) << "the older value of the group came back";
  EXPECT_EQ(store.getInt("ToolUnlock_1_1_1"), 1);
  EXPECT_TRUE(store.hasUnsaved());
  killAndRelaunch(store);
  EXPECT_EQ(store.getInt("TotalGameCoin"), 500);
  EXPECT_EQ(store.getInt("ToolUnlock_1_1_1"), 0) << "a set after the rollback was committed on its own";
}

// A group that cannot begin its transaction (the log's write lock failed) still keeps all or none: its sets wait in
// memory, not committed one by one, and the next flush writes them together.
TEST_F(GroupsTest, AGroupThatCannotBeginKeepsItsSetsForOneLaterCommit) {
  SettingsStore store;
  saveBefore(store);
  PowerCutVfs::fail(PowerCutVfs::Call::kWriteLock, "settings.sqlite", SQLITE_IOERR_LOCK, 1);
  buy(store);
  EXPECT_EQ(store.getInt("TotalGameCoin"), 200);
  EXPECT_EQ(store.getInt("ToolUnlock_1_1_1"), 1);
  EXPECT_TRUE(store.hasUnsaved());
  killAndRelaunch(store);
  EXPECT_EQ(store.getInt("TotalGameCoin"), 500) << "a set of the group was committed on its own";
  EXPECT_EQ(store.getInt("ShopaUnlock1"), 0);

  PowerCutVfs::fail(PowerCutVfs::Call::kWriteLock, "settings.sqlite", SQLITE_IOERR_LOCK, 1);
  buy(store);
  store.flush();
  EXPECT_FALSE(store.hasUnsaved());
  killAndRelaunch(store);
  EXPECT_EQ(store.getInt("TotalGameCoin"), 200);
  EXPECT_EQ(store.getInt("ToolUnlock_1_1_1"), 1);
  EXPECT_EQ(store.getInt("ShopaUnlock1"), 1);
}

// A read that fails inside a group after a set of it commits nothing of the group, then or later: a page that cannot
// be read (SQLite rolls the transaction back itself), one that reads back damaged (its commit fails), one refused
// as busy (the transaction holds, and its commit would pass).
TEST_F(GroupsTest, AGroupInWhichAReadFailsAfterASetCommitsNothing) {
  for (int failure : {SQLITE_IOERR_READ, SQLITE_CORRUPT, SQLITE_BUSY}) {
    SCOPED_TRACE(failure);
    fs::remove_all(dir_);
    PowerCutVfs::install();
    SettingsStore store;
    saveBefore(store);
    // Enough keys for pages of their own, all in the file itself after the close.
    for (int i = 0; i < 400; ++i) store.setInt("ChoreDone_" + std::to_string(i), i);
    store.close();
    ASSERT_TRUE(open(store));
    // Another connection's commit: the store reads its pages from the files again.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / SettingsStore::kFileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "INSERT INTO settings VALUES('Music', 'int', 1)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    store.together([&] {
      store.setInt("TotalGameCoin", 200);
      PowerCutVfs::fail(PowerCutVfs::Call::kRead, "settings.sqlite", failure, 2);
      EXPECT_EQ(store.getInt("ChoreDone_0", -1), -1) << "a key far from the set's";
      EXPECT_GT(PowerCutVfs::faultsFired(), 0);
      store.setInt("ToolUnlock_1_1_1", 1);
    });
    EXPECT_TRUE(store.readFailed());
    PowerCutVfs::clearFaults();
    store.flush();
    killAndRelaunch(store);
    EXPECT_EQ(store.getInt("TotalGameCoin"), 500);
    EXPECT_EQ(store.getInt("ToolUnlock_1_1_1"), 0);
    EXPECT_EQ(store.getInt("ChoreDone_0", -1), 0);
    store.close();
  }
}

}  // namespace
}  // namespace eng
