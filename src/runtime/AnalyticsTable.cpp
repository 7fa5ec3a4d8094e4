/*
 * Keeps a queue of text calls and a small key-value store in two SQLite tables, behind one
 * connection and one mutex. Open creates the tables and counts the queue once; from then on count_
 * is adjusted in memory, so Count runs no query. Methods that touch the database take the lock,
 * run statements through the sql helpers and turn a thrown SqlError into a failed result. count_
 * changes only after a write has succeeded, and after AddAll the caller must bring it up to date
 * with CountAdded.
 */
#include "runtime/AnalyticsTable.hpp"

#include <sqlite3.h>

#include <utility>

#include "runtime/SqlStatements.hpp"

namespace rt {

using namespace sql;

namespace {

// How long to wait for the preferences' own connection to finish a save.
constexpr int kAnalyticsBusyTimeoutMs = 2000;

// SQLite leaves autocommit mode while a transaction is open, so this does nothing when BEGIN
// itself failed, when a lone statement failed, or when SQLite has already rolled back by itself,
// as it may on a full disk.
void RollBack(sqlite3* db) {
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace

std::unique_ptr<AnalyticsTable> AnalyticsTable::Open(const std::filesystem::path& file, std::string& error) {
    sqlite3* db = nullptr;
    // No creating: the preferences make the file, and a file without their table would be set aside.
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    try {
        // A failed open usually still yields a handle that holds the message; it is null only when
        // SQLite could not allocate one. Throwing here sends this failure through the same
        // clean-up as the later ones.
        if (rc != SQLITE_OK) throw SqlError{db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        // Set before the first statement, so that creating the tables also waits for a busy file.
        sqlite3_busy_timeout(db, kAnalyticsBusyTimeoutMs);
        // A commit reaches the disk before it returns (the file also holds the saved record).
        Run(db, "PRAGMA synchronous=FULL");
        // A new row gets an id one above the largest present, so ordering by id is ordering by
        // age.
        Run(db, "CREATE TABLE IF NOT EXISTS analytics_queue(id INTEGER PRIMARY KEY, call TEXT NOT NULL)");
        Run(db, "CREATE TABLE IF NOT EXISTS analytics_state(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
        Statement count = Prepare(db, "SELECT count(*) FROM analytics_queue");
        Step(db, count.get());
        const auto rows = static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0));
        count.reset();
        // The constructor is private, which rules out make_unique. From here the object owns the
        // connection and closes it in its destructor.
        return std::unique_ptr<AnalyticsTable>(new AnalyticsTable(db, file, rows));
    } catch (const SqlError& e) {
        error = "analytics queue in \"" + file.string() + "\" cannot be opened: " + e.message;
        // The statement above has left scope by now, so it does not keep the connection from
        // closing. Closing a null handle does nothing.
        sqlite3_close(db);
        return nullptr;
    }
}

AnalyticsTable::AnalyticsTable(sqlite3* db, std::filesystem::path file, std::size_t count)
    : db_(db), file_(std::move(file)), count_(count) {}

AnalyticsTable::~AnalyticsTable() { sqlite3_close(db_); }

// The caller must hold mutex_ and adjust count_ itself once the deletion is final. Returns the
// rows really deleted: asking for 5 from a queue of 3 gives 3.
std::size_t AnalyticsTable::DropOldestLocked(std::size_t count) {
    Statement drop = Prepare(db_, "DELETE FROM analytics_queue WHERE id IN "
                                  "(SELECT id FROM analytics_queue ORDER BY id LIMIT ?1)");
    sqlite3_bind_int64(drop.get(), 1, static_cast<sqlite3_int64>(count));
    Step(db_, drop.get());
    return static_cast<std::size_t>(sqlite3_changes(db_));
}

bool AnalyticsTable::Add(std::string_view call, std::size_t dropOldest, std::string& error) {
    const std::lock_guard lock(mutex_);
    std::size_t dropped = 0;
    try {
        if (dropOldest > 0) {
            // IMMEDIATE takes the write lock at the start, so waiting for another connection
            // happens before anything is deleted.
            Run(db_, "BEGIN IMMEDIATE");
            dropped = DropOldestLocked(dropOldest);
        }
        Statement insert = Prepare(db_, "INSERT INTO analytics_queue(call) VALUES(?1)");
        BindText(db_, insert.get(), 1, call);
        Step(db_, insert.get());
        insert.reset();
        if (dropOldest > 0) Run(db_, "COMMIT");
    } catch (const SqlError& e) {
        // The rollback brings the dropped calls back, which is why count_ is left as it was.
        RollBack(db_);
        error = "analytics queue in \"" + file_.string() + "\" could not be written: " + e.message;
        return false;
    }
    // With 100 calls waiting and 5 dropped, this gives 96.
    count_ = count_ - dropped + 1;
    return true;
}

std::optional<std::size_t> AnalyticsTable::AddAll(const std::vector<Addition>& additions, std::string& error) {
    if (additions.empty()) return 0;
    const std::lock_guard lock(mutex_);
    std::size_t dropped = 0;
    try {
        Run(db_, "BEGIN IMMEDIATE");
        Statement insert = Prepare(db_, "INSERT INTO analytics_queue(call) VALUES(?1)");
        for (const Addition& addition : additions) {
            // A drop sees the calls added earlier in the same batch. With 2 calls stored, adding
            // one and then another with a drop of 3 deletes both old calls and the first new one,
            // and the result is 3.
            if (addition.dropOldest > 0) dropped += DropOldestLocked(addition.dropOldest);
            // SQLite refuses new bindings on a statement that has run until it is reset; before
            // the first run the reset is harmless.
            sqlite3_reset(insert.get());
            BindText(db_, insert.get(), 1, addition.call);
            Step(db_, insert.get());
        }
        insert.reset();
        Run(db_, "COMMIT");
    } catch (const SqlError& e) {
        RollBack(db_);
        error = "analytics queue in \"" + file_.string() + "\" could not be written: " + e.message;
        return std::nullopt;
    }
    return dropped;
}

void AnalyticsTable::CountAdded(std::size_t added, std::size_t dropped) {
    const std::lock_guard lock(mutex_);
    // The unsigned arithmetic comes out right even if more were dropped than were counted: 2 - 3 +
    // 2 wraps below zero and returns to 1.
    count_ = count_ - dropped + added;
}

std::optional<std::vector<AnalyticsTable::Row>> AnalyticsTable::Oldest(std::size_t limit, std::string& error) const {
    const std::lock_guard lock(mutex_);
    // The rows are copies and stay in the queue until Remove is called with their ids. An empty
    // list means there was nothing to read; a failure partway discards what was gathered.
    std::vector<Row> rows;
    try {
        Statement select = Prepare(db_, "SELECT id, call FROM analytics_queue ORDER BY id LIMIT ?1");
        sqlite3_bind_int64(select.get(), 1, static_cast<sqlite3_int64>(limit));
        while (Step(db_, select.get())) rows.push_back({sqlite3_column_int64(select.get(), 0), ColumnText(select.get(), 1)});
    } catch (const SqlError& e) {
        error = "analytics queue in \"" + file_.string() + "\" could not be read: " + e.message;
        return std::nullopt;
    }
    return rows;
}

bool AnalyticsTable::Remove(const std::vector<int64_t>& ids, std::string& error) {
    if (ids.empty()) return true;
    const std::lock_guard lock(mutex_);
    std::size_t removed = 0;
    try {
        Run(db_, "BEGIN IMMEDIATE");
        Statement remove = Prepare(db_, "DELETE FROM analytics_queue WHERE id = ?1");
        for (const int64_t id : ids) {
            sqlite3_reset(remove.get());
            sqlite3_bind_int64(remove.get(), 1, id);
            Step(db_, remove.get());
            // An id that is gone or listed twice changes no row, so ids 4, 4 and 9 with 9 missing
            // lower the count by 1.
            removed += static_cast<std::size_t>(sqlite3_changes(db_));
        }
        remove.reset();
        Run(db_, "COMMIT");
    } catch (const SqlError& e) {
        RollBack(db_);
        error = "analytics queue in \"" + file_.string() + "\" could not be written: " + e.message;
        return false;
    }
    count_ -= removed;
    return true;
}

std::optional<std::size_t> AnalyticsTable::DropOldest(std::size_t count, std::string& error) {
    const std::lock_guard lock(mutex_);
    try {
        // A single DELETE is a transaction of its own, so a failure leaves nothing to roll back.
        const std::size_t dropped = DropOldestLocked(count);
        count_ -= dropped;
        return dropped;
    } catch (const SqlError& e) {
        error = "analytics queue in \"" + file_.string() + "\" could not be written: " + e.message;
        return std::nullopt;
    }
}

std::size_t AnalyticsTable::Count() const {
    const std::lock_guard lock(mutex_);
    // The lock is needed even for this read, because another thread may be changing count_.
    return count_;
}

std::optional<std::string> AnalyticsTable::Value(std::string_view key) const {
    const std::lock_guard lock(mutex_);
    try {
        Statement select = Prepare(db_, "SELECT value FROM analytics_state WHERE key = ?1");
        BindText(db_, select.get(), 1, key);
        // A missing key and a failed read both end in an empty result.
        if (Step(db_, select.get())) return ColumnText(select.get(), 0);
    } catch (const SqlError&) {
    }
    return std::nullopt;
}

bool AnalyticsTable::SetValue(std::string_view key, std::string_view value, std::string& error) {
    const std::lock_guard lock(mutex_);
    try {
        // The upsert makes setting a new key and replacing an old one the same single statement;
        // excluded.value is the value the insert would have stored.
        Statement upsert = Prepare(db_, "INSERT INTO analytics_state(key, value) VALUES(?1, ?2) "
                                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        BindText(db_, upsert.get(), 1, key);
        BindText(db_, upsert.get(), 2, value);
        Step(db_, upsert.get());
    } catch (const SqlError& e) {
        error = "analytics queue in \"" + file_.string() + "\" could not be written: " + e.message;
        return false;
    }
    return true;
}

}  // namespace rt
