#pragma once
// The analytics calls waiting to be sent, oldest first, in tables of their own inside the
// preferences database (the preferences' own table is not touched), with a few named values
// beside them (the anonymous id). One connection guarded by a lock: the main thread adds, a
// worker reads and removes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace rt {

class AnalyticsTable {
public:
    struct Row {
        int64_t id = 0;
        std::string call;
    };

    // Opens the tables in the existing database `file` (the preferences file, opened first),
    // creating them when missing. Null, with `error` naming the file and the cause, on failure.
    static std::unique_ptr<AnalyticsTable> Open(const std::filesystem::path& file, std::string& error);
    ~AnalyticsTable();
    AnalyticsTable(const AnalyticsTable&) = delete;
    AnalyticsTable& operator=(const AnalyticsTable&) = delete;

    // Adds one call after removing the `dropOldest` oldest, in one transaction (a single insert
    // when nothing is dropped). False, with `error`, when it could not be written.
    bool Add(std::string_view call, std::size_t dropOldest, std::string& error);
    // A call to add and how many of the oldest go before it.
    struct Addition {
        std::string call;
        std::size_t dropOldest = 0;
    };
    // Adds the calls in order, each after its drop, all in one transaction: one wait for the
    // disk however many there are. The count is left to the caller (CountAdded), which may keep
    // it in step with calls of its own not written yet. Nothing, with `error` and nothing
    // written, on failure; else how many old calls went.
    std::optional<std::size_t> AddAll(const std::vector<Addition>& additions, std::string& error);
    void CountAdded(std::size_t added, std::size_t dropped);
    // Up to `limit` of the oldest calls. Nothing, with `error`, when they could not be read.
    std::optional<std::vector<Row>> Oldest(std::size_t limit, std::string& error) const;
    // Removes the calls with these ids (ids already gone are ignored).
    bool Remove(const std::vector<int64_t>& ids, std::string& error);
    // Removes the `count` oldest calls; returns how many went.
    std::optional<std::size_t> DropOldest(std::size_t count, std::string& error);
    std::size_t Count() const;

    std::optional<std::string> Value(std::string_view key) const;
    bool SetValue(std::string_view key, std::string_view value, std::string& error);

private:
    AnalyticsTable(sqlite3* db, std::filesystem::path file, std::size_t count);
    std::size_t DropOldestLocked(std::size_t count);

    sqlite3* db_;
    std::filesystem::path file_;
    std::size_t count_;
    mutable std::mutex mutex_;
};

}  // namespace rt
