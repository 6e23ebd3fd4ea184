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

void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

SettingsStore& SettingsStore::instance() {
  static SettingsStore store;
  return store;
}

void SettingsStore::noteFailedRead(const std::string& what, int code) {
  if (!readFailed_)
    logAt(LogLevel::kError, kTag, "%s failed (%s); nothing more is saved this run", what.c_str(),
          errorOf(db_, code).c_str());
  readFailed_ = true;
}

void SettingsStore::noteFailedSync(int code) {
  if (code == SQLITE_IOERR_FSYNC || code == SQLITE_IOERR_DIR_FSYNC) syncFailed_ = true;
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

void SettingsStore::closeDatabase() {
  finalizeAll();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  wal_ = unsynced_ = syncAsked_ = false;
}

bool SettingsStore::reopen() {
  const std::filesystem::path dir = dir_;
  const OpenOptions options = options_;
  const bool readFailed = readFailed_;
  close();
  // Set before the failed read from what was read: the new run reads them back and writes them at its flushes.
  std::map<std::string, Row> kept = std::move(unsaved_);
  const bool opened = open(dir, options);
  unsaved_ = std::move(kept);
  // Still a store whose read failed: nothing read from it before may be written, nor this run play on.
  if (!opened) readFailed_ = readFailed;
  return opened;
}

void SettingsStore::close() {
  if (db_) {
    writeUnsaved();
    sync();
    // The checkpoint a close makes syncs the log and the store; one that fails may lose what the log held.
    if (wal_) noteFailedSync(sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr));
  }
  closeDatabase();
}

// A read that fails is tried once more (a lock or an I/O error may pass); failing again, nothing set from then on
// is written this run: the game would save what it made of the fallback over the value it could not read.
bool SettingsStore::lookUp(const std::string& key, Row& row) {
  if (!db_) return false;
  // What the run set and the file may not hold, the newest first.
  for (const std::map<std::string, Row>* kept : {&heldBack_, &grouped_, &unsaved_}) {
    if (auto found = kept->find(key); found != kept->end()) {
      row = found->second;
      return true;
    }
  }
  // A file that could not be read is not tried again this run: a lock SQLite believes it still holds after a
  // failed unlock would make every read wait and fail, and the game reads hundreds of keys in a frame.
  if (readFailed_) return false;
  int code = SQLITE_OK;
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3_reset(select_);
    bindText(select_, 1, key);
    code = sqlite3_step(select_);
    if (code == SQLITE_ROW || code == SQLITE_DONE) break;
  }
  const bool found = code == SQLITE_ROW;
  if (found) {
    row.type = columnText(select_, 0);
    switch (sqlite3_column_type(select_, 1)) {
      case SQLITE_INTEGER: row.value = sqlite3_column_int64(select_, 1); break;
      case SQLITE_FLOAT: row.value = sqlite3_column_double(select_, 1); break;
      case SQLITE_TEXT: row.value = columnText(select_, 1); break;
      case SQLITE_BLOB: row.value = NoValue{true}; break;
      default: row.value = NoValue{false};
    }
  } else if (code != SQLITE_DONE) {
    noteFailedRead("reading setting \"" + key + "\"", code);
  }
  sqlite3_reset(select_);
  return found;
}

bool SettingsStore::contains(const std::string& key) {
  Row row;
  return lookUp(key, row);
}

std::optional<bool> SettingsStore::storedBool(const std::string& key) {
  Row row;
  if (!lookUp(key, row) || row.type != "bool") return std::nullopt;
  const int64_t* i = std::get_if<int64_t>(&row.value);
  if (!i || (*i != 0 && *i != 1)) return std::nullopt;
  return *i == 1;
}

namespace {

using Number = std::variant<int64_t, double>;

// A number written as text: the whole text, blanks around it aside. An integer too long for 64 bits is a double.
std::optional<Number> textNumber(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::nullopt;
  std::string digits = text.substr(begin, text.find_last_not_of(" \t\r\n") + 1 - begin);
  if (digits[0] == '+') digits.erase(0, 1);  // from_chars takes no plus sign
  if (digits.empty() || digits[0] == '+' || std::isspace(static_cast<unsigned char>(digits[0]))) return std::nullopt;
  const char* last = digits.data() + digits.size();
  int64_t i = 0;
  if (auto [at, ec] = std::from_chars(digits.data(), last, i); ec == std::errc() && at == last) return i;
  char* end = nullptr;
  const double d = std::strtod(digits.c_str(), &end);  // strtod, not from_chars: it gives +-HUGE_VAL past the range
  if (end == last) return d;
  return std::nullopt;
}

std::optional<bool> textBool(const std::string& text) {
  std::string word;
  for (unsigned char c : text)
    if (!std::isspace(c)) word += static_cast<char>(std::tolower(c));
  if (word == "true" || word == "yes" || word == "on") return true;
  if (word == "false" || word == "no" || word == "off") return false;
  if (std::optional<Number> n = textNumber(text))
    return std::visit([](auto v) { return v != 0; }, *n);
  return std::nullopt;
}

std::string numberText(double d) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);  // the shortest text that reads back as d
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(d);
}

}  // namespace

