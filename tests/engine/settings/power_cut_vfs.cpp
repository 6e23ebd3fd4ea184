/*
 * Passes SQLite's file calls on to the default file system and remembers, for each file name, the
 * content at its last sync and the sectors written since, so that a power cut can be played out on
 * real files. Tests plan faults and cuts through the static functions, and SQLite's calls look
 * them up in the one World both sides share. Once the power is off, writes, truncations, syncs and
 * deletes report success and do nothing. The test then closes its store and restores the power:
 * restoreAfterKill() keeps all that was written, restorePower() only what a disk might have kept.
 */
#include "tests/engine/settings/power_cut_vfs.h"

#include <signal.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace eng::testing {
namespace {

namespace fs = std::filesystem;

// Kept by name and not by handle, so it outlives a close: what was written but not synced before
// the last handle closed can still be lost. The newest content is in the real file itself.
struct FileState {
  std::string durable;         // the content as of the last sync: what a power cut falls back to
  std::set<int64_t> dirty;     // sectors written since then
  bool truncated = false;      // made shorter since then
  int opened = 0;              // handles open now
};

// Calls that match are let through while skip lasts, then fail while times lasts: with times 1 and
// skip 2 the third one fails. A spent fault stays in the list and is passed over.
struct Fault {
  PowerCutVfs::Call call;
  std::string ending;
  int code;
  int times;
  int skip;
};

// The mutex guards all but vfs and base, which install() sets once. It is not recursive, so
// nothing that locks it may be called while it is held.
struct World {
  std::mutex mutex;
  std::map<std::string, FileState> files;  // by the name SQLite opened them with
  std::map<std::string, int> syncs;
  std::vector<Fault> faults;
  int fired = 0;
  std::map<PowerCutVfs::Call, int> calls;  // of each kind, on any file
  int64_t slept = 0;  // microseconds
  bool powerOff = false;
  PowerCutVfs::Call cutCall = PowerCutVfs::Call::kWrite;
  int cutAfter = -1;  // calls of cutCall left before the power goes; -1: no cut planned
  bool killAtCut = false;  // the process is killed there instead
  sqlite3_vfs vfs{};
  sqlite3_vfs* base = nullptr;
};

World& world() {
  static World w;
  return w;
}

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// SQLite's file, and the default file system's file right behind it.
struct File {
  // Must come first: SQLite holds a pointer to this member, and the methods cast it back to File.
  sqlite3_file base;
  sqlite3_file* real;
  const char* name;  // SQLite keeps it valid until xClose; null for a temporary file
};

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
const char* nameOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->name; }

// The code of a fault that applies to this call, or SQLITE_OK.
int injected(PowerCutVfs::Call call, const char* name) {
  if (!name) return SQLITE_OK;
  std::string path = name;
  std::lock_guard<std::mutex> lock(world().mutex);
  ++world().calls[call];
  // A fault that is still skipping counts the call and the search goes on, so several faults can
  // count the same call. The one that fires ends the search, and those added after it do not see
  // that call.
  for (Fault& f : world().faults) {
    // Only the end of the name has to match: "settings.sqlite" picks the database and not its
    // "-wal", whatever the folder.
    if (f.call != call || f.times <= 0 || path.size() < f.ending.size() ||
        path.compare(path.size() - f.ending.size(), f.ending.size(), f.ending) != 0)
      continue;
    if (f.skip > 0) {
      --f.skip;
      continue;
    }
    --f.times;
    ++world().fired;
    return f.code;
  }
  return SQLITE_OK;
}

bool powerIsOff() {
  std::lock_guard<std::mutex> lock(world().mutex);
  return world().powerOff;
}

