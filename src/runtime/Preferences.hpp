#pragma once
// Key-value preferences: text values under text keys, kept in one SQLite file in the game's
// data folder. Reads come from an in-memory copy loaded at open; SetString and DeleteKey stage
// changes that reads see at once, and Save writes every staged change to disk in one
// transaction.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace rt {

class Preferences {
public:
    // Opens or creates `dataDir/prefs.sqlite3`, creating the folder when missing. A file that
    // SQLite reports as not a database or damaged, or a database without the game's table, is
    // renamed aside (never deleted), a line on `err` says where it went, and a fresh file is
    // started. Opening proves that saves can be written (their journal can be created beside
    // the file). Any other failure (permission, full disk, input/output error, a lock held by
    // another program, a folder that does not let files be created) leaves the file untouched and returns null after one line on `err`
    // naming the file and the cause. `err` must outlive the preferences: later save failures
    // are reported on it too.
    static std::unique_ptr<Preferences> Open(const std::filesystem::path& dataDir, std::ostream& err);
    // The preferences file of the data folder `dataDir`.
    static std::filesystem::path FileIn(const std::filesystem::path& dataDir);

    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool HasKey(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    // Every key currently held, staged changes included, in ascending order.
    std::vector<std::string> Keys() const;
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Writes all staged changes in one transaction and returns once it is committed to disk.
    // On failure a line naming the file and the cause goes to the error stream, the file keeps
    // its previous committed state, the changes stay staged for a later Save, and the result is
    // false.
    bool Save();
    // True while changes are staged that no Save has written yet (the last Save failed).
    bool HasUnsavedChanges() const { return !staged_.empty(); }

    const std::filesystem::path& FilePath() const { return filePath_; }
    // Where an unusable file found at open was moved, if one was.
    const std::optional<std::filesystem::path>& MovedAsidePath() const { return movedAside_; }

private:
    Preferences(sqlite3* db, std::filesystem::path filePath,
                std::map<std::string, std::string, std::less<>> values, std::ostream& err);

    sqlite3* db_;
    std::filesystem::path filePath_;
    std::optional<std::filesystem::path> movedAside_;
    std::map<std::string, std::string, std::less<>> values_;
    // Changes not yet written: a value to store, or nothing for a deleted key.
    std::map<std::string, std::optional<std::string>, std::less<>> staged_;
    std::ostream& err_;
};

}  // namespace rt
