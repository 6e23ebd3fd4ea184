#include "engine/settings/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/testing/recorder.h"
#include "tests/engine/settings/progress.h"
#include "tests/support/child_process.h"
#include "tests/support/log_lines.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/settings_test_XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { forgetLoggedOnce(); }

  std::vector<std::string> logLines() const { return ::logLines(recorder); }
  bool logged(const std::string& part) const { return ::logged(recorder, part); }

  TempFolder folder;
  Recorder recorder;
  ScopedRecorder scope{recorder};
};

struct Value {
  std::string type;
  bool b = false;
  int i = 0;
  float f = 0;
  std::string s;
};
Value B(bool b) { return {"bool", b, 0, 0, ""}; }
Value I(int i) { return {"int", false, i, 0, ""}; }
Value F(float f) { return {"float", false, 0, f, ""}; }
Value S(std::string s) { return {"string", false, 0, 0, std::move(s)}; }

void setValue(SettingsStore& store, const std::string& key, const Value& v) {
  if (v.type == "bool") store.setBool(key, v.b);
  if (v.type == "int") store.setInt(key, v.i);
  if (v.type == "float") store.setFloat(key, v.f);
  if (v.type == "string") store.setString(key, v.s);
}

// Each getter is given a default unlike the value, so a missing key shows.
void expectValue(SettingsStore& store, const std::string& key, const Value& v) {
  if (v.type == "bool") {
    EXPECT_EQ(store.getBool(key, !v.b), v.b) << key;
  } else if (v.type == "int") {
    EXPECT_EQ(store.getInt(key, v.i ^ 1), v.i) << key;
  } else if (v.type == "float") {
    EXPECT_EQ(store.getFloat(key, v.f + 1), v.f) << key;
  } else {
    EXPECT_EQ(store.getString(key, v.s + "?"), v.s) << key;
  }
}

TEST_F(SettingsStoreTest, EachTypeRoundTripsAndSurvivesReopening) {
  struct Case {
    std::string key;
    Value value;
    std::string listed;  // as allKeys shows it
  };
  const Case cases[] = {
      {"IsFirst", B(true), "true"},
      {"Music Off", B(false), "false"},
      {"TotalGameCoin", I(1250), "1250"},
      {"low", I(INT_MIN), "-2147483648"},
      {"high", I(INT_MAX), "2147483647"},
      {"volume", F(0.1f), "0.100000001"},
      {"negative", F(-3.5f), "-3.5"},
      {"name", S("Room 2 \xe2\x98\x85"), "Room 2 \xe2\x98\x85"},
      {"empty", S(""), ""},
      {"quote'); DROP TABLE settings; --", S("it's \"fine\""), "it's \"fine\""},
      {std::string("nul\0key", 7), S(std::string("a\0b", 3)), std::string("a\0b", 3)},
  };
  SettingsStore store;
  ASSERT_TRUE(store.open(folder.path()));
  for (const Case& c : cases) setValue(store, c.key, c.value);
  for (const Case& c : cases) expectValue(store, c.key, c.value);

  store.close();
  ASSERT_TRUE(store.open(folder.path()));
  for (const Case& c : cases) expectValue(store, c.key, c.value);
  std::vector<SettingsStore::Entry> entries = store.allKeys();
  ASSERT_EQ(entries.size(), std::size(cases));
  for (const Case& c : cases) {
    bool found = false;
    for (const SettingsStore::Entry& e : entries) {
      if (e.key != c.key) continue;
      found = true;
      EXPECT_EQ(e.type, c.value.type) << c.key;
      EXPECT_EQ(e.value, c.listed) << c.key;
    }
    EXPECT_TRUE(found) << c.key;
  }
  EXPECT_TRUE(logLines().empty());
}

TEST_F(SettingsStoreTest, AbsentKeysGiveDefaultsAndANewSetReplacesTheType) {
  SettingsStore store;
  ASSERT_TRUE(store.open(folder.path()));
  EXPECT_TRUE(store.getBool("nothing", true));
  EXPECT_EQ(store.getInt("nothing", 7), 7);
  EXPECT_EQ(store.getFloat("nothing", 2.5f), 2.5f);
  EXPECT_EQ(store.getString("nothing", "x"), "x");

  store.setInt("Level", 3);
  EXPECT_TRUE(store.getBool("Level", false)) << "numbers read as bools by their truth";
  EXPECT_EQ(store.getFloat("Level", 0), 3.0f) << "an integer reads as a float";
  EXPECT_EQ(store.getString("Level", "none"), "3") << "a number reads as its digits";
  store.setString("Level", "three");
  EXPECT_EQ(store.getInt("Level", -1), -1);
  ASSERT_EQ(store.allKeys().size(), 1u);
  EXPECT_EQ(store.allKeys()[0].type, "string");
}

