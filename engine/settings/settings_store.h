// The settings store: typed values by key in "settings.sqlite" in the data folder (SQLite, WAL). A set is durable
// against a kill of the process when it returns. A flush asks for a sync of the log: the director syncs once at the
// end of the frame (and when the app goes to the background or quits), so a frame's flushes cost one sync together.
// The first store is made beside its name and takes the name only while it is free: a file there by then is opened
// as usual. A corrupt store, or a database that is not ours, is moved aside (never over another file) and the
// store starts empty, but only on a verdict that a fresh open gives again. A verdict that does not repeat, a store
// that cannot be opened now (no descriptor, no permission, one that opens only read-only, an I/O error, a lock, a
// link or a second name in its place), an error while checking it, and an unusable folder leave every file as it
// is and the store closed. A failed sync of the folder (for a new folder, the new store's name, its new log's) is
// a failed sync. The log stays small enough that a first run fits in 512 KB of free space. A set that cannot be
// written is kept in memory for the rest of the run and written again at the next flush. A read that fails (after
// one retry) ends the file's reading for the rest of the run: every later read answers its fallback (or what the
// run set) at once, and what the game sets after it is kept in memory only, so that nothing is saved from a value
// that was not read; sets kept from before it are still written at the next flush and the close. A frame waits on
// the store (a lock held by another process, or one SQLite believes held after a failed unlock) for kFrameWaitMs
// in all: a read still locked out then has failed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_file;
struct sqlite3_vfs;

namespace eng {

class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.sqlite";
  // The most a frame waits on the store, in all: Android calls an app whose main thread is blocked for about 5 s
  // not responding.
  static constexpr int kFrameWaitMs = 2000;

  struct Entry {
    std::string key;
    std::string type;  // "bool", "int", "float" or "string"
    std::string value;
  };

  // Only tests set these: the store then runs on a test file system and its folder syncs are counted.
  struct OpenOptions {
    std::string vfs;  // the name of a registered sqlite3_vfs; empty for the default
    // Syncs a folder, false when the sync failed (a failed sync, as syncFailed() tells); empty: fsync it.
    std::function<bool(const std::filesystem::path& folder)> syncFolder;
  };

  static SettingsStore& instance();
  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Creates the folder if needed. False (with one log line) when the store cannot be used; getters then answer
  // their defaults and sets are dropped.
  bool open(const std::filesystem::path& dataDir, const OpenOptions& options = {});
  // Writes what is kept in memory (but what was set after a failed read) one last time and syncs what a flush
  // asked for.
  void close();
  // The folder opened last, again with its options: a new start after a read that failed reads afresh and may
  // write again. What the failed run set after its failed read is dropped; what it kept from before is written by
  // the close, or kept for the new run's flushes. False as open() is, and then readFailed() is still what it was.
  bool reopen();
  bool isOpen() const { return db_ != nullptr; }
  std::filesystem::path path() const { return path_; }

  // A stored value of another type is read as what it converts to (the text "12", the number 12.0; a fraction
  // read as an int is rounded), a number out of the type's range as the nearest value in it, anything else as the
  // fallback; each with one log line per key. A read that fails answers the fallback and sets readFailed().
  bool getBool(const std::string& key, bool fallback = false);
  int getInt(const std::string& key, int fallback = 0);
  float getFloat(const std::string& key, float fallback = 0);
  std::string getString(const std::string& key, const std::string& fallback = {});
  // True when the key has a row, whatever its value (also NULL or a blob, which no getter can read).
  bool contains(const std::string& key);
  // The value when the key holds a bool as setBool writes it; nullopt for no row or anything else, unlogged.
  std::optional<bool> storedBool(const std::string& key);

  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  // Writes the values kept in memory again, and asks for a sync.
  void flush();
  // Runs body with its sets as one commit, so that a kill keeps all of them or none; if the commit fails (or the
  // group cannot begin, or one of its sets fails, which rolls it back) they are kept in memory like any failed set.
  // A read that fails inside commits nothing of it, then or later. Nested calls join the outer one.
  void together(const std::function<void()>& body);
  // The sync a flush asked for, if any.
  void sync();
  // The end of a frame (the director's): the sync, and the next frame may wait kFrameWaitMs again.
  void endFrame();
  bool syncAsked() const { return syncAsked_; }
  // Values set this run that are not in the file (kept in memory since their write failed, or set after a failed
  // read), or a sync that failed; still true after close, until the next open.
  bool hasUnsaved() const { return !unsaved_.empty() || !heldBack_.empty() || syncFailed_; }
  // A read failed this run: from then on the file was not read, nor anything set after it written. Still true
  // after close, until the next open.
  bool readFailed() const { return readFailed_; }
  // A sync failed this run (of the log, a checkpoint or the folder), even if a later one passed: what it covered
  // may be lost.
  bool syncFailed() const { return syncFailed_; }
  // Whether the file at path() is still the one this store opened (not removed, nor replaced, with its folder).
  bool stillAtPath() const;

