// The store's open: the data folder and its syncs, the first store made beside its name, the checks that tell a
// damaged store from one that cannot be opened now, the move aside, the log's reserve and the frame's waits.
#include "engine/settings/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/regular_file.h"
#include "engine/settings/store_sql.h"
#include "engine/testing/recorder.h"

namespace eng {
using namespace store_sql;

namespace {

// Values keep their own SQLite type (INTEGER for bool and int, REAL, TEXT); the type column tells bool from int.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";

// Runs a statement and keeps the first column of its first row.
int query(sqlite3* db, const char* sql, std::string& firstValue, std::string& error) {
  sqlite3_stmt* stmt = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (code != SQLITE_OK) {
    error = errorOf(db, code);
    return code;
  }
  bool first = true;
  while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (first) firstValue = columnText(stmt, 0);
    first = false;
  }
  if (code != SQLITE_DONE) error = errorOf(db, code);
  sqlite3_finalize(stmt);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

// A name made in a folder reaches the disk with the folder's sync, or a power loss could take the store with it.
bool fsyncFolder(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// Renames `from` to `to` only while `to` is free; false with EEXIST when something is there. A file system that
// cannot refuse in the rename itself gets a second name made and the first removed, which refuses too; one
// without second names (or a folder moved) is looked at just before the rename.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec) {
  constexpr unsigned kNoReplace = 1;  // RENAME_NOREPLACE
  errno = ENOSYS;
#ifdef SYS_renameat2
  if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), kNoReplace) == 0) return true;
#endif
  if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return true;
    }
    if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) {
      struct stat st {};
      if (::lstat(to.c_str(), &st) == 0) errno = EEXIST;
      else if (errno == ENOENT && ::rename(from.c_str(), to.c_str()) == 0) return true;
    }
  }
  ec = std::error_code(errno, std::generic_category());
  return false;
}

// `file` renamed to the first free name of file + mark + N (".leftover-1", ".leftover-2"...), never over one.
std::optional<std::filesystem::path> renameToFreeName(const std::filesystem::path& file, const char* mark,
                                                      std::error_code& ec) {
  for (int n = 1; n < 10000; ++n) {
    std::filesystem::path target = file;
    target += mark + std::to_string(n);
    ec.clear();
    if (renameNoReplace(file, target, ec)) return target;
    if (ec != std::errc::file_exists) return std::nullopt;
  }
  return std::nullopt;
}

// The folders create_directories would make, the outermost last.
std::vector<std::filesystem::path> missingFolders(const std::filesystem::path& dataDir) {
  std::vector<std::filesystem::path> missing;
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(dataDir, ec).lexically_normal();
  if (ec) return missing;
  if (!folder.has_filename()) folder = folder.parent_path();  // a trailing separator
  while (!std::filesystem::exists(folder, ec) && !ec && folder.has_relative_path()) {
    missing.push_back(folder);
    folder = folder.parent_path();
  }
  return missing;
}

}  // namespace

// Only what SQLite says of the file itself proves it is no store. A file it cannot open now (no descriptor, no
// permission, an I/O error, a lock held elsewhere, out of memory, a full disk) may hold every coin saved so far.
SettingsStore::OpenResult SettingsStore::classify(int code) {
  switch (code & 0xff) {  // extended codes carry the primary code in their low byte
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return OpenResult::kCorrupt;
    default:
      return OpenResult::kFailed;
  }
}

// The file system asked for, with its sleeps (a busy lock's, the log index's retries, 10 s of them a read) taken
// from the frame's wait: past it SQLite tries again at once, and gives up.
struct SettingsStore::WaitVfs {
  sqlite3_vfs vfs;  // first: SQLite hands back its address
  sqlite3_vfs* base;
  SettingsStore* store;
  char name[48];
  bool registered;
};