TEST_F(SettingsStoreTest, CountsSetsAndFlushesAndRecordsThem) {
  struct Case {
    int sets;
    bool flushEach;
    int extraFlushes;
    int expectedSets;
    int expectedFlushes;
  };
  const Case cases[] = {
      {212, true, 0, 212, 212},  // the first run
      {5, false, 1, 5, 1},
      {0, false, 3, 0, 3},  // a flush with nothing new still counts
  };
  for (const Case& c : cases) {
    TempFolder dir;
    recorder.clear();
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    for (int i = 0; i < c.sets; ++i) {
      store.setInt("ToolUnlock_" + std::to_string(i), i);
      if (c.flushEach) store.flush();
    }
    for (int i = 0; i < c.extraFlushes; ++i) store.flush();
    store.getInt("ToolUnlock_0", 0);
    EXPECT_EQ(store.setCount(), c.expectedSets);
    EXPECT_EQ(store.flushCount(), c.expectedFlushes);
    EXPECT_EQ(recorder.eventsOf("set").size(), static_cast<size_t>(c.expectedSets));
    EXPECT_EQ(recorder.eventsOf("flush").size(), static_cast<size_t>(c.expectedFlushes));
  }
  recorder.clear();
  SettingsStore store;
  ASSERT_TRUE(store.open(folder.path()));
  store.setBool("IsFirst", true);
  store.setFloat("Speed", 1.5f);
  const TraceEvent set = recorder.eventsOf("set").at(0);
  EXPECT_EQ(set.str("key"), "IsFirst");
  EXPECT_EQ(set.str("type"), "bool");
  ASSERT_NE(set.field("value"), nullptr);
  EXPECT_EQ(toJson(*set.field("value")), "true");
  EXPECT_EQ(toJson(*recorder.eventsOf("set").at(1).field("value")), "1.5");
}

// The value the crash test writes at index i: the type cycles so that every kind of set is interrupted.
Value crashValue(int i) {
  switch (i % 4) {
    case 0: return B(i % 8 == 0);
    case 1: return I(i * 7 - 1000);
    case 2: return F(static_cast<float>(i) * 0.25f);
    default: return S("value " + std::to_string(i) + std::string(static_cast<size_t>(i % 50), 'x'));
  }
}

std::string crashKey(int round, int i) { return "r" + std::to_string(round) + "_" + std::to_string(i); }

