// A test file system for the settings store: an sqlite3_vfs over the default one that counts each file's syncs,
// fails chosen calls with a chosen code, and simulates a power cut. A wait on it (a busy lock's) takes no time: it
// is counted. After cutPower() nothing more reaches the
// files; restorePower() then leaves each file as a disk might after losing power: what was written since its last
// sync is kept or lost sector by sector, so a write can be torn at any sector; restoreAfterKill() keeps all of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

namespace eng::testing {

class PowerCutVfs {
 public:
  static constexpr const char* kName = "power-cut-test";
  static constexpr int kSector = 512;

  // kWriteLock: taking the log's write lock; kReadLock: a shared lock of the log's index, as each read takes;
  // kReadUnlock: dropping one, which when it fails stays held, as after an fcntl that failed.
  enum class Call { kRead, kWrite, kSync, kWriteLock, kReadLock, kReadUnlock };

  // Registers the file system (not as the default) on first use and forgets every file, count and fault.
  static void install();

  // Syncs of the file since install(), by its path.
  static int syncs(const std::filesystem::path& file);

  // After `skip` calls of this kind on a file whose path ends with `ending`, the next `times` fail with `code`
  // (a read failing with SQLITE_IOERR_SHORT_READ reads 0 bytes, as SQLite expects of it).
  static void fail(Call call, const std::string& ending, int code, int times = 1 << 30, int skip = 0);
  static void clearFaults();
  // How many calls the faults failed since install().
  static int faultsFired();
  // Calls of this kind on any file since install(), failed or not.
  static int calls(Call call);
  // Microseconds of waiting asked for since install().
  static int64_t slept();

  static void cutPower();
  // The power goes at the call of this kind that comes after `calls` more of them: that call and all after it do
  // not reach the files.
  static void cutPowerAt(Call call, int calls);
  static void restorePower(std::mt19937& random);
  // A kill of the process (SIGKILL) at the call of this kind that comes after `calls` more of them, before it
  // reaches the file.
  static void killAt(Call call, int calls);
  // What a kill of the process leaves instead: every write that returned, none torn.
  static void restoreAfterKill();
};

}  // namespace eng::testing