const char* SettingsStore::waitingFileSystem() {
  const char* asked = options_.vfs.empty() ? nullptr : options_.vfs.c_str();
  sqlite3_vfs* base = sqlite3_vfs_find(asked);
  if (!base) return asked;  // SQLite says there is none
  if (!waitVfs_) waitVfs_ = std::make_unique<WaitVfs>();
  WaitVfs& w = *waitVfs_;
  if (w.registered) sqlite3_vfs_unregister(&w.vfs);
  std::snprintf(w.name, sizeof w.name, "settings-waits-%p", static_cast<void*>(this));
  w.vfs = *base;  // the base's own calls, its data too (the default's open needs it)
  w.vfs.pNext = nullptr;
  w.vfs.zName = w.name;
  w.vfs.xSleep = sleepWithinFrame;
  w.base = base;
  w.store = this;
  w.registered = sqlite3_vfs_register(&w.vfs, 0) == SQLITE_OK;
  return w.registered ? w.name : asked;
}

int SettingsStore::sleepWithinFrame(sqlite3_vfs* vfs, int microseconds) {
  WaitVfs* w = reinterpret_cast<WaitVfs*>(vfs);
  const int allowed = std::clamp(microseconds, 0, w->store->waitLeft_);
  w->store->waitLeft_ -= allowed;
  return allowed > 0 ? w->base->xSleep(w->base, allowed) : 0;
}

SettingsStore::SettingsStore() = default;

// No retry here: at exit the log and the recorder may already be gone.
SettingsStore::~SettingsStore() {
  closeDatabase();
  if (waitVfs_ && waitVfs_->registered) sqlite3_vfs_unregister(&waitVfs_->vfs);
}

bool SettingsStore::open(const std::filesystem::path& dataDir, const OpenOptions& options) {
  close();
  unsaved_.clear();
  heldBack_.clear();
  syncFailed_ = readFailed_ = false;
  waitLeft_ = kFrameWaitMs * 1000;
  device_ = inode_ = 0;
  options_ = options;
  dir_ = dataDir;
  path_ = dataDir / kFileName;

  std::vector<std::filesystem::path> missing = missingFolders(dataDir);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir, ec)) {
    logAt(LogLevel::kError, kTag, "cannot use data folder %s (%s); settings will not be saved", dataDir.c_str(),
          ec ? ec.message().c_str() : "not a folder");
    return false;
  }
  // Each new folder's entry lives in its parent: sync the parents from the innermost out.
  for (const std::filesystem::path& folder : missing) syncFolder(folder.parent_path());

  std::string error;
  OpenResult result = tryOpen(error, true);
  if (result == OpenResult::kCorrupt) {
    // A verdict of damage holds only when a fresh open gives it again: one read that came back short, or another
    // program writing the file meanwhile, makes a good store look damaged once. Only then is the file moved aside
    // (kept beside it for inspection) and a fresh store made.
    std::string again;
    const OpenResult second = tryOpen(again, false);
    if (second == OpenResult::kCorrupt) {
      if (moveAside(again)) result = tryOpen(error, true);
    } else {
      result = OpenResult::kFailed;
      error += second == OpenResult::kOk ? ", then not on a second look" : ", then on a second look " + again;
    }
  }
  if (result != OpenResult::kOk) {
    // Every file is left as it was: the next start that can open the store finds the progress there.
    logAt(LogLevel::kError, kTag, "cannot open %s (%s); settings will not be saved", path_.c_str(), error.c_str());
    closeDatabase();
    return false;
  }
  struct stat opened {};
  if (::stat(path_.c_str(), &opened) == 0) {
    device_ = opened.st_dev;
    inode_ = opened.st_ino;
  }
  return true;
}

bool SettingsStore::stillAtPath() const {
  struct stat now {};
  return inode_ != 0 && ::stat(path_.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_;
}

// A leftover of ours that is a plain file is removed; anything else there (a folder, a link, a file with a second
// name) may hold another program's data: it is moved aside under a free name, never followed nor emptied.
bool SettingsStore::moveLeftover(const std::filesystem::path& file) {
  std::error_code ec;
  const std::optional<std::filesystem::path> target = renameToFreeName(file, ".leftover-", ec);
  if (!target) return false;
  logAt(LogLevel::kWarning, kTag, "%s was left by an earlier start; moved it to %s", file.c_str(),
        target->filename().c_str());
  return true;
}

// A log with no store beside it belongs to a store moved aside by a start that was killed half-way: replayed onto
// a fresh store it would corrupt it.
void SettingsStore::moveOrphans() {
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path file = path_;
    file += suffix;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) moveLeftover(file);
  }
}