// A child process sets values in a loop and reports each set that returned; it is killed at a random point.
// Every reported set must be in the store afterwards, round after round on the same file.
TEST_F(SettingsStoreTest, EverySetThatReturnedSurvivesAKill) {
  constexpr int kRounds = 8;
  std::mt19937 random(20240611);
  std::vector<int> acknowledged;
  for (int round = 0; round < kRounds; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SettingsStore store;
      if (!store.open(folder.path())) ::_exit(2);
      for (int i = 0; i < 100000; ++i) {
        setValue(store, crashKey(round, i), crashValue(i));
        if (i % 16 == 15) store.flush();
        if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(3);
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    const int killAfter = std::uniform_int_distribution<int>(1, 400)(random);
    int last = -1;
    int index = 0;
    int count = 0;
    while (count < killAfter && ::read(fds[0], &index, sizeof index) == sizeof index) {
      last = index;
      ++count;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Sets reported after our count but before the kill returned too.
    while (::read(fds[0], &index, sizeof index) == sizeof index) last = index;
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early, status " << status;
    ASSERT_GE(last, killAfter - 1);
    acknowledged.push_back(last);

    SettingsStore store;
    ASSERT_TRUE(store.open(folder.path())) << "round " << round;
    for (int r = 0; r <= round; ++r) {
      for (int i = 0; i <= acknowledged[r]; ++i) {
        expectValue(store, crashKey(r, i), crashValue(i));
        if (HasFailure()) FAIL() << "after round " << round << ", set " << i << " of round " << r << " is lost";
      }
    }
  }
  EXPECT_FALSE(logged("moved")) << "a killed writer never leaves a corrupt store";
}

// Sets grouped together survive a kill all or none: a process that dies inside the group leaves none of them, and
// one that leaves it keeps both. A flush asked for inside comes after the commit; nested groups join the outer one.
TEST_F(SettingsStoreTest, GroupedSetsSurviveAKillAllOrNone) {
  for (bool killedInside : {true, false}) {
    SCOPED_TRACE(killedInside ? "killed inside the group" : "killed after it");
    const ChildEnd child = runInChild({}, [&](std::string&) {
      SettingsStore store;
      if (!store.open(folder.path())) return 2;
      store.setInt("coins", 500);
      store.setInt("owned", 0);
      store.together([&] {
        store.setInt("coins", 200);
        store.flush();
        store.together([&] { store.setInt("owned", 1); });
        if (store.getInt("coins") != 200 || store.flushCount() != 1) ::_exit(3);  // reads its own sets
        if (killedInside) ::_exit(0);
      });
      return 0;
    });
    ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;
    SettingsStore relaunched;
    ASSERT_TRUE(relaunched.open(folder.path()));
    EXPECT_EQ(relaunched.getInt("coins", -1), killedInside ? 500 : 200);
    EXPECT_EQ(relaunched.getInt("owned", -1), killedInside ? 0 : 1);
  }
  SettingsStore closed;
  closed.together([&] { closed.setInt("coins", 1); });  // a closed store drops the sets as ever
  EXPECT_EQ(closed.getInt("coins", -1), -1);
}

// A real store file with enough rows to span many pages.
void writeRealStore(const fs::path& dir) {
  SettingsStore store;
  ASSERT_TRUE(store.open(dir));
  for (int i = 0; i < 400; ++i) store.setString("key " + std::to_string(i), std::string(100, 'a' + i % 26));
  store.close();
  std::error_code ec;
  fs::remove(dir / "settings.sqlite-wal", ec);
  fs::remove(dir / "settings.sqlite-shm", ec);
}

// Lowers the cell count in the header of the first leaf page of the table.
void dropCellsOfALeaf(const fs::path& dir) {
  std::fstream file(dir / "settings.sqlite", std::ios::binary | std::ios::in | std::ios::out);
  constexpr int kPage = 4096;
  for (std::streamoff page = 1;; ++page) {
    char header[5] = {};
    file.seekg(page * kPage);
    if (!file.read(header, sizeof header)) break;
    if (header[0] != 0x0a) continue;  // a leaf of an index b-tree, as WITHOUT ROWID tables are
    int cells = (static_cast<unsigned char>(header[3]) << 8) | static_cast<unsigned char>(header[4]);
    ASSERT_GT(cells, 3);
    header[3] = static_cast<char>((cells - 3) >> 8);
    header[4] = static_cast<char>((cells - 3) & 0xff);
    file.seekp(page * kPage);
    file.write(header, sizeof header);
    return;
  }
  FAIL() << "no leaf page";
}

TEST_F(SettingsStoreTest, UnreadableStoreIsMovedAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    void (*spoil)(const fs::path& dir);
    bool movedAside;
  };
  const Case cases[] = {
      {"random bytes",
       [](const fs::path& dir) {
         std::mt19937 random(7);
         std::ofstream out(dir / "settings.sqlite", std::ios::binary);
         for (int i = 0; i < 10000; ++i) out.put(static_cast<char>(random()));
       },
       true},
      {"truncated",
       [](const fs::path& dir) {
         writeRealStore(dir);
         fs::resize_file(dir / "settings.sqlite", fs::file_size(dir / "settings.sqlite") / 2);
       },
       true},
      {"text file", [](const fs::path& dir) { std::ofstream(dir / "settings.sqlite") << "IsFirst=1\n"; }, true},
      // Opens and reads without an error, rows silently missing: only the integrity check sees it.
      {"a page with a wrong cell count", [](const fs::path& dir) { writeRealStore(dir); dropCellsOfALeaf(dir); },
       true},
      {"folder in its place", [](const fs::path& dir) { fs::create_directory(dir / "settings.sqlite"); }, true},
      // Nothing in it to keep: starting over on it would pass for a store whose progress was lost.
      {"empty file", [](const fs::path& dir) { std::ofstream(dir / "settings.sqlite"); }, true},
      // It would block the first read for ever.
      {"a FIFO", [](const fs::path& dir) { ::mkfifo((dir / "settings.sqlite").c_str(), 0644); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    c.spoil(dir.path());
    recorder.clear();
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(logged("moved it to settings.sqlite.corrupt-1"), c.movedAside);
    EXPECT_EQ(fs::exists(dir.path() / "settings.sqlite.corrupt-1"), c.movedAside);
    EXPECT_EQ(logLines().size(), c.movedAside ? 1u : 0u) << "one clear line";
    EXPECT_TRUE(store.allKeys().empty());
    store.setInt("TotalGameCoin", 5);
    store.flush();
    store.close();
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.getInt("TotalGameCoin", 0), 5);
  }
}

TEST_F(SettingsStoreTest, EachCorruptFileGetsItsOwnName) {
  SettingsStore store;
  for (int n = 1; n <= 2; ++n) {
    std::ofstream(folder.path() / "settings.sqlite") << "not a database, take " << n << std::string(200, '#');
    ASSERT_TRUE(store.open(folder.path()));
    store.close();
  }
  EXPECT_TRUE(logged("corrupt-1"));
  EXPECT_TRUE(logged("corrupt-2"));
  std::ifstream first(folder.path() / "settings.sqlite.corrupt-1");
  std::string text;
  std::getline(first, text);
  EXPECT_EQ(text.rfind("not a database, take 1", 0), 0u);
}

// Its write-ahead log belongs to the moved file: replayed onto a fresh store it would corrupt it.
TEST_F(SettingsStoreTest, AMovedAsideStoreKeepsItsLogBesideIt) {
  std::ofstream(folder.path() / "settings.sqlite") << "not a database" << std::string(5000, '#');
  std::ofstream(folder.path() / "settings.sqlite-wal") << "the old log";
  SettingsStore store;
  ASSERT_TRUE(store.open(folder.path()));
  std::ifstream moved(folder.path() / "settings.sqlite.corrupt-1-wal");
  std::string text;
  std::getline(moved, text);
  EXPECT_EQ(text, "the old log");
  store.setInt("TotalGameCoin", 7);
  store.close();
  ASSERT_TRUE(store.open(folder.path()));
  EXPECT_EQ(store.getInt("TotalGameCoin", 0), 7);
}

// Its log or shared-memory index as a FIFO would hang the open; neither holds data of its own when it is not a
// file, so each is removed with one line and the store keeps what it holds.
TEST_F(SettingsStoreTest, ACompanionFileThatIsNotAFileIsRemovedAndTheStoreKept) {
  for (const char* companion : {"settings.sqlite-wal", "settings.sqlite-shm"}) {
    SCOPED_TRACE(companion);
    TempFolder dir;
    {
      SettingsStore store;
      ASSERT_TRUE(store.open(dir.path()));
      store.setInt("TotalGameCoin", 5000);
    }
    std::error_code ec;
    fs::remove(dir.path() / companion, ec);
    ASSERT_EQ(::mkfifo((dir.path() / companion).c_str(), 0644), 0);
    recorder.clear();
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.getInt("TotalGameCoin", 0), 5000);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find(std::string(companion) + " was a FIFO, not a regular file; removed it"),
              std::string::npos)
        << logLines()[0];
  }
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using eng::testing::expectProgressIn;
using eng::testing::writeProgressTo;

void expectProgress(const fs::path& dir) {
  SettingsStore store;
  ASSERT_TRUE(store.open(dir));
  expectProgressIn(store);
  EXPECT_FALSE(fs::exists(dir / "settings.sqlite.corrupt-1"));
}

// Opens the store in a child process, with at most `descriptors` more files open (none fewer than -1), as an
// unprivileged user when the test runs as root (who would ignore every file mode). Returns whether it opened and
// its log lines.
std::pair<bool, std::string> openInChild(const fs::path& dir, int descriptors) {
  const ChildEnd child = runInChild({.asNobody = true, .giveAway = {}, .onlyReportOpen = true}, [&](std::string& lines) {
    if (descriptors >= 0) {
      const rlimit limit{static_cast<rlim_t>(4 + descriptors), static_cast<rlim_t>(4 + descriptors)};
      ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    Recorder recorder;
    ScopedRecorder scope(recorder);
    SettingsStore store;
    const bool opened = store.open(dir);
    lines = logText(recorder);
    return opened ? 0 : 1;
  });
  if (!WIFEXITED(child.status) || WEXITSTATUS(child.status) > 1)
    return {true, "the child failed: " + std::to_string(child.status)};
  return {WEXITSTATUS(child.status) == 0, child.report};
}

// Only a file that is positively no store is moved aside. One the store cannot open now (no descriptor left, no
// permission, a log or index it may not open, a link) is left exactly as it is, with one line in SQLite's or the
// system's words, and the next start that can open it finds the progress.
TEST_F(SettingsStoreTest, AStoreThatCannotBeOpenedNowIsLeftAsItIs) {
  enum class Spoil { kNothing, kStoreWriteOnly, kNoAccess, kLink };
  struct Cause {
    const char* name;
    int descriptors;  // -1: no limit
    Spoil spoil;
    const char* companion;  // the suffix of the file spoilt beside the store
    const char* said;
  };
  const Cause causes[] = {
      {"no descriptor for the store", 0, Spoil::kNothing, "", "Too many open files"},
      {"no descriptor for its log", 1, Spoil::kNothing, "", "Too many open files"},
      {"no descriptor for its index", 2, Spoil::kNothing, "", "Too many open files"},
      {"a store it may not read", -1, Spoil::kStoreWriteOnly, "", "Permission denied"},
      {"a log it may not open", -1, Spoil::kNoAccess, "-wal", "Permission denied"},
      {"an index it may not open", -1, Spoil::kNoAccess, "-shm", "Permission denied"},
      {"a link as its log", -1, Spoil::kLink, "-wal", "settings.sqlite-wal is a link to"},
      {"a link as its index", -1, Spoil::kLink, "-shm", "settings.sqlite-shm is a link to"},
  };
  for (const Cause& c : causes) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    writeProgressTo(dir.path());
    std::ofstream(dir.path() / "elsewhere") << "another program's file";
    if (::geteuid() == 0) {  // the child's own files and folder, as the store's files are the runner's
      ASSERT_TRUE(giveToNobody(dir.path()));
    }
    const fs::path store = dir.path() / "settings.sqlite";
    fs::path companion = store;
    companion += c.companion;
    const std::string before = bytesOf(store);
    switch (c.spoil) {
      case Spoil::kNothing: break;
      case Spoil::kStoreWriteOnly: fs::permissions(store, fs::perms::owner_write); break;
      case Spoil::kNoAccess:
        std::ofstream{companion};
        fs::permissions(companion, fs::perms::none);
        break;
      case Spoil::kLink: fs::create_symlink(dir.path() / "elsewhere", companion); break;
    }
    const auto [opened, lines] = openInChild(dir.path(), c.descriptors);
    EXPECT_FALSE(opened);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_NE(lines.find("cannot open"), std::string::npos) << lines;
    EXPECT_NE(lines.find(c.said), std::string::npos) << lines;
    EXPECT_EQ(bytesOf(store), before);
    EXPECT_EQ(bytesOf(dir.path() / "elsewhere"), "another program's file");
    fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
    if (*c.companion) fs::remove(companion);
    expectProgress(dir.path());
  }
}

// A store that is itself a link is not followed, nor moved aside: the link and the store it names stay as they are.
TEST_F(SettingsStoreTest, AStoreThatIsALinkIsRefusedAndLeft) {
  struct Case {
    const char* name;
    const char* target;  // relative to the test's folder; made a store when it is "real"
  };
  const Case cases[] = {
      {"a link to a store", "real"}, {"a link to /dev/zero", "/dev/zero"}, {"a dangling link", "gone"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    writeProgressTo(dir.path() / "real");
    const std::string before = bytesOf(dir.path() / "real" / "settings.sqlite");
    const fs::path data = dir.path() / "data";
    fs::create_directory(data);
    const fs::path target = std::string(c.target) == "real" ? dir.path() / "real" / "settings.sqlite"
                            : *c.target == '/'             ? fs::path(c.target)
                                                           : dir.path() / c.target;
    fs::create_symlink(target, data / "settings.sqlite");
    recorder.clear();
    SettingsStore store;
    EXPECT_FALSE(store.open(data));
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("settings.sqlite is a link to " + target.string() + ", not followed"),
              std::string::npos)
        << logLines()[0];
    EXPECT_TRUE(fs::is_symlink(data / "settings.sqlite"));
    EXPECT_EQ(fs::read_symlink(data / "settings.sqlite"), target);
    EXPECT_FALSE(fs::exists(dir.path() / "gone"));
    EXPECT_FALSE(fs::exists(data / "settings.sqlite.corrupt-1"));
    EXPECT_EQ(bytesOf(dir.path() / "real" / "settings.sqlite"), before);
  }
}

// Only the store's own names must not be links: a folder on the way to it may be one (a home reached through a
// link, a data folder moved elsewhere).
TEST_F(SettingsStoreTest, AFolderReachedThroughALinkHoldsTheStore) {
  fs::create_directory(folder.path() / "real");
  fs::create_directory_symlink(folder.path() / "real", folder.path() / "link");
  writeProgressTo(folder.path() / "link" / "data");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.path() / "real" / "data" / "settings.sqlite")));
  expectProgress(folder.path() / "link" / "data");
  EXPECT_TRUE(logLines().empty());
}

