#pragma once
// Keeps a second running copy of the game off a data folder: an advisory lock on a lock file in
// the folder, held for as long as the object lives. The operating system drops it when the
// process ends in any way, so a crash never leaves the folder locked.
#include <filesystem>
#include <memory>
#include <ostream>

namespace rt {

class DataFolderLock {
public:
    // Takes the lock on `dataDir/game.lock`, creating the folder and the file when missing.
    // Returns null after one line on `err` when another running game holds the lock (the folder
    // is then left as it was) or when the lock file cannot be made.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& dataDir, std::ostream& err);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace rt