// The first store is made whole under another name and renamed into place, so that a kill while it is made
// leaves no store (and the next start makes it again) rather than part of one that would pass for corrupt. It
// takes the name only while the name is free: a store put there meanwhile (a backup brought back, a look that
// missed it) holds a child's progress. Then `placed` is false and the fresh one is removed.
bool SettingsStore::createStore(std::string& error, bool& placed) {
  placed = false;
  std::filesystem::path fresh = path_;
  fresh += ".new";
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {  // what a killed start left
    std::filesystem::path left = fresh;
    left += suffix;
    struct stat st {};
    if (::lstat(left.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode) && st.st_nlink == 1) std::filesystem::remove(left, ec);
    else if (!moveLeftover(left)) {
      error = left.filename().string() + " is in the way and could not be moved aside";
      return false;
    }
  }
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             options_.vfs.empty() ? nullptr : options_.vfs.c_str());
  if (code != SQLITE_OK) error = db ? errorOf(db, code) : sqlite3_errstr(code);
  // The table is committed straight into the file (and synced) before the switch to the log, so the file is
  // whole once the connection is closed.
  if (code == SQLITE_OK) code = exec(db, kSchema, error);
  if (code == SQLITE_OK) code = exec(db, "PRAGMA journal_mode=WAL", error);
  if (sqlite3_close(db) != SQLITE_OK && code == SQLITE_OK) {
    code = SQLITE_IOERR;
    error = "closing the new store failed";
  }
  bool taken = false;
  if (code == SQLITE_OK) {
    placed = renameNoReplace(fresh, path_, ec);
    taken = ec == std::errc::file_exists;
    if (!placed && !taken) error = "naming the new store: " + ec.message();
  }
  if (!placed) {
    std::filesystem::remove(fresh, ec);
    if (taken) logAt(LogLevel::kWarning, kTag, "%s appeared while a first store was made; opening it", path_.c_str());
    return taken;
  }
  syncFolder(dir_);
  return true;
}

// The store's names as they are before SQLite opens them: a link or a second name refused, a file that cannot
// be a store judged, and a first store made where there is none (when `create`).
SettingsStore::OpenResult SettingsStore::lookAtFiles(bool create, bool& existed, std::string& error) {
  std::filesystem::path fresh = path_;
  fresh += ".new";
  // A link is not followed, nor moved aside: what it points to may be a good store, or another program's file.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::path file = path_;
    file += suffix;
    if (std::string link = linkAt(file); !link.empty()) {
      error = file.filename().string() + " is " + link + ", not followed";
      return OpenResult::kFailed;
    }
    // Written through a second name, the store would overwrite another file. A start killed as it named its
    // first store by a second name left settings.sqlite.new as that name: that one is only ours, and goes.
    struct stat st {};
    auto onlyFreshName = [&] {
      struct stat other {};
      return !*suffix && st.st_nlink == 2 && ::lstat(fresh.c_str(), &other) == 0 && other.st_dev == st.st_dev &&
             other.st_ino == st.st_ino && ::unlink(fresh.c_str()) == 0;
    };
    if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1 && !onlyFreshName()) {
      error = file.filename().string() + " is a file with " + std::to_string(st.st_nlink) +
              " names (a hard link), not written";
      return OpenResult::kFailed;
    }
  }
  // An empty file holds no store, and one that is not a regular file (a FIFO would block the first read for
  // ever) cannot be one: both are moved aside like a corrupt store rather than used or silently overwritten.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path_, ec);
  existed = std::filesystem::exists(status);
  if (existed) {
    std::string kind = notRegularFile(path_);
    if (!kind.empty()) {
      error = kind + ", not a regular file";
      return OpenResult::kCorrupt;
    }
    if (std::filesystem::file_size(path_, ec) == 0 && !ec) {
      error = "an empty file";
      return OpenResult::kCorrupt;
    }
  } else if (ec && ec != std::errc::no_such_file_or_directory) {
    error = ec.message();  // no permission to look: the store may well be there
    return OpenResult::kFailed;
  } else if (!create) {
    error = "it is no longer there";
    return OpenResult::kFailed;
  } else {
    moveOrphans();
    bool placed = false;
    if (!createStore(error, placed)) return OpenResult::kFailed;
    if (!placed) return lookAtFiles(false, existed, error);  // the file that took the name, opened as usual
  }
  // Its log and shared-memory index hold no data of their own when they are not files; left, they would hang
  // the open.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path companion = path_;
    companion += suffix;
    std::string kind = notRegularFile(companion);
    if (kind.empty()) continue;
    std::filesystem::remove(companion, ec);
    logAt(LogLevel::kWarning, kTag, "%s was %s, not a regular file; removed it", companion.c_str(), kind.c_str());
  }
  return OpenResult::kOk;
}