// Runs SQL on a store file through a connection of its own.
void runSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
  sqlite3_free(error);
  sqlite3_close(db);
}

// A valid database that is not our store would block every launch or save nothing: it is moved aside like a
// corrupt one, and the log line gives the real reason.
TEST_F(SettingsStoreTest, ADatabaseThatIsNotOurStoreIsMovedAside) {
  struct Case {
    const char* sql;
    const char* reason;
  };
  const Case cases[] = {
      {"CREATE TABLE settings(key TEXT, type TEXT, value); INSERT INTO settings VALUES('IsFirst', 'bool', 1)",
       "primary key"},
      {"CREATE TABLE settings(key TEXT PRIMARY KEY, value)", "no column type"},
      {"CREATE TABLE settings(x INTEGER)", "primary key"},
      {"CREATE TABLE t(key, type, value); CREATE VIEW settings AS SELECT * FROM t", "settings is a view"},
      {"CREATE TABLE settings(key TEXT, type TEXT, value, PRIMARY KEY(key, type))", "primary key"},
      {"CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)",
       "without the settings table"},
      {"PRAGMA user_version = 3", "without the settings table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    TempFolder dir;
    runSql(dir.path() / "settings.sqlite", c.sql);
    recorder.clear();
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("moved it to settings.sqlite.corrupt-1"), std::string::npos) << logLines()[0];
    EXPECT_NE(logLines()[0].find(c.reason), std::string::npos) << logLines()[0];
    store.setInt("TotalGameCoin", 5);
    store.close();
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.getInt("TotalGameCoin", 0), 5);
    EXPECT_FALSE(store.hasUnsaved());
  }
}

