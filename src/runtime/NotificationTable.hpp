#pragma once
// The scheduled local notifications and the registered notification channels, in tables of
// their own inside the preferences database (the preferences' own table is not touched). A
// notification's identifier is its row id, kept within 32-bit signed integers. Rows are read
// back as stored text and numbers; a row of the wrong shape is reported, never trusted.
// Identifiers are never given twice, so a stale one cannot cancel a later notification.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace rt {

class NotificationTable {
public:
    struct Notification {
        int32_t id = 0;
        int64_t fireAt = 0;  // seconds since 1970, UTC
        std::string text;
        std::string channel;
        std::string smallIcon;
        std::string largeIcon;
        std::string timer;  // the user timer that delivers it; empty when none was made
    };
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        std::string importance;
        std::string lockScreen;
    };
    // Rows read back, and one line per row that could not be used.
    template <class T>
    struct Read {
        std::vector<T> rows;
        std::vector<std::string> problems;
    };

    // Opens the tables in the existing database `file` (the preferences file), creating them
    // when missing. Null, with `error` naming the file and the cause, on failure.
    static std::unique_ptr<NotificationTable> Open(const std::filesystem::path& file, std::string& error);
    ~NotificationTable();
    NotificationTable(const NotificationTable&) = delete;
    NotificationTable& operator=(const NotificationTable&) = delete;

    // Stores `notification` (its id is ignored) and returns the id given to it.
    std::optional<int32_t> Add(const Notification& notification, std::string& error);
    bool SetTimer(int32_t id, const std::string& timer, std::string& error);
    // The stored notification `id`, if there is one.
    std::optional<Notification> Find(int32_t id, std::string& error) const;
    bool Remove(int32_t id, std::string& error);
    // Every stored notification due at `now` (seconds since 1970), earliest first.
    std::optional<Read<Notification>> Due(int64_t now, std::string& error) const;
    std::optional<Read<Notification>> All(std::string& error) const;

    bool PutChannel(const Channel& channel, std::string& error);
    std::optional<Read<Channel>> Channels(std::string& error) const;

    const std::filesystem::path& File() const { return file_; }

private:
    NotificationTable(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

    sqlite3* db_;
    std::filesystem::path file_;
};

}  // namespace rt