SettingsStore::OpenResult SettingsStore::tryOpen(std::string& error, bool create) {
  closeDatabase();
  bool existed = false;
  if (OpenResult files = lookAtFiles(create, existed, error); files != OpenResult::kOk) return files;
  int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, waitingFileSystem());
  auto fail = [&](int rc) {
    closeDatabase();
    return classify(rc);
  };
  if (code != SQLITE_OK) {
    error = (db_ ? errorOf(db_, code) : sqlite3_errstr(code)) + readOnlyNote(code);
    return fail(code);
  }
  // SQLite opens a file it may not write read-only without a word: the game would play a whole session and keep
  // none of it.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    error = "it opens only read-only" + readOnlyNote(SQLITE_READONLY);
    return fail(SQLITE_READONLY);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kFrameWaitMs);
  // Until the file proves to be ours, closing it must neither checkpoint its log into it nor delete the log:
  // a file moved aside keeps its log beside it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::string journal;
  code = query(db_, "PRAGMA journal_mode=WAL", journal, error);
  if (code != SQLITE_OK) {
    error += readOnlyNote(code);
    return fail(code);
  }
  if (OpenResult checked = checkIntegrity(error); checked != OpenResult::kOk) {
    closeDatabase();
    return checked;
  }

  // In WAL mode a commit is in the log file when the set returns, so it survives a kill without an fsync; the
  // sync a flush asks for adds the fsync. Without WAL every commit syncs.
  wal_ = journal == "wal";
  if (!wal_)
    logAt(LogLevel::kWarning, kTag, "%s: write-ahead log unavailable (journal mode \"%s\"); every set syncs",
          path_.c_str(), journal.c_str());
  code = exec(db_, wal_ ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", error);
  // A database of another program that has no settings table would otherwise get ours added and pass for a
  // store whose progress was lost; only a file made here starts without one.
  if (code == SQLITE_OK && existed) {
    std::string table;
    code = query(db_, "SELECT count(*) FROM sqlite_schema WHERE lower(name) = 'settings'", table, error);
    if (code == SQLITE_OK && table == "0") {
      error = "a database without the settings table";
      closeDatabase();
      return OpenResult::kCorrupt;
    }
  }
  if (code == SQLITE_OK) code = exec(db_, kSchema, error);
  if (code != SQLITE_OK) {
    error += readOnlyNote(code);
    return fail(code);
  }
  if (OpenResult schema = isOurSchema(error); schema != OpenResult::kOk) {
    closeDatabase();
    return schema;
  }

  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&select_, "SELECT type, value FROM settings WHERE key = ?1"},
      {&upsert_,
       "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&list_, "SELECT key, type, value FROM settings ORDER BY key"},
  };
  for (const auto& [slot, sql] : statements) {
    *slot = prepare(sql);
    if (!*slot) {
      error = sqlite3_errmsg(db_);
      return fail(sqlite3_extended_errcode(db_));
    }
  }
  // A log or an index that opens only read-only fails every write the same way. Under the write lock the log
  // gets its reserve, so that no other connection appends to it meanwhile.
  if (code = exec(db_, "BEGIN IMMEDIATE", error); (code & 0xff) == SQLITE_READONLY) {
    error += readOnlyNote(code);
    return fail(code);
  }
  if (code == SQLITE_OK) {
    if (wal_) reserveLog();
    exec(db_, "COMMIT", error);
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (wal_) {
    // SQLite's own checkpoint at kLogPages drops its answer: one whose sync failed may lose what the log held.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3* db, const char* name, int pages) {
          if (pages >= kLogPages)
            static_cast<SettingsStore*>(self)->noteFailedSync(
                sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr));
          return SQLITE_OK;
        },
        this);
    // The log's name was made in the folder when it was opened; SQLite's own sync of the folder for it leaves
    // no trace of a failure.
    syncFolder(dir_);
  }
  return OpenResult::kOk;
}