// Whether the power is off for this call, counting it towards a planned cut.
bool powerIsOffAt(PowerCutVfs::Call call) {
  std::lock_guard<std::mutex> lock(world().mutex);
  World& w = world();
  // The count goes down only for calls of the planned kind, temporary files included. With
  // cutAfter 2 two calls pass and the third is lost itself; the count is then -1, so the plan is
  // used up.
  if (!w.powerOff && w.cutAfter >= 0 && w.cutCall == call && w.cutAfter-- == 0) {
    if (w.killAtCut) ::raise(SIGKILL);
    w.powerOff = true;
  }
  return w.powerOff;
}

int xClose(sqlite3_file* f) {
  if (nameOf(f)) {
    std::lock_guard<std::mutex> lock(world().mutex);
    --world().files[nameOf(f)].opened;
  }
  return real(f)->pMethods->xClose(real(f));
}

int xRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  if (int code = injected(PowerCutVfs::Call::kRead, nameOf(f))) {
    // SQLite expects the part of the buffer that a short read did not fill to be zeroed.
    if (code == SQLITE_IOERR_SHORT_READ) std::memset(buffer, 0, static_cast<size_t>(amount));  // read 0 bytes
    return code;
  }
  return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}

int xWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  // The power comes before the faults: a write lost to the cut uses up no fault and is not counted
  // in calls.
  if (powerIsOffAt(PowerCutVfs::Call::kWrite)) return SQLITE_OK;
  if (int code = injected(PowerCutVfs::Call::kWrite, nameOf(f))) return code;
  int code = real(f)->pMethods->xWrite(real(f), data, amount, offset);
  if (code == SQLITE_OK && nameOf(f) && amount > 0) {
    std::lock_guard<std::mutex> lock(world().mutex);
    FileState& state = world().files[nameOf(f)];
    // Every sector the write touches, even in part: were kSector 512, 600 bytes at offset 500
    // would mark sectors 0 to 2, as 1099 / 512 is 2. The check for amount > 0 matters at offset 0,
    // where -1 / 512 is 0 and an empty write would mark sector 0.
    for (int64_t s = offset / PowerCutVfs::kSector; s <= (offset + amount - 1) / PowerCutVfs::kSector; ++s)
      state.dirty.insert(s);
  }
  return code;
}

// No fault or planned cut counts truncations; only power that is already off stops one.
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (powerIsOff()) return SQLITE_OK;
  int code = real(f)->pMethods->xTruncate(real(f), size);
  if (code == SQLITE_OK && nameOf(f)) {
    std::lock_guard<std::mutex> lock(world().mutex);
    world().files[nameOf(f)].truncated = true;
  }
  return code;
}

int xSync(sqlite3_file* f, int flags) {
  if (powerIsOffAt(PowerCutVfs::Call::kSync)) return SQLITE_OK;
  if (int code = injected(PowerCutVfs::Call::kSync, nameOf(f))) return code;
  int code = real(f)->pMethods->xSync(real(f), flags);
  if (code == SQLITE_OK && nameOf(f)) {
    std::lock_guard<std::mutex> lock(world().mutex);
    FileState& state = world().files[nameOf(f)];
    // Read back whole, as a sync covers what any handle wrote under this name. A sync that failed
    // or was lost never gets here, so durable stays at the older content.
    state.durable = readWhole(nameOf(f));
    state.dirty.clear();
    state.truncated = false;
    ++world().syncs[nameOf(f)];
  }
  return code;
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int xUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  constexpr int kWriteLockSlot = 0;  // WAL_WRITE_LOCK in SQLite's wal-index
  // SQLite makes these calls on the database's handle, so a fault for a lock names the database
  // and not its "-shm" file. An injected code returns before the real call: a lock is then not
  // taken, and an unlock leaves it held.
  if (offset == kWriteLockSlot && (flags & SQLITE_SHM_LOCK) && (flags & SQLITE_SHM_EXCLUSIVE))
    if (int code = injected(PowerCutVfs::Call::kWriteLock, nameOf(f))) return code;
  if ((flags & SQLITE_SHM_LOCK) && (flags & SQLITE_SHM_SHARED))
    if (int code = injected(PowerCutVfs::Call::kReadLock, nameOf(f))) return code;
  constexpr int kFirstReadMark = 3;  // WAL_READ_LOCK(0)
  if (offset >= kFirstReadMark && (flags & SQLITE_SHM_UNLOCK))
    if (int code = injected(PowerCutVfs::Call::kReadUnlock, nameOf(f))) return code;
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
  return real(f)->pMethods->xUnfetch(real(f), offset, p);
}