// Our table with something added that makes every write fail: the file is kept (it may hold progress), the sets
// live in memory for the run, and the store says they are unsaved even after closing.
TEST_F(SettingsStoreTest, AStoreThatRefusesWritesKeepsTheRunsValuesInMemory) {
  const char* const fixtures[] = {
      "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, extra NOT NULL) WITHOUT ROWID",
      "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
      "CREATE TRIGGER no_insert BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'read-only settings'); END",
  };
  for (const char* sql : fixtures) {
    SCOPED_TRACE(sql);
    TempFolder dir;
    runSql(dir.path() / "settings.sqlite", sql);
    recorder.clear();
    forgetLoggedOnce();
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_FALSE(store.hasUnsaved());
    store.setInt("TotalGameCoin", 500);
    store.setString("name", "Room");
    store.flush();
    store.setInt("TotalGameCoin", 450);
    store.flush();
    EXPECT_EQ(store.getInt("TotalGameCoin", 0), 450);
    EXPECT_EQ(store.getString("name"), "Room");
    EXPECT_TRUE(store.hasUnsaved());
    EXPECT_TRUE(logged("saving settings failed")) << "the reason is logged";
    EXPECT_LE(logLines().size(), 2u) << "once for the write, once for the retries";
    store.close();
    EXPECT_TRUE(store.hasUnsaved()) << "the runner asks after closing";
    EXPECT_FALSE(fs::exists(dir.path() / "settings.sqlite.corrupt-1"));
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_FALSE(store.hasUnsaved());
    EXPECT_EQ(store.getInt("TotalGameCoin", 0), 0);
  }
}