// Another program's database, or a settings table we cannot use, would block every launch or save nothing:
// such a file is treated as corrupt. Extra columns and triggers are left alone (their failures are save errors).
// A failure while looking (a lock, an I/O error) is no verdict: it leaves the store as it is.
SettingsStore::OpenResult SettingsStore::isOurSchema(std::string& error) {
  std::string kind;
  if (int code = query(db_, "SELECT type FROM sqlite_schema WHERE lower(name) = 'settings'", kind, error))
    return classify(code);
  if (kind != "table") {
    error = "a foreign database: settings is a " + kind;
    return OpenResult::kCorrupt;
  }
  sqlite3_stmt* columns = prepare("SELECT lower(name), pk FROM pragma_table_info('settings')");
  if (!columns) {
    const int code = sqlite3_extended_errcode(db_);
    error = errorOf(db_, code);
    return classify(code);
  }
  bool hasKey = false, hasType = false, hasValue = false, otherKey = false;
  int code = SQLITE_OK;
  while ((code = sqlite3_step(columns)) == SQLITE_ROW) {
    std::string name = columnText(columns, 0);
    bool inKey = sqlite3_column_int(columns, 1) != 0;
    if (name == "key") hasKey = inKey;
    else if (inKey) otherKey = true;
    hasType = hasType || name == "type";
    hasValue = hasValue || name == "value";
  }
  if (code != SQLITE_DONE) error = errorOf(db_, code);
  sqlite3_finalize(columns);
  if (code != SQLITE_DONE) return classify(code);
  const char* problem = !hasKey || otherKey ? "its primary key is not the column key"
                        : !hasType          ? "it has no column type"
                        : !hasValue         ? "it has no column value"
                                            : nullptr;
  if (problem) error = std::string("a foreign database: the settings table is not ours (") + problem + ")";
  return problem ? OpenResult::kCorrupt : OpenResult::kOk;
}

// A damaged page can still open and read, with rows silently missing: only the check's verdict shows it. A page
// the check could not read for another reason than damage ("unable to get the page. error code=266", an I/O
// error) says nothing of the store.
SettingsStore::OpenResult SettingsStore::checkIntegrity(std::string& error) {
  sqlite3_stmt* check = nullptr;
  int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  std::vector<std::string> verdict;
  if (code == SQLITE_OK)
    while ((code = sqlite3_step(check)) == SQLITE_ROW) verdict.push_back(columnText(check, 0));
  if (code != SQLITE_DONE) error = errorOf(db_, code);
  sqlite3_finalize(check);
  if (code != SQLITE_DONE) return classify(code);
  if (verdict.size() == 1 && verdict[0] == "ok") return OpenResult::kOk;
  for (const std::string& line : verdict) {
    const size_t at = line.find("error code=");
    if (at == std::string::npos) continue;
    const int failure = std::atoi(line.c_str() + at + 11);
    if (classify(failure) == OpenResult::kFailed) {
      error = "the integrity check could not read it: " + line + " (" + sqlite3_errstr(failure) + ")";
      return OpenResult::kFailed;
    }
  }
  error = "integrity check: " + (verdict.empty() ? std::string("no verdict") : verdict[0]);
  return OpenResult::kCorrupt;
}