void SettingsStore::noteRead(const std::string& key, const char* asked, const Row& row, const std::string& outcome) {
  std::string held;
  if (const int64_t* i = std::get_if<int64_t>(&row.value)) held = "the integer " + std::to_string(*i);
  else if (const double* d = std::get_if<double>(&row.value)) held = "the number " + numberText(*d);
  else if (const std::string* t = std::get_if<std::string>(&row.value))
    held = "the text '" + (t->size() > 40 ? t->substr(0, 40) + "..." : *t) + "'";
  else held = std::get<NoValue>(row.value).blob ? "a blob" : "no value (NULL)";
  // Once per key and type asked: a screen reads the same keys each time it opens.
  logOnceAt(LogLevel::kWarning, std::string("settings-read:") + asked + ":" + key, kTag,
            "setting \"%s\" holds %s%s", key.c_str(), held.c_str(), outcome.c_str());
}

bool SettingsStore::getBool(const std::string& key, bool fallback) {
  Row row;
  if (!lookUp(key, row)) return fallback;
  std::optional<bool> value;
  bool exact = false;
  if (const int64_t* i = std::get_if<int64_t>(&row.value)) {
    value = *i != 0;
    exact = *i == 0 || *i == 1;
  } else if (const double* d = std::get_if<double>(&row.value)) {
    value = *d != 0;
  } else if (const std::string* t = std::get_if<std::string>(&row.value)) {
    value = textBool(*t);
  }
  if (!exact)
    noteRead(key, "bool", row,
             value ? std::string("; read as ") + (*value ? "true" : "false")
                   : std::string(", not a bool; using the default ") + (fallback ? "true" : "false"));
  return value.value_or(fallback);
}

int SettingsStore::getInt(const std::string& key, int fallback) {
  Row row;
  if (!lookUp(key, row)) return fallback;
  bool clamped = false;
  std::optional<int> value;
  auto fromInteger = [&](int64_t i) {
    clamped = i < INT_MIN || i > INT_MAX;
    value = static_cast<int>(std::clamp<int64_t>(i, INT_MIN, INT_MAX));
  };
  auto fromDouble = [&](double d) {
    if (std::isnan(d)) return;
    if (d < INT_MIN || d > INT_MAX) {
      clamped = true;
      value = d < 0 ? INT_MIN : INT_MAX;
    } else {
      value = static_cast<int>(std::round(d));  // half away from zero, as 777.5 coins read 778
    }
  };
  bool natural = false;
  if (const int64_t* i = std::get_if<int64_t>(&row.value)) {
    fromInteger(*i);
    natural = true;
  } else if (const double* d = std::get_if<double>(&row.value)) {
    fromDouble(*d);
  } else if (const std::string* t = std::get_if<std::string>(&row.value)) {
    if (std::optional<Number> n = textNumber(*t)) {
      if (const int64_t* i = std::get_if<int64_t>(&*n)) fromInteger(*i);
      else fromDouble(std::get<double>(*n));
    }
  }
  // An out-of-range balance is kept as the most an int holds rather than lost to the default.
  if (clamped) noteRead(key, "int", row, ", out of range for an int; read as " + std::to_string(*value));
  else if (!value) noteRead(key, "int", row, ", not an int; using the default " + std::to_string(fallback));
  else if (!natural) noteRead(key, "int", row, "; read as the int " + std::to_string(*value));
  return value.value_or(fallback);
}

