#include "runtime/Preferences.hpp"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "runtime/SavedDataSync.hpp"

// Crash guarantee: the file uses SQLite's rollback journal with synchronous=EXTRA. A save is
// one transaction; COMMIT returns only after the journal and the database have been flushed to
// disk and the journal's removal, which is the commit itself, has reached the folder on disk.
// A crash before that leaves a hot journal that SQLite rolls back at the next open, so the file
// always holds exactly the last save that returned, even after a power loss.

namespace rt {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite3";
// How long to wait for a lock held by another process before giving up on an operation.
constexpr int kPreferencesBusyTimeoutMs = 1000;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

using Values = std::map<std::string, std::string, std::less<>>;

// Thrown inside this file when an SQLite call fails; carries the result code and message.
struct SqlError {
    int code;
    std::string message;
};

// SQLite's message, followed by the operating system's when a system call failed.
std::string Describe(sqlite3* db) {
    std::string message = sqlite3_errmsg(db);
    if (const int systemError = sqlite3_system_errno(db); systemError != 0) {
        message += " (";
        message += std::strerror(systemError);
        message += ")";
    }
    return message;
}

[[noreturn]] void Fail(sqlite3* db, int code) {
    throw SqlError{code, Describe(db)};
}

Statement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) Fail(db, rc);
    return statement;
}

void BindText(sqlite3* db, sqlite3_stmt* statement, int index, std::string_view text) {
    const int rc = sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                       SQLITE_UTF8);
    if (rc != SQLITE_OK) Fail(db, rc);
}

// Steps once; true when a row is available, false when the statement is done.
bool Step(sqlite3* db, sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db, rc);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// Runs a statement that takes no parameters, discarding any rows.
void Run(sqlite3* db, std::string_view sql) {
    Statement statement = Prepare(db, sql);
    while (Step(db, statement.get())) {
    }
}

// Ends a failed transaction. Errors are ignored: SQLite may already have rolled it back, and
// the caller reports the failure that brought it here.
void RollBackPreferences(sqlite3* db) {
    if (sqlite3_get_autocommit(db)) return;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "ROLLBACK", -1, &raw, nullptr) == SQLITE_OK) sqlite3_step(raw);
    sqlite3_finalize(raw);
}

// True when the file holds a prefs table of exactly the shape this class writes.
bool HasPrefsTable(sqlite3* db, std::string& problem) {
    struct Column {
        std::string name, type;
        int notNull, primaryKey;
        bool operator==(const Column&) const = default;
    };
    const std::vector<Column> expected{{"key", "TEXT", 0, 1}, {"value", "TEXT", 1, 0}};
    std::vector<Column> found;
    Statement info = Prepare(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)");
    BindText(db, info.get(), 1, "prefs");
    while (Step(db, info.get())) {
        found.push_back({ColumnText(info.get(), 0), ColumnText(info.get(), 1),
                         sqlite3_column_int(info.get(), 2), sqlite3_column_int(info.get(), 3)});
    }
    if (found.empty()) {
        problem = "it is a database without a prefs table";
        return false;
    }
    if (found != expected) {
        problem = "its prefs table has the wrong columns";
        return false;
    }
    return true;
}

// Every save needs its rollback journal beside the file: a folder that lets the game write its
// files but not create new ones would fail every save of the session. A change that is rolled
// back writes that journal without touching the stored values. Throws SqlError when it fails.
void ProveWritable(sqlite3* db) {
    try {
        Run(db, "BEGIN IMMEDIATE");
        Run(db, "INSERT OR REPLACE INTO prefs(key, value) "
                "VALUES('.write-check', '') ");
        Run(db, "ROLLBACK");
    } catch (const SqlError&) {
        RollBackPreferences(db);
        throw;
    }
}

// An opened database with its values, or the problem that makes it unusable.
struct Opened {
    Db db;
    Values values;
    std::string problem;
};