// The order is that of sqlite3_io_methods. Version 3 tells SQLite that the shared memory calls,
// which its log needs, and the fetch calls are there.
const sqlite3_io_methods kMethods = {
    3,         xClose,          xRead,       xWrite,   xTruncate,  xSync,        xFileSize,
    xLock,     xUnlock,         xCheckReservedLock,    xFileControl, xSectorSize, xDeviceCharacteristics,
    xShmMap,   xShmLock,        xShmBarrier, xShmUnmap, xFetch,    xUnfetch,
};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  File* f = reinterpret_cast<File*>(file);
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  f->name = name;
  // SQLite calls xClose even after a failed open if this is set, so it stays null until the real
  // file is open.
  f->base.pMethods = nullptr;
  sqlite3_vfs* base = world().base;
  int code = base->xOpen(base, name, f->real, flags, outFlags);
  if (code != SQLITE_OK) return code;
  f->base.pMethods = &kMethods;
  if (name) {
    std::lock_guard<std::mutex> lock(world().mutex);
    // A file as it was before anyone opened it counts as on the disk (it may have changed outside this VFS).
    FileState& state = world().files[name];
    // Unsynced sectors from before a close keep the old durable copy; taking a new one here would
    // make them survive a power cut just because the file was opened again.
    if (state.opened++ == 0 && state.dirty.empty()) {
      state.durable = readWhole(name);
      state.truncated = false;
    }
  }
  return SQLITE_OK;
}

// No wait takes time here: it is counted, and the caller goes on at once.
int xSleep(sqlite3_vfs*, int microseconds) {
  std::lock_guard<std::mutex> lock(world().mutex);
  world().slept += microseconds;
  return microseconds;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  if (powerIsOff()) return SQLITE_OK;
  int code = world().base->xDelete(world().base, name, syncDir);
  std::lock_guard<std::mutex> lock(world().mutex);
  // Without this restorePower() would write the file anew from its record. A delete therefore
  // counts as lasting at once.
  world().files.erase(name);
  return code;
}

}  // namespace

void PowerCutVfs::install() {
  World& w = world();
  if (!w.base) {
    w.base = sqlite3_vfs_find(nullptr);
    w.vfs = *w.base;  // the default's own calls for everything but files
    w.vfs.pNext = nullptr;
    w.vfs.zName = kName;
    // SQLite allocates this much for each file: room for File and the default's own file behind
    // it.
    w.vfs.szOsFile = static_cast<int>(sizeof(File)) + w.base->szOsFile;
    w.vfs.xOpen = xOpen;
    w.vfs.xDelete = xDelete;
    w.vfs.xSleep = xSleep;
    // Not made the default, so a store uses it only when it asks for kName.
    sqlite3_vfs_register(&w.vfs, 0);
  }
  std::lock_guard<std::mutex> lock(w.mutex);
  // Files should be closed by now: the xClose of an older handle would take the new count below
  // zero.
  w.files.clear();
  w.syncs.clear();
  w.faults.clear();
  w.fired = 0;
  w.calls.clear();
  w.slept = 0;
  w.powerOff = false;
  w.cutAfter = -1;
  w.killAtCut = false;
}

