#include "engine/settings/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <system_error>

#include "engine/base/log.h"
#include "engine/testing/recorder.h"

namespace eng {
namespace {

constexpr const char* kTag = "settings";

// Values keep their own SQLite type (INTEGER for bool and int, REAL, TEXT); the type column tells bool from int.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";

std::string columnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Runs a statement and keeps the first column of its first row.
int query(sqlite3* db, const char* sql, std::string& firstValue) {
  sqlite3_stmt* stmt = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (code != SQLITE_OK) return code;
  bool first = true;
  while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (first) firstValue = columnText(stmt, 0);
    first = false;
  }
  sqlite3_finalize(stmt);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

// A folder we just made must reach the disk too, or a power loss could take the store with it.
void syncFolder(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

SettingsStore::OpenResult SettingsStore::classify(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return OpenResult::kCorrupt;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
      return OpenResult::kUnreadable;
    default:  // busy (another process has it), out of memory, disk full: the file itself may be fine
      return OpenResult::kFailed;
  }
}

SettingsStore& SettingsStore::instance() {
  static SettingsStore store;
  return store;
}

SettingsStore::~SettingsStore() { close(); }

bool SettingsStore::open(const std::filesystem::path& dataDir) {
  close();
  dir_ = dataDir;
  path_ = dataDir / kFileName;

  std::error_code ec;
  bool created = std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir, ec)) {
    logf(kTag, "cannot use data folder %s (%s); settings will not be saved", dataDir.c_str(),
         ec ? ec.message().c_str() : "not a folder");
    return false;
  }
  if (created && dataDir.has_parent_path()) syncFolder(dataDir.parent_path());

  std::string error;
  OpenResult result = tryOpen(error);
  std::error_code existsError;
  bool fileThere = std::filesystem::exists(path_, existsError);
  if (result == OpenResult::kCorrupt || (result == OpenResult::kUnreadable && fileThere)) {
    // One retry on a fresh file; what was there is kept beside it for inspection.
    if (moveAside(error)) result = tryOpen(error);
  }
  if (result != OpenResult::kOk) {
    logf(kTag, "cannot open %s (%s); settings will not be saved", path_.c_str(), error.c_str());
    close();
    return false;
  }
  return true;
}