// Another connection holding the write lock for a moment does not fail a set: the store waits for it.
TEST_F(SettingsStoreTest, ASetWaitsForABusyStore) {
  SettingsStore store;
  ASSERT_TRUE(store.open(folder.path()));
  store.setInt("TotalGameCoin", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((folder.path() / "settings.sqlite").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  store.setInt("TotalGameCoin", 2);
  release.join();
  sqlite3_close(other);
  EXPECT_FALSE(store.hasUnsaved()) << "the set was written, not kept in memory";
  EXPECT_TRUE(logLines().empty());
  store.close();
  ASSERT_TRUE(store.open(folder.path()));
  EXPECT_EQ(store.getInt("TotalGameCoin", 0), 2);
}

// Root ignores folder permissions, so a path under a regular file stands in for an unwritable folder there.
TEST_F(SettingsStoreTest, UnusableFolderGivesAClearErrorAndDefaults) {
  std::vector<fs::path> folders;
  std::ofstream(folder.path() / "plain-file") << "x";
  folders.push_back(folder.path() / "plain-file" / "sub");
  fs::path locked = folder.path() / "locked";
  fs::create_directory(locked);
  ::chmod(locked.c_str(), 0500);
  bool lockStopsWrites = !std::ofstream(locked / "probe").is_open();
  if (lockStopsWrites) folders.push_back(locked);

  for (const fs::path& dir : folders) {
    SCOPED_TRACE(dir.string());
    recorder.clear();
    forgetLoggedOnce();
    SettingsStore store;
    EXPECT_FALSE(store.open(dir));
    EXPECT_FALSE(store.isOpen());
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("settings will not be saved"), std::string::npos) << logLines()[0];
    store.setInt("TotalGameCoin", 9);
    store.setBool("IsFirst", true);
    store.flush();
    EXPECT_EQ(store.getInt("TotalGameCoin", 1), 1);
    EXPECT_TRUE(store.allKeys().empty());
    EXPECT_EQ(store.flushCount(), 1);
    EXPECT_EQ(logLines().size(), 2u) << "dropped sets are reported once";
  }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A value written into the file by something else (an older build, a damaged file) that no int can hold.
void writeRaw(const fs::path& folder, const char* key, const char* type, const char* literal) {
  runSql(folder / SettingsStore::kFileName, std::string("INSERT OR REPLACE INTO settings(key, type, value) VALUES('") +
                                                key + "', '" + type + "', " + literal + ")");
}

// Values written into the file by something else (a hand edit, an older build, a damaged file): what converts
// exactly is read as that value, a number out of range as the nearest the type holds (a balance is never lost to
// the default), and only what does not convert gives the default; each with one line, and none for a good value.
TEST_F(SettingsStoreTest, StoredValuesOfAnotherTypeReadAsWhatTheyConvertTo) {
  {
    SettingsStore store;
    ASSERT_TRUE(store.open(folder.path()));
    store.setInt("edge", INT_MAX);
    store.setBool("flag", true);
    store.setFloat("volume", 0.25f);
    store.setString("name", "Room");
    store.flush();
  }
  enum class Asked { kBool, kInt, kFloat, kString };
  const struct {
    const char* key;
    const char* type;
    const char* literal;  // SQL
    Asked asked;
    const char* expected;  // as the getter's value prints; the default is 7, true, 7 or "7"
    bool logged;
  } cases[] = {
      {"edge", "", "", Asked::kInt, "2147483647", false},
      {"low edge", "int", "-2147483648", Asked::kInt, "-2147483648", false},
      {"text coins", "int", "'5000'", Asked::kInt, "5000", true},
      {"padded text", "int", "' 12 '", Asked::kInt, "12", true},
      {"whole real", "float", "12.0", Asked::kInt, "12", true},
      {"real text", "string", "'12.0'", Asked::kInt, "12", true},
      {"above", "int", "8589934592", Asked::kInt, "2147483647", true},
      {"below", "int", "-2147483649", Asked::kInt, "-2147483648", true},
      {"real above", "float", "1e12", Asked::kInt, "2147483647", true},
      {"text above", "string", "'99999999999999999999999'", Asked::kInt, "2147483647", true},
      // A balance kept as a real number is that many coins, rounded, not lost to the default.
      {"fraction", "float", "42.9", Asked::kInt, "43", true},
      {"half coin", "int", "777.5", Asked::kInt, "778", true},
      {"negative half", "int", "-2.5", Asked::kInt, "-3", true},
      {"text half", "int", "'12.5'", Asked::kInt, "13", true},
      {"word", "string", "'twelve'", Asked::kInt, "7", true},
      {"empty text", "string", "''", Asked::kInt, "7", true},
      {"blob", "int", "x'05'", Asked::kInt, "7", true},
      {"null", "int", "NULL", Asked::kInt, "7", true},
      {"flag", "", "", Asked::kBool, "1", false},
      {"text true", "bool", "'true'", Asked::kBool, "1", true},
      {"text no", "bool", "'No'", Asked::kBool, "0", true},
      {"text one", "string", "'1'", Asked::kBool, "1", true},
      {"two", "int", "2", Asked::kBool, "1", true},
      {"real zero", "float", "0.0", Asked::kBool, "0", true},
      {"garbage flag", "bool", "'maybe'", Asked::kBool, "1", true},
      {"volume", "", "", Asked::kFloat, "0.25", false},
      {"int volume", "int", "3", Asked::kFloat, "3", true},
      {"text volume", "string", "'0.5'", Asked::kFloat, "0.5", true},
      {"huge volume", "float", "1e300", Asked::kFloat, "3.40282347e+38", true},
      {"word volume", "string", "'loud'", Asked::kFloat, "7", true},
      {"nan volume", "string", "'nan'", Asked::kFloat, "7", true},
      {"name", "", "", Asked::kString, "Room", false},
      {"number name", "int", "12", Asked::kString, "12", true},
      {"real name", "float", "0.5", Asked::kString, "0.5", true},
      {"blob name", "string", "x'00'", Asked::kString, "7", true},
  };
  for (const auto& c : cases) {
    if (*c.type) writeRaw(folder.path(), c.key, c.type, c.literal);
  }
  SettingsStore store;
  ASSERT_TRUE(store.open(folder.path()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    auto read = [&] {
      char text[64] = {};
      switch (c.asked) {
        case Asked::kBool: std::snprintf(text, sizeof text, "%d", store.getBool(c.key, true)); break;
        case Asked::kInt: std::snprintf(text, sizeof text, "%d", store.getInt(c.key, 7)); break;
        case Asked::kFloat: std::snprintf(text, sizeof text, "%.9g", store.getFloat(c.key, 7)); break;
        case Asked::kString: std::snprintf(text, sizeof text, "%s", store.getString(c.key, "7").c_str()); break;
      }
      return std::string(text);
    };
    recorder.clear();
    EXPECT_EQ(read(), c.expected);
    ASSERT_EQ(logLines().size(), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_NE(logLines()[0].find(std::string("\"") + c.key + "\""), std::string::npos) << logLines()[0];
    }
    recorder.clear();
    EXPECT_EQ(read(), c.expected);  // a screen reads its keys each time it opens: one line, not one a read
    EXPECT_TRUE(logLines().empty());
    EXPECT_TRUE(store.contains(c.key));
  }
  EXPECT_FALSE(store.contains("nothing"));
  EXPECT_EQ(store.allKeys().size(), std::size(cases)) << "reading writes nothing back";
}

// The line is once per key and type asked: a key read again as another type says what that read made of it.
TEST_F(SettingsStoreTest, AnOddValueReadAsAnotherTypeLogsAgain) {
  {
    SettingsStore store;
    ASSERT_TRUE(store.open(folder.path()));
  }
  writeRaw(folder.path(), "coins", "int", "'12.5'");
  SettingsStore store;
  ASSERT_TRUE(store.open(folder.path()));
  EXPECT_EQ(store.getInt("coins", 7), 13);
  EXPECT_EQ(store.getInt("coins", 7), 13);
  EXPECT_EQ(store.getFloat("coins", 7), 12.5f);
  EXPECT_TRUE(store.getBool("coins", false));
  ASSERT_EQ(logLines().size(), 3u);
  EXPECT_NE(logLines()[0].find("read as the int 13"), std::string::npos) << logLines()[0];
  EXPECT_NE(logLines()[1].find("read as the float 12.5"), std::string::npos) << logLines()[1];
  EXPECT_NE(logLines()[2].find("read as true"), std::string::npos) << logLines()[2];
}

}  // namespace
}  // namespace eng
