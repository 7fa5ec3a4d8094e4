/*
 * Stores notifications and channels in two SQLite tables through one connection, which Open makes
 * and the destructor closes. Writes bind their values to a prepared statement and step it once;
 * reads step through the rows and check each column's stored type. An SqlError is caught in the
 * method where it arises and becomes a text in error with a null, empty or false result. A badly
 * shaped row does not fail a read but adds a line to problems. Find and Due filter the result of
 * All, so they share its checks and order.
 */
#include "runtime/NotificationTable.hpp"

#include <sqlite3.h>

#include <limits>
#include <string_view>
#include <utility>

#include "runtime/SqlStatements.hpp"

namespace rt {

using namespace sql;

namespace {

// How long to wait for another connection (the game's saves, a delivery run) to finish.
constexpr int kNotificationBusyTimeoutMs = 2000;

// Reads the text column `column` named `name` into `out`; false, with `problem`, when it holds no text.
bool TextColumn(sqlite3_stmt* statement, int column, const char* name, std::string& out, std::string& problem) {
    // A declared TEXT column can still hold a blob in SQLite, and NOT NULL excludes only nulls.
    // The type is asked before the value is read, because reading may convert the value and make
    // the reported type meaningless.
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT) {
        problem = std::string(name) + " is not a text";
        return false;
    }
    out = ColumnText(statement, column);
    return true;
}

std::string Where(const std::filesystem::path& file) { return "notifications in \"" + file.string() + "\""; }

}  // namespace