void SettingsStore::syncFolder(const std::filesystem::path& folder) {
  if (options_.syncFolder ? options_.syncFolder(folder) : fsyncFolder(folder)) return;
  logOnceAt(LogLevel::kError, "settings-folder-sync", kTag, "syncing the folder %s failed: %s", folder.c_str(),
            std::strerror(errno));
  syncFailed_ = true;
}

std::string SettingsStore::readOnlyNote(int code) const {
  if ((code & 0xff) != SQLITE_READONLY) return {};
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::path file = path_;
    file += suffix;
    if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0)
      return "; " + file.filename().string() + " is read-only";
  }
  return {};
}

sqlite3_file* SettingsStore::logFile() {
  sqlite3_file* file = nullptr;
  if (!db_ || sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &file) != SQLITE_OK) return nullptr;
  return file && file->pMethods ? file : nullptr;
}

// An fsync after appending to a file must also commit the file system's journal (new blocks, new size), which
// costs about twice an fsync of blocks already written. So the log gets its working size in zeros when the store
// opens: SQLite reads a log only up to its first invalid frame, and a zero frame is never valid. The log is
// checkpointed and restarted at kLogPages, so every commit overwrites blocks already on disk.
void SettingsStore::reserveLog() {
  sqlite3_file* log = logFile();
  sqlite3_int64 size = 0;
  constexpr sqlite3_int64 kFrameBytes = 24 + 4096;  // frame header + default page
  constexpr sqlite3_int64 kReserve = 32 + (kLogPages + 16) * kFrameBytes;
  // Past a file-size limit the write would kill the process (SIGXFSZ): the reserve is only a speed-up.
  rlimit limit {};
  const bool room = ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
                    static_cast<sqlite3_int64>(limit.rlim_cur) >= kReserve;
  if (room && log && log->pMethods->xFileSize(log, &size) == SQLITE_OK && size < kReserve) {
    static const char zeros[64 * 1024] = {};
    bool written = true;
    for (sqlite3_int64 at = size; written && at < kReserve; at += sizeof zeros) {
      int count = static_cast<int>(std::min<sqlite3_int64>(sizeof zeros, kReserve - at));
      written = log->pMethods->xWrite(log, zeros, count, at) == SQLITE_OK;  // only a speed-up: go on without
    }
    // A failed fsync may drop what the log held before, not only the zeros.
    if (written && log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) != SQLITE_OK) syncFailed_ = true;
  }
}

bool SettingsStore::moveAside(const std::string& reason) {
  std::error_code ec;
  const std::optional<std::filesystem::path> target = renameToFreeName(path_, ".corrupt-", ec);
  if (!target) {
    logAt(LogLevel::kError, kTag, "%s is unreadable and could not be moved aside (%s)", path_.c_str(),
          ec.message().c_str());
    return false;
  }
  // Its write-ahead log belongs to the old file: replayed onto a new one it would corrupt it. One that cannot go
  // beside it is moved aside as a log with no store.
  std::filesystem::path wal = path_;
  wal += "-wal";
  std::filesystem::path movedWal = *target;
  movedWal += "-wal";
  if (std::filesystem::exists(std::filesystem::symlink_status(wal, ec))) renameNoReplace(wal, movedWal, ec);
  std::filesystem::path shm = path_;
  shm += "-shm";
  std::filesystem::remove(shm, ec);
  logAt(LogLevel::kWarning, kTag, "%s is not a readable settings store (%s); moved it to %s and starting with empty settings",
        path_.c_str(), reason.c_str(), target->filename().c_str());
  return true;
}

}  // namespace eng