// Opens `path` as a preferences database and loads its values. A missing or empty file becomes
// a fresh one. Throws SqlError when SQLite cannot read it.
Opened OpenFile(const fs::path& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
    Opened opened{Db(raw), {}, {}};
    if (rc != SQLITE_OK) {
        if (!raw) throw SqlError{rc, sqlite3_errstr(rc)};
        Fail(raw, rc);
    }
    sqlite3* db = opened.db.get();
    // SQLite falls back to reading only when it may not write; saves would then all fail.
    if (sqlite3_db_readonly(db, "main") == 1) throw SqlError{SQLITE_READONLY, "the game may not write to it"};
    sqlite3_busy_timeout(db, kPreferencesBusyTimeoutMs);
    Run(db, "PRAGMA journal_mode=DELETE");
    Run(db, "PRAGMA synchronous=EXTRA");

    Statement check = Prepare(db, "PRAGMA quick_check");
    if (!Step(db, check.get()) || ColumnText(check.get(), 0) != "ok") {
        opened.problem = "the database is damaged";
        return opened;
    }
    check.reset();

    Statement count = Prepare(db, "SELECT count(*) FROM sqlite_schema");
    Step(db, count.get());
    const bool empty = sqlite3_column_int(count.get(), 0) == 0;
    count.reset();
    if (empty) {
        Run(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    } else if (!HasPrefsTable(db, opened.problem)) {
        return opened;
    }

    Statement rows = Prepare(db, "SELECT key, value FROM prefs");
    while (Step(db, rows.get())) {
        opened.values.insert_or_assign(ColumnText(rows.get(), 0), ColumnText(rows.get(), 1));
    }
    rows.reset();
    ProveWritable(db);
    return opened;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    return std::string(buffer, std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc));
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// SQLite keeps uncommitted or recovery data beside the database under these suffixes; they
// travel with the file so the set stays consistent.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Renames the file and its companions to a name not used yet; returns the new path.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& problem) {
    const std::string base = path.string() + ".unreadable-" + UtcStamp();
    fs::path target = base;
    for (int n = 2; Exists(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        problem = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = path.string() + suffix;
        if (!Exists(companion)) continue;
        fs::rename(companion, target.string() + suffix, ec);
        if (ec) {
            // A fresh file must not start beside the old file's journal.
            problem = "moved it to \"" + target.string() + "\" but not \"" + companion.string() +
                      "\": " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

// SQLite itself found that the file is not a database or is damaged. Every other failure
// (permission, full disk, input/output error, a lock held by another program) says nothing
// about the file, which must then stay where it is.
bool IsDamaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

std::unique_ptr<Preferences> Preferences::Open(const fs::path& dataDir, std::ostream& err) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        err << "Preferences folder \"" << dataDir.string() << "\" cannot be created: " << ec.message()
            << "\n";
        return nullptr;
    }
    const fs::path path = dataDir / kFileName;

    std::optional<fs::path> movedAside;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool existed = Exists(path);
        std::string problem;
        int code = SQLITE_OK;
        try {
            Opened opened = OpenFile(path);
            if (opened.problem.empty()) {
                auto prefs = std::unique_ptr<Preferences>(
                    new Preferences(opened.db.release(), path, std::move(opened.values), err));
                prefs->movedAside_ = std::move(movedAside);
                return prefs;
            }
            problem = opened.problem;
        } catch (const SqlError& e) {
            code = e.code;
            problem = e.message;
        }

        const bool damaged = code == SQLITE_OK || IsDamaged(code);  // OK: a check found the problem
        if (movedAside || !existed || !damaged) {
            // A file this attempt created and could not fill is not left behind.
            std::error_code ignored;
            if (!existed && fs::is_regular_file(path, ignored) && fs::file_size(path, ignored) == 0) {
                fs::remove(path, ignored);
            }
            err << "Preferences file \"" << path.string() << "\" cannot be opened: " << problem << "\n";
            return nullptr;
        }
        std::string moveProblem;
        movedAside = MoveAside(path, moveProblem);
        if (!movedAside) {
            err << "Preferences file \"" << path.string() << "\" is not usable (" << problem
                << ") and could not be set aside: " << moveProblem << "\n";
            return nullptr;
        }
        err << "Preferences file \"" << path.string() << "\" is not usable (" << problem
            << "); moved it to \"" << movedAside->string() << "\" and started a fresh one.\n";
    }
    return nullptr;
}

fs::path Preferences::FileIn(const fs::path& dataDir) { return dataDir / kFileName; }

Preferences::Preferences(sqlite3* db, fs::path filePath, Values values, std::ostream& err)
    : db_(db), filePath_(std::move(filePath)), values_(std::move(values)), err_(err) {}

Preferences::~Preferences() { sqlite3_close(db_); }

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<std::string> Preferences::GetString(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> Preferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    staged_.insert_or_assign(std::string(key), std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    staged_.insert_or_assign(std::string(key), std::nullopt);
}

bool Preferences::Save() {
    if (staged_.empty()) return true;
    try {
        Run(db_, "BEGIN IMMEDIATE");
        Statement upsert = Prepare(db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        Statement remove = Prepare(db_, "DELETE FROM prefs WHERE key = ?1");
        for (const auto& [key, value] : staged_) {
            sqlite3_stmt* statement = value ? upsert.get() : remove.get();
            sqlite3_reset(statement);
            BindText(db_, statement, 1, key);
            if (value) BindText(db_, statement, 2, *value);
            Step(db_, statement);
        }
        upsert.reset();
        remove.reset();
        Run(db_, "COMMIT");
    } catch (const SqlError& e) {
        RollBackPreferences(db_);
        err_ << "Preferences file \"" << filePath_.string() << "\" could not be saved: " << e.message << "\n";
        return false;
    }
    staged_.clear();
    SyncSavedData();
    return true;
}

}  // namespace rt
