// The settings store's own small SQLite calls, shared by its open and its reads and writes: not for the game.
// Relies on SQLite.
#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng::store_sql {

inline constexpr const char* kTag = "settings";

std::string columnText(sqlite3_stmt* stmt, int column);
// SQLite's message, with the system's reason when a system call failed ("unable to open database file: Too many
// open files"). Read at the failure: a later call would replace it (with "not an error").
std::string errorOf(sqlite3* db, int code);
int exec(sqlite3* db, const char* sql, std::string& error);

}  // namespace eng::store_sql
