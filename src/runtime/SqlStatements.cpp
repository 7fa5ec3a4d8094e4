/*
 * Wraps SQLite's prepare, bind, step and column calls: Prepare hands out a statement that
 * finalizes itself, the binds fill it, Step walks its rows, and a failing call leaves through Fail
 * as a SqlError.
 */
#include "runtime/SqlStatements.hpp"

#include <sqlite3.h>

namespace rt::sql {

void StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

// The message is copied into the SqlError before unwinding finalizes a statement.
void Fail(sqlite3* db) { throw SqlError{sqlite3_errmsg(db)}; }

Statement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        Fail(db);
    }
    return Statement(raw);
}

void BindText(sqlite3* db, sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call.
    if (sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        Fail(db);
}

void BindInt(sqlite3* db, sqlite3_stmt* statement, int index, int64_t value) {
    if (sqlite3_bind_int64(statement, index, value) != SQLITE_OK) Fail(db);
}

bool Step(sqlite3* db, sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db);
}

void Run(sqlite3* db, std::string_view sql) {
    Statement statement = Prepare(db, sql);
    while (Step(db, statement.get())) {
    }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The length is asked for after the text, as fetching may convert the value to UTF-8; SQL NULL
    // gives an empty string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

}  // namespace rt::sql
