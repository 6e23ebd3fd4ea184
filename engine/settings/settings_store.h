// The settings store: typed values by key in "settings.sqlite" in the data folder (SQLite, WAL). A set is durable
// against a kill of the process when it returns; flush makes everything so far durable against power loss.
// A corrupt store is moved aside and the store starts empty; an unusable folder leaves the store closed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_file;

namespace eng {

class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.sqlite";

  struct Entry {
    std::string key;
    std::string type;  // "bool", "int", "float" or "string"
    std::string value;
  };

  static SettingsStore& instance();
  SettingsStore() = default;
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Creates the folder if needed. False (with one log line) when the store cannot be used; getters then answer
  // their defaults and sets are dropped.
  bool open(const std::filesystem::path& dataDir);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  std::filesystem::path path() const { return path_; }

  bool getBool(const std::string& key, bool fallback = false);
  int getInt(const std::string& key, int fallback = 0);
  float getFloat(const std::string& key, float fallback = 0);
  std::string getString(const std::string& key, const std::string& fallback = {});

  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  void flush();
  // Runs body with its sets as one commit, so that a kill keeps all of them or none. A flush asked for inside
  // happens after the commit. Nested calls join the outer one.
  void together(const std::function<void()>& body);

  std::vector<Entry> allKeys();  // in key order
  int flushCount() const { return flushes_; }
  int setCount() const { return sets_; }
  void resetCounts() { flushes_ = sets_ = 0; }

 private:
  enum class OpenResult { kOk, kCorrupt, kUnreadable, kFailed };
  static constexpr int kLogPages = 256;  // checkpoint the write-ahead log at this many pages

  static OpenResult classify(int sqliteCode);
  OpenResult tryOpen(std::string& error);
  sqlite3_file* logFile();  // the write-ahead log, when open
  void reserveLog();
  bool moveAside(const std::string& reason);
  sqlite3_stmt* prepare(const char* sql);
  // Steps a lookup of the key; the statement is left on its row when true.
  bool lookUp(const std::string& key);
  void write(const std::string& key, const char* type, const std::function<void(sqlite3_stmt*)>& bindValue);
  void finalizeAll();
  void syncLog();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* list_ = nullptr;
  std::filesystem::path dir_;
  std::filesystem::path path_;
  bool wal_ = false;
  bool unsynced_ = false;  // a commit since the last fsync of the log
  int depth_ = 0;          // together() calls running
  bool flushLater_ = false;
  int flushes_ = 0;
  int sets_ = 0;
};

}  // namespace eng