float SettingsStore::getFloat(const std::string& key, float fallback) {
  Row row;
  if (!lookUp(key, row)) return fallback;
  bool clamped = false;
  std::optional<float> value;
  auto fromDouble = [&](double d) {
    if (std::isnan(d)) return;  // only text can hold one: SQLite stores a NaN as NULL
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) {
      clamped = true;
      value = d < 0 ? -FLT_MAX : FLT_MAX;
    } else {
      value = static_cast<float>(d);
    }
  };
  bool natural = false;
  if (const int64_t* i = std::get_if<int64_t>(&row.value)) {
    value = static_cast<float>(*i);
  } else if (const double* d = std::get_if<double>(&row.value)) {
    fromDouble(*d);
    natural = true;
  } else if (const std::string* t = std::get_if<std::string>(&row.value)) {
    if (std::optional<Number> n = textNumber(*t)) std::visit([&](auto v) { fromDouble(static_cast<double>(v)); }, *n);
  }
  if (clamped) noteRead(key, "float", row, ", out of range for a float; read as " + numberText(*value));
  else if (!value) noteRead(key, "float", row, ", not a float; using the default " + numberText(fallback));
  else if (!natural) noteRead(key, "float", row, "; read as the float " + numberText(*value));
  return value.value_or(fallback);
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) {
  Row row;
  if (!lookUp(key, row)) return fallback;
  if (std::string* text = std::get_if<std::string>(&row.value)) return std::move(*text);
  std::optional<std::string> value;
  if (const int64_t* i = std::get_if<int64_t>(&row.value)) value = std::to_string(*i);
  else if (const double* d = std::get_if<double>(&row.value)) value = numberText(*d);
  noteRead(key, "string", row,
           value ? "; read as the string '" + *value + "'" : ", not a string; using the default '" + fallback + "'");
  return value.value_or(fallback);
}

// SQLITE_OK, or the failure with its message.
int SettingsStore::writeRow(const std::string& key, const Row& row, std::string& error) {
  sqlite3_reset(upsert_);
  bindText(upsert_, 1, key);
  bindText(upsert_, 2, row.type);
  if (const int64_t* i = std::get_if<int64_t>(&row.value)) sqlite3_bind_int64(upsert_, 3, *i);
  else if (const double* d = std::get_if<double>(&row.value)) sqlite3_bind_double(upsert_, 3, *d);
  else bindText(upsert_, 3, std::get<std::string>(row.value));
  int code = sqlite3_step(upsert_);
  if (code != SQLITE_DONE) error = sqlite3_errmsg(db_) + readOnlyNote(sqlite3_extended_errcode(db_));
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  if (code != SQLITE_DONE) return code;
  unsynced_ = wal_;
  return SQLITE_OK;
}

void SettingsStore::set(const std::string& key, Row row) {
  ++sets_;
  if (!db_) {
    logOnceAt(LogLevel::kError, "settings-closed", kTag, "settings store is not open; changes are not saved");
    return;
  }
  // After a failed read the value may come from what could not be read: the game reads it back, nothing writes it.
  if (readFailed_ && depth_ == 0) {
    heldBack_[key] = std::move(row);
    return;
  }
  // A group's sets are kept until its commit holds. One whose transaction is gone (it could not begin, or a
  // failure rolled it back) would commit each later set on its own, and a kill would keep half the group: they wait
  // with the group's instead.
  const bool write = depth_ == 0 || (!readFailed_ && !sqlite3_get_autocommit(db_));
  std::string error;
  const int code = write ? writeRow(key, row, error) : SQLITE_OK;
  noteFailedSync(code);
  if (depth_ > 0) grouped_[key] = std::move(row);
  else if (code == SQLITE_OK) unsaved_.erase(key);
  if (code == SQLITE_OK) return;
  // The game reads back what it set for the rest of the run; the next flush writes it again.
  logOnceAt(LogLevel::kError, "settings-write", kTag,
            "saving settings failed (%s); keeping changes in memory and trying again at each flush", error.c_str());
  if (depth_ == 0) {
    unsaved_[key] = std::move(row);
  } else if (!sqlite3_get_autocommit(db_)) {
    std::string ignored;
    exec(db_, "ROLLBACK", ignored);  // all of the group or none of it
  }
}

// All or nothing, so that a half-written retry cannot mix old and new values. What was kept from before a failed
// read is still written: it came from values that were read.
void SettingsStore::writeUnsaved() {
  if (unsaved_.empty() || !upsert_) return;
  std::string error;
  int code = exec(db_, "BEGIN IMMEDIATE", error);
  bool written = code == SQLITE_OK;
  for (auto it = unsaved_.begin(); written && it != unsaved_.end(); ++it)
    written = (code = writeRow(it->first, it->second, error)) == SQLITE_OK;
  if (written) {
    code = exec(db_, "COMMIT", error);
    written = code == SQLITE_OK;
  }
  noteFailedSync(code);
  error += readOnlyNote(code);
  if (!written) {
    std::string ignored;
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK", ignored);
    logOnceAt(LogLevel::kError, "settings-retry", kTag, "saving the settings kept in memory failed again (%s)",
              error.c_str());
    return;
  }
  logf(kTag, "saved %zu settings kept in memory since a failed write", unsaved_.size());
  unsaved_.clear();
}