  std::vector<Entry> allKeys();  // in key order, as stored in the file; none after a failed read
  int flushCount() const { return flushes_; }
  int setCount() const { return sets_; }
  void resetCounts() { flushes_ = sets_ = 0; }

 private:
  enum class OpenResult { kOk, kCorrupt, kFailed };  // kFailed: kept as it is
  // The write-ahead log is checkpointed at this many pages: small enough that a first run (212 commits) and a
  // pay-out fit in 512 KB of free space or of file-size limit.
  static constexpr int kLogPages = 64;

  struct NoValue {
    bool blob = false;  // else NULL
  };
  // A value as SQLite holds it: INTEGER, REAL or TEXT; a blob or NULL was put there by something else.
  using Stored = std::variant<int64_t, double, std::string, NoValue>;
  struct Row {
    std::string type;
    Stored value;
  };

  struct WaitVfs;
  // The file system the store opens through: the one asked for, its waits counted against the frame's.
  const char* waitingFileSystem();
  static int sleepWithinFrame(sqlite3_vfs* vfs, int microseconds);

  static OpenResult classify(int sqliteCode);
  // `create`: a store may be made where there is none.
  OpenResult tryOpen(std::string& error, bool create);
  OpenResult lookAtFiles(bool create, bool& existed, std::string& error);
  // False when no store could be made; `placed` false when a file took the name meanwhile.
  bool createStore(std::string& error, bool& placed);
  OpenResult isOurSchema(std::string& error);
  OpenResult checkIntegrity(std::string& error);
  bool moveLeftover(const std::filesystem::path& file);
  void moveOrphans();
  // "; settings.sqlite-wal is read-only" when a write failed as read-only and one of the store's files is.
  std::string readOnlyNote(int code) const;
  // A read that failed: logged once, and nothing more is written this run.
  void noteFailedRead(const std::string& what, int code);
  // A commit whose sync failed: what the log held before it may be lost too.
  void noteFailedSync(int code);
  void syncFolder(const std::filesystem::path& folder);  // a failure is a failed sync
  sqlite3_file* logFile();  // the write-ahead log, when open
  void reserveLog();  // under the write lock
  bool moveAside(const std::string& reason);
  sqlite3_stmt* prepare(const char* sql);
  // The stored row of the key: a value kept in memory first, then the file. False for no row and for a read that
  // failed, which also sets readFailed(), and for any row the file holds from then on.
  bool lookUp(const std::string& key, Row& row);
  void noteRead(const std::string& key, const char* asked, const Row& row, const std::string& outcome);
  void set(const std::string& key, Row row);
  int writeRow(const std::string& key, const Row& row, std::string& error);
  void writeUnsaved();
  void finalizeAll();
  void closeDatabase();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* list_ = nullptr;
  std::filesystem::path dir_;
  std::filesystem::path path_;
  OpenOptions options_;
  std::map<std::string, Row> unsaved_;   // sets whose write failed, by key: written at the next flush
  std::map<std::string, Row> heldBack_;  // sets after a failed read (a group's with it): never written
  bool wal_ = false;
  bool unsynced_ = false;   // a commit since the last fsync of the log
  bool syncAsked_ = false;  // a flush since the last sync
  bool syncFailed_ = false;
  bool readFailed_ = false;
  uintmax_t device_ = 0, inode_ = 0;  // of the file opened
  int depth_ = 0;           // together() calls running
  bool flushLater_ = false;  // a flush inside a group: its retry of unsaved sets waits for the commit
  std::map<std::string, Row> grouped_;  // sets of the running group, by key, until it commits
  std::unique_ptr<WaitVfs> waitVfs_;
  int waitLeft_ = kFrameWaitMs * 1000;  // microseconds this frame may still wait
  int flushes_ = 0;
  int sets_ = 0;
};

}  // namespace eng