SettingsStore::OpenResult SettingsStore::tryOpen(std::string& error) {
  close();
  int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int rc) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    close();
    return classify(rc);
  };
  if (code != SQLITE_OK) return fail(code);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);

  std::string journal;
  code = query(db_, "PRAGMA journal_mode=WAL", journal);
  if (code != SQLITE_OK) return fail(code);
  std::string verdict;
  code = query(db_, "PRAGMA quick_check", verdict);
  if (code != SQLITE_OK) return fail(code);
  if (verdict != "ok") {
    error = "integrity check: " + verdict;
    close();
    return OpenResult::kCorrupt;
  }

  // In WAL mode a commit is in the log file when the set returns, so it survives a kill without an fsync; flush
  // adds the fsync. Without WAL every commit syncs.
  wal_ = journal == "wal";
  if (!wal_) logf(kTag, "%s: write-ahead log unavailable (journal mode \"%s\"); every set syncs", path_.c_str(),
                  journal.c_str());
  code = sqlite3_exec(db_, wal_ ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) code = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return fail(code);

  select_ = prepare("SELECT type, value FROM settings WHERE key = ?1");
  upsert_ = prepare(
      "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  list_ = prepare("SELECT key, type, value FROM settings ORDER BY key");
  if (!select_ || !upsert_ || !list_) return fail(sqlite3_errcode(db_));
  if (wal_) reserveLog();
  return OpenResult::kOk;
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
  sqlite3_wal_autocheckpoint(db_, kLogPages);
  // Under the write lock, so that no other connection appends to the log meanwhile.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
  sqlite3_file* log = logFile();
  sqlite3_int64 size = 0;
  constexpr sqlite3_int64 kFrameBytes = 24 + 4096;  // frame header + default page
  constexpr sqlite3_int64 kReserve = 32 + (kLogPages + 16) * kFrameBytes;
  if (log && log->pMethods->xFileSize(log, &size) == SQLITE_OK && size < kReserve) {
    static const char zeros[64 * 1024] = {};
    bool written = true;
    for (sqlite3_int64 at = size; written && at < kReserve; at += sizeof zeros) {
      int count = static_cast<int>(std::min<sqlite3_int64>(sizeof zeros, kReserve - at));
      written = log->pMethods->xWrite(log, zeros, count, at) == SQLITE_OK;  // only a speed-up: go on without
    }
    if (written) log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
  }
  sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

bool SettingsStore::moveAside(const std::string& reason) {
  std::error_code ec;
  std::filesystem::path target;
  for (int n = 1; n < 10000; ++n) {
    target = dir_ / (std::string(kFileName) + ".corrupt-" + std::to_string(n));
    if (!std::filesystem::exists(target, ec)) break;
  }
  std::filesystem::rename(path_, target, ec);
  if (ec) {
    logf(kTag, "%s is unreadable and could not be moved aside (%s)", path_.c_str(), ec.message().c_str());
    return false;
  }
  // Its write-ahead log belongs to the old file: replayed onto a new one it would corrupt it.
  std::filesystem::path wal = path_;
  wal += "-wal";
  std::filesystem::path movedWal = target;
  movedWal += "-wal";
  if (std::filesystem::exists(wal, ec)) std::filesystem::rename(wal, movedWal, ec);
  std::filesystem::path shm = path_;
  shm += "-shm";
  std::filesystem::remove(shm, ec);
  logf(kTag, "%s is not a readable settings store (%s); moved it to %s and starting with empty settings",
       path_.c_str(), reason.c_str(), target.filename().c_str());
  return true;
}

sqlite3_stmt* SettingsStore::prepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) return nullptr;
  return stmt;
}