int PowerCutVfs::syncs(const fs::path& file) {
  std::error_code ec;
  // SQLite may have opened the file under another spelling of its path, through a link for
  // example, so both sides are resolved before they are compared.
  fs::path wanted = fs::weakly_canonical(file, ec);
  std::lock_guard<std::mutex> lock(world().mutex);
  int total = 0;
  for (const auto& [name, count] : world().syncs)
    if (fs::weakly_canonical(name, ec) == wanted) total += count;
  return total;
}

void PowerCutVfs::fail(Call call, const std::string& ending, int code, int times, int skip) {
  std::lock_guard<std::mutex> lock(world().mutex);
  world().faults.push_back({call, ending, code, times, skip});
}

void PowerCutVfs::clearFaults() {
  std::lock_guard<std::mutex> lock(world().mutex);
  // The count of fired faults and a planned cut stay as they are.
  world().faults.clear();
}

int PowerCutVfs::faultsFired() {
  std::lock_guard<std::mutex> lock(world().mutex);
  return world().fired;
}

int PowerCutVfs::calls(Call call) {
  std::lock_guard<std::mutex> lock(world().mutex);
  return world().calls[call];
}

int64_t PowerCutVfs::slept() {
  std::lock_guard<std::mutex> lock(world().mutex);
  return world().slept;
}

void PowerCutVfs::cutPower() {
  std::lock_guard<std::mutex> lock(world().mutex);
  world().powerOff = true;
}

void PowerCutVfs::cutPowerAt(Call call, int calls) {
  std::lock_guard<std::mutex> lock(world().mutex);
  world().cutCall = call;
  world().cutAfter = calls;
  world().killAtCut = false;
}

void PowerCutVfs::killAt(Call call, int calls) {
  // Called before the lock, which it takes itself, and before the flag is set, which it clears.
  cutPowerAt(call, calls);
  std::lock_guard<std::mutex> lock(world().mutex);
  world().killAtCut = true;
}

// The system outlives a killed process, so the files stay untouched and their present content
// becomes the durable one. A planned cut that was never reached is dropped too.
void PowerCutVfs::restoreAfterKill() {
  std::lock_guard<std::mutex> lock(world().mutex);
  for (auto& [name, state] : world().files) {
    state.durable = readWhole(name);
    state.dirty.clear();
    state.truncated = false;
  }
  world().powerOff = false;
  world().cutAfter = -1;
}

// Each unsynced sector survives or not by its own toss, since a disk may write them in any order.
// The maps and sets are sorted, so the same seed and writes give the same outcome.
void PowerCutVfs::restorePower(std::mt19937& random) {
  std::lock_guard<std::mutex> lock(world().mutex);
  std::bernoulli_distribution coin(0.5);
  for (auto& [name, state] : world().files) {
    const std::string current = readWhole(name);
    std::string after = state.durable;
    if (state.truncated && current.size() < after.size() && coin(random)) after.resize(current.size());
    for (int64_t sector : state.dirty) {
      size_t begin = static_cast<size_t>(sector) * kSector;
      // Nothing is left to keep of a sector that was written and then truncated away.
      if (begin >= current.size() || !coin(random)) continue;
      size_t end = std::min(begin + kSector, current.size());
      // A later sector can survive where an earlier one did not, and the gap reads as zeros: with
      // sectors of 512, 1024 durable bytes and only sector 3 of a 2000-byte file kept, bytes 1024
      // to 1535 are zero.
      if (after.size() < end) after.resize(end, '\0');
      std::copy(current.begin() + static_cast<std::ptrdiff_t>(begin),
                current.begin() + static_cast<std::ptrdiff_t>(end),
                after.begin() + static_cast<std::ptrdiff_t>(begin));
    }
    std::ofstream(name, std::ios::binary | std::ios::trunc).write(after.data(), static_cast<std::streamsize>(after.size()));
    // A second cut starts from what this one left.
    state.durable = after;
    state.dirty.clear();
    state.truncated = false;
  }
  world().powerOff = false;
  world().cutAfter = -1;
}

}  // namespace eng::testing
