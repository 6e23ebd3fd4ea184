/*
 * Gives the store's SQLite calls one way to report: the result code is handed back unchanged, and
 * a failure also leaves its message in the caller's string.
 */
#include "engine/settings/store_sql.h"

#include <sqlite3.h>

#include <cstring>

namespace eng::store_sql {

std::string columnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  if (!text) return {};
  // A NULL value has come back as an empty string above; zeros inside a text are kept.
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

std::string errorOf(sqlite3* db, int code) {
  std::string message = sqlite3_errmsg(db);
  const int primary = code & 0xff;
  // Extended codes count too: 266 & 0xff is 10, SQLITE_IOERR.
  if (const int system = sqlite3_system_errno(db); system && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR))
    message += std::string(": ") + std::strerror(system);
  return message;
}

int exec(sqlite3* db, const char* sql, std::string& error) {
  int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) error = errorOf(db, code);
  return code;
}

}  // namespace eng::store_sql