void SettingsStore::finalizeAll() {
  for (sqlite3_stmt** stmt : {&select_, &upsert_, &list_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
}

void SettingsStore::close() {
  finalizeAll();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  wal_ = unsynced_ = false;
}

bool SettingsStore::lookUp(const std::string& key) {
  if (!db_) return false;
  sqlite3_reset(select_);
  bindText(select_, 1, key);
  int code = sqlite3_step(select_);
  if (code == SQLITE_ROW) return true;
  if (code != SQLITE_DONE) logOnce("settings-read", kTag, "reading settings failed: %s", sqlite3_errmsg(db_));
  sqlite3_reset(select_);
  return false;
}

bool SettingsStore::getBool(const std::string& key, bool fallback) {
  if (!lookUp(key)) return fallback;
  bool value = fallback;
  int kind = sqlite3_column_type(select_, 1);
  if (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT) value = sqlite3_column_double(select_, 1) != 0;
  sqlite3_reset(select_);
  return value;
}

int SettingsStore::getInt(const std::string& key, int fallback) {
  if (!lookUp(key)) return fallback;
  int value = fallback;
  int kind = sqlite3_column_type(select_, 1);
  if (kind == SQLITE_INTEGER) {
    sqlite3_int64 stored = sqlite3_column_int64(select_, 1);
    if (stored >= INT_MIN && stored <= INT_MAX) value = static_cast<int>(stored);
  } else if (kind == SQLITE_FLOAT) {
    double stored = sqlite3_column_double(select_, 1);
    if (stored >= INT_MIN && stored <= INT_MAX) value = static_cast<int>(stored);
  }
  sqlite3_reset(select_);
  return value;
}

float SettingsStore::getFloat(const std::string& key, float fallback) {
  if (!lookUp(key)) return fallback;
  float value = fallback;
  int kind = sqlite3_column_type(select_, 1);
  if (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT) value = static_cast<float>(sqlite3_column_double(select_, 1));
  sqlite3_reset(select_);
  return value;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) {
  if (!lookUp(key)) return fallback;
  std::string value = sqlite3_column_type(select_, 1) == SQLITE_TEXT ? columnText(select_, 1) : fallback;
  sqlite3_reset(select_);
  return value;
}

void SettingsStore::write(const std::string& key, const char* type,
                          const std::function<void(sqlite3_stmt*)>& bindValue) {
  ++sets_;
  if (!db_) {
    logOnce("settings-closed", kTag, "settings store is not open; changes are not saved");
    return;
  }
  sqlite3_reset(upsert_);
  bindText(upsert_, 1, key);
  sqlite3_bind_text(upsert_, 2, type, -1, SQLITE_STATIC);
  bindValue(upsert_);
  int code = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  if (code != SQLITE_DONE) {
    logOnce("settings-write", kTag, "saving settings failed: %s", sqlite3_errmsg(db_));
    return;
  }
  unsynced_ = wal_;
}

void SettingsStore::setBool(const std::string& key, bool value) {
  trace("set", {{"key", key}, {"type", std::string("bool")}, {"value", value}});
  write(key, "bool", [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value ? 1 : 0); });
}

void SettingsStore::setInt(const std::string& key, int value) {
  trace("set", {{"key", key}, {"type", std::string("int")}, {"value", int64_t{value}}});
  write(key, "int", [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void SettingsStore::setFloat(const std::string& key, float value) {
  trace("set", {{"key", key}, {"type", std::string("float")}, {"value", static_cast<double>(value)}});
  write(key, "float", [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
  trace("set", {{"key", key}, {"type", std::string("string")}, {"value", value}});
  write(key, "string", [&value](sqlite3_stmt* s) { bindText(s, 3, value); });
}

// Durable against power loss with one fsync of the write-ahead log: it holds every commit since the last
// checkpoint (which synced the main file), so syncing it is what a commit under synchronous=FULL would add.
void SettingsStore::flush() {
  ++flushes_;
  trace("flush");
  if (depth_ > 0) {
    flushLater_ = true;  // the grouped sets are not in the log before their commit
    return;
  }
  syncLog();
}

void SettingsStore::syncLog() {
  if (!db_ || !unsynced_) return;
  sqlite3_file* log = wal_ ? logFile() : nullptr;
  int code = log ? log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) : SQLITE_OK;
  if (code != SQLITE_OK) {
    logOnce("settings-flush", kTag, "flushing settings failed: %s", sqlite3_errstr(code));
    return;
  }
  unsynced_ = false;
}

void SettingsStore::together(const std::function<void()>& body) {
  bool outer = depth_ == 0;
  bool begun = outer && db_ && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (outer && db_ && !begun) logOnce("settings-begin", kTag, "grouping settings failed: %s", sqlite3_errmsg(db_));
  ++depth_;
  body();
  --depth_;
  if (!outer) return;
  if (begun && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    logOnce("settings-write", kTag, "saving settings failed: %s", sqlite3_errmsg(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (flushLater_) {
    flushLater_ = false;
    syncLog();
  }
}

std::vector<SettingsStore::Entry> SettingsStore::allKeys() {
  std::vector<Entry> entries;
  if (!db_) return entries;
  sqlite3_reset(list_);
  while (sqlite3_step(list_) == SQLITE_ROW) {
    Entry entry{columnText(list_, 0), columnText(list_, 1), {}};
    if (entry.type == "bool") {
      entry.value = sqlite3_column_int64(list_, 2) != 0 ? "true" : "false";
    } else if (entry.type == "float") {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.9g", sqlite3_column_double(list_, 2));
      entry.value = buffer;
    } else {
      entry.value = columnText(list_, 2);
    }
    entries.push_back(std::move(entry));
  }
  sqlite3_reset(list_);
  return entries;
}

}  // namespace eng