std::unique_ptr<NotificationTable> NotificationTable::Open(const std::filesystem::path& file, std::string& error) {
    sqlite3* db = nullptr;
    // No creating: the preferences make the file; a folder without one holds no saved game.
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    try {
        // SQLite usually gives a handle even when opening fails, and that handle has the fuller
        // message; without one, only the result code can be described.
        if (rc != SQLITE_OK) throw SqlError{db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        sqlite3_busy_timeout(db, kNotificationBusyTimeoutMs);
        // A scheduled reminder is remembered by the saved record: it reaches the disk before the record does.
        Run(db, "PRAGMA synchronous=FULL");
        // AUTOINCREMENT makes SQLite remember the highest id ever used, so deleting the newest row
        // does not free its number for the next one.
        Run(db, "CREATE TABLE IF NOT EXISTS notifications(id INTEGER PRIMARY KEY AUTOINCREMENT, fire_at INTEGER NOT NULL, "
                "text TEXT NOT NULL, channel TEXT NOT NULL, small_icon TEXT NOT NULL, large_icon TEXT NOT NULL, "
                "timer TEXT NOT NULL)");
        Run(db, "CREATE TABLE IF NOT EXISTS notification_channels(id TEXT PRIMARY KEY, name TEXT NOT NULL, "
                "description TEXT NOT NULL, importance TEXT NOT NULL, lock_screen TEXT NOT NULL)");
    } catch (const SqlError& e) {
        error = Where(file) + " cannot be opened: " + e.message;
        // A handle from a failed open must be closed too; closing a null one does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_unique. From here the object owns the
    // connection.
    return std::unique_ptr<NotificationTable>(new NotificationTable(db, file));
}

NotificationTable::~NotificationTable() { sqlite3_close(db_); }

std::optional<int32_t> NotificationTable::Add(const Notification& n, std::string& error) {
    try {
        Statement insert = Prepare(db_, "INSERT INTO notifications(fire_at, text, channel, small_icon, large_icon, timer) "
                                        "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        BindInt(db_, insert.get(), 1, n.fireAt);
        BindText(db_, insert.get(), 2, n.text);
        BindText(db_, insert.get(), 3, n.channel);
        BindText(db_, insert.get(), 4, n.smallIcon);
        BindText(db_, insert.get(), 5, n.largeIcon);
        BindText(db_, insert.get(), 6, n.timer);
        Step(db_, insert.get());
        // SQLite keeps this value per connection, so an insert made through another connection
        // cannot change it. It has to be read before the next insert on this one.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db_);
        // 2147483647 is the last id accepted; 2147483648 would not survive the cast below.
        if (id <= 0 || id > std::numeric_limits<int32_t>::max()) {
            // Identifiers are 32-bit: a row past them is taken back rather than misnumbered.
            Statement remove = Prepare(db_, "DELETE FROM notifications WHERE id = ?1");
            BindInt(db_, remove.get(), 1, id);
            Step(db_, remove.get());
            error = Where(file_) + ": no 32-bit identifier is left for a new notification";
            return std::nullopt;
        }
        return static_cast<int32_t>(id);
    } catch (const SqlError& e) {
        error = Where(file_) + " could not be written: " + e.message;
        return std::nullopt;
    }
}

// The number of changed rows is not looked at: an id without a row changes nothing and still
// returns true.
bool NotificationTable::SetTimer(int32_t id, const std::string& timer, std::string& error) {
    try {
        Statement update = Prepare(db_, "UPDATE notifications SET timer = ?2 WHERE id = ?1");
        BindInt(db_, update.get(), 1, id);
        BindText(db_, update.get(), 2, timer);
        Step(db_, update.get());
    } catch (const SqlError& e) {
        error = Where(file_) + " could not be written: " + e.message;
        return false;
    }
    return true;
}

// Removing an id that has no row counts as success, so a repeated removal returns true as well.
bool NotificationTable::Remove(int32_t id, std::string& error) {
    try {
        Statement remove = Prepare(db_, "DELETE FROM notifications WHERE id = ?1");
        BindInt(db_, remove.get(), 1, id);
        Step(db_, remove.get());
    } catch (const SqlError& e) {
        error = Where(file_) + " could not be written: " + e.message;
        return false;
    }
    return true;
}

// Null means that the query itself failed; rows read before the failure are then dropped. With a
// result, the caller looks at problems as well as rows.
std::optional<NotificationTable::Read<NotificationTable::Notification>> NotificationTable::All(std::string& error) const {
    Read<Notification> read;
    try {
        // Every row is read and checked, so a row of the wrong shape is reported, not silently skipped.
        Statement select = Prepare(db_, "SELECT id, fire_at, text, channel, small_icon, large_icon, timer "
                                        "FROM notifications ORDER BY fire_at, id");
        while (Step(db_, select.get())) {
            sqlite3_stmt* row = select.get();
            // Read in 64 bits so that the range check sees the real value: cut to 32 bits,
            // 4294967297 would pass as notification 1.
            const sqlite3_int64 id = sqlite3_column_int64(row, 0);
            std::string problem;
            Notification n;
            if (id <= 0 || id > std::numeric_limits<int32_t>::max()) {
                problem = "the identifier is outside 32-bit signed integers";
            } else if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
                // Without the type check, a text such as "soon" would be read as 0, a time long
                // past, and Due would return the row at once.
                problem = "fire_at is not a whole number of seconds";
            } else {
                n.id = static_cast<int32_t>(id);
                n.fireAt = sqlite3_column_int64(row, 1);
                // The chain stops at the first column that is not a text, so a row with a bad
                // channel and a bad timer reports just the channel. Its result can be ignored
                // because problem, tested below, stays empty exactly when all five were read.
                TextColumn(row, 2, "text", n.text, problem) && TextColumn(row, 3, "channel", n.channel, problem) &&
                    TextColumn(row, 4, "small_icon", n.smallIcon, problem) &&
                    TextColumn(row, 5, "large_icon", n.largeIcon, problem) &&
                    TextColumn(row, 6, "timer", n.timer, problem);
            }
            if (problem.empty()) read.rows.push_back(std::move(n));
            else read.problems.push_back(Where(file_) + ": notification " + std::to_string(id) + ": " + problem);
        }
    } catch (const SqlError& e) {
        error = Where(file_) + " could not be read: " + e.message;
        return std::nullopt;
    }
    return read;
}

// An empty result means either no usable row or a failed read. Only the failure writes to error,
// and nothing here clears it, so the caller should pass an empty string to tell the two apart.
std::optional<NotificationTable::Notification> NotificationTable::Find(int32_t id, std::string& error) const {
    const auto all = All(error);
    if (!all) return std::nullopt;
    for (const Notification& n : all->rows)
        if (n.id == id) return n;
    return std::nullopt;
}

std::optional<NotificationTable::Read<NotificationTable::Notification>> NotificationTable::Due(int64_t now,
                                                                                               std::string& error) const {
    auto all = All(error);
    if (!all) return std::nullopt;
    Read<Notification> due;
    // Problems are passed on for the whole table, whether or not the row is due, since a row's
    // time may be the very part that cannot be read.
    due.problems = std::move(all->problems);
    // The limit is inclusive: at now = 1000 a notification for 1000 is taken and one for 1001
    // stays.
    for (Notification& n : all->rows)
        if (n.fireAt <= now) due.rows.push_back(std::move(n));
    return due;
}


// An id already in the table has its other four fields overwritten in place; "excluded" is
// SQLite's name for the row that could not be inserted. Registering the same channel again
// therefore leaves one row.
bool NotificationTable::PutChannel(const Channel& c, std::string& error) {
    try {
        Statement upsert = Prepare(db_, "INSERT INTO notification_channels(id, name, description, importance, lock_screen) "
                                        "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(id) DO UPDATE SET name = excluded.name, "
                                        "description = excluded.description, importance = excluded.importance, "
                                        "lock_screen = excluded.lock_screen");
        BindText(db_, upsert.get(), 1, c.id);
        BindText(db_, upsert.get(), 2, c.name);
        BindText(db_, upsert.get(), 3, c.description);
        BindText(db_, upsert.get(), 4, c.importance);
        BindText(db_, upsert.get(), 5, c.lockScreen);
        Step(db_, upsert.get());
    } catch (const SqlError& e) {
        error = Where(file_) + " could not be written: " + e.message;
        return false;
    }
    return true;
}

// The query asks for no order, so callers must not rely on one.
std::optional<NotificationTable::Read<NotificationTable::Channel>> NotificationTable::Channels(std::string& error) const {
    Read<Channel> read;
    try {
        Statement select = Prepare(db_, "SELECT id, name, description, importance, lock_screen FROM notification_channels");
        while (Step(db_, select.get())) {
            sqlite3_stmt* row = select.get();
            Channel c;
            std::string problem;
            // The id is read first so that a problem in a later column can name the channel; when
            // the id itself is bad, the line says "a channel".
            const bool ok = TextColumn(row, 0, "id", c.id, problem) && TextColumn(row, 1, "name", c.name, problem) &&
                            TextColumn(row, 2, "description", c.description, problem) &&
                            TextColumn(row, 3, "importance", c.importance, problem) &&
                            TextColumn(row, 4, "lock_screen", c.lockScreen, problem);
            if (ok) read.rows.push_back(std::move(c));
            else read.problems.push_back(Where(file_) + ": " + (c.id.empty() ? "a channel" : "the channel \"" + c.id + "\"") + ": " + problem);
        }
    } catch (const SqlError& e) {
        error = Where(file_) + " could not be read: " + e.message;
        return std::nullopt;
    }
    return read;
}

}  // namespace rt