void SettingsStore::setBool(const std::string& key, bool value) {
  trace("set", {{"key", key}, {"type", std::string("bool")}, {"value", value}});
  set(key, {"bool", int64_t{value ? 1 : 0}});
}

void SettingsStore::setInt(const std::string& key, int value) {
  trace("set", {{"key", key}, {"type", std::string("int")}, {"value", int64_t{value}}});
  set(key, {"int", int64_t{value}});
}

void SettingsStore::setFloat(const std::string& key, float value) {
  trace("set", {{"key", key}, {"type", std::string("float")}, {"value", static_cast<double>(value)}});
  set(key, {"float", static_cast<double>(value)});
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
  trace("set", {{"key", key}, {"type", std::string("string")}, {"value", value}});
  set(key, {"string", value});
}

void SettingsStore::flush() {
  ++flushes_;
  trace("flush");
  if (depth_ > 0) flushLater_ = true;  // a retry is a commit of its own: after the group's
  else writeUnsaved();
  syncAsked_ = true;
}

// Durable against power loss with one fsync of the write-ahead log: it holds every commit since the last
// checkpoint (which synced the main file), so syncing it is what a commit under synchronous=FULL would add.
void SettingsStore::sync() {
  if (!syncAsked_) return;
  syncAsked_ = false;
  if (!db_ || !unsynced_) return;
  sqlite3_file* log = wal_ ? logFile() : nullptr;
  int code = log ? log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) : SQLITE_OK;
  if (code != SQLITE_OK) {
    logOnceAt(LogLevel::kError, "settings-flush", kTag, "flushing settings failed: %s", sqlite3_errstr(code));
    syncFailed_ = syncAsked_ = true;  // the next frame tries again
    return;
  }
  unsynced_ = false;  // syncFailed_ stays: a failed fsync may have dropped what it covered
  trace("sync");
}

void SettingsStore::endFrame() {
  sync();
  waitLeft_ = kFrameWaitMs * 1000;
}

void SettingsStore::together(const std::function<void()>& body) {
  if (depth_ > 0 || !db_) {
    body();  // joins the outer group; a closed store drops the sets as ever
    return;
  }
  std::string error;
  int code = SQLITE_OK;
  // After a failed read the group is kept in memory only.
  const bool begun = !readFailed_ && (code = exec(db_, "BEGIN IMMEDIATE", error)) == SQLITE_OK;
  error += readOnlyNote(code);
  if (!begun && !readFailed_)
    logOnceAt(LogLevel::kError, "settings-begin", kTag, "grouping settings failed (%s)", error.c_str());
  ++depth_;
  body();
  --depth_;
  // A failed set inside may have rolled the transaction back: then there is nothing to commit.
  const bool held = begun && !sqlite3_get_autocommit(db_);
  if (begun && !held) error = "a failed set rolled the group back";
  // A read that failed inside the group may have given any of its values: none of them is committed.
  const bool committed = held && !readFailed_ && (code = exec(db_, "COMMIT", error)) == SQLITE_OK;
  noteFailedSync(code);
  if (committed) {
    for (const auto& entry : grouped_) unsaved_.erase(entry.first);
  } else {
    std::string ignored;
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK", ignored);
    error += readOnlyNote(code);
    // Rolled back together: all of them are kept in memory and written again at the next flush; after a read that
    // failed in the group, never.
    if (begun && !readFailed_)
      logOnceAt(LogLevel::kError, "settings-write", kTag,
                "saving settings failed (%s); keeping changes in memory and trying again at each flush", error.c_str());
    std::map<std::string, Row>& kept = readFailed_ ? heldBack_ : unsaved_;
    for (auto& [key, row] : grouped_) kept[key] = std::move(row);
  }
  grouped_.clear();
  if (flushLater_) {
    flushLater_ = false;
    writeUnsaved();
  }
}

std::vector<SettingsStore::Entry> SettingsStore::allKeys() {
  std::vector<Entry> entries;
  if (!db_ || readFailed_) return entries;
  sqlite3_reset(list_);
  int code = SQLITE_OK;
  while ((code = sqlite3_step(list_)) == SQLITE_ROW) {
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
  if (code != SQLITE_DONE) noteFailedRead("listing settings", code);
  sqlite3_reset(list_);
  return entries;
}

}  // namespace eng
