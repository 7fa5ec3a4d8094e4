#pragma once
// Small helpers over SQLite's statements for the tables kept beside the saved record (the
// analytics queue, the scheduled notifications): each failure throws SqlError with SQLite's
// message, which the tables turn into their own error texts.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace rt::sql {

struct SqlError {
    std::string message;
};

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

[[noreturn]] void Fail(sqlite3* db);
Statement Prepare(sqlite3* db, std::string_view sql);
void BindText(sqlite3* db, sqlite3_stmt* statement, int index, std::string_view text);
void BindInt(sqlite3* db, sqlite3_stmt* statement, int index, int64_t value);
// True while it gives a row; false when done.
bool Step(sqlite3* db, sqlite3_stmt* statement);
// Runs a statement that takes no values to its end.
void Run(sqlite3* db, std::string_view sql);
std::string ColumnText(sqlite3_stmt* statement, int column);

}  // namespace rt::sql
