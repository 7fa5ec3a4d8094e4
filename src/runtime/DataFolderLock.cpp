/*
 * Ties an exclusive flock to an object's lifetime: Acquire opens and locks the file, the object
 * owns the descriptor, and closing it in the destructor releases the lock while the file stays on
 * disk.
 */
#include "runtime/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace rt {

namespace {
constexpr const char* kLockFileName = "game.lock";
}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& dataDir, std::ostream& err) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        err << "Data folder \"" << dataDir.string() << "\" cannot be created: " << ec.message() << "\n";
        return nullptr;
    }
    const std::filesystem::path path = dataDir / kLockFileName;
    // O_CLOEXEC keeps the descriptor out of programs started with exec, where an inherited copy
    // would go on holding the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        err << "Lock file \"" << path.string() << "\" cannot be opened: " << std::strerror(errno) << "\n";
        return nullptr;
    }
    // A browser page keeps its files to itself, with no other running game to keep off: no lock.
#ifndef __EMSCRIPTEN__
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        // LOCK_NB makes flock fail at once with this code, not wait, when the lock is held
        // elsewhere.
        if (error == EWOULDBLOCK) {
            err << "The game is already running with the data folder \"" << dataDir.string() << "\".\n";
        } else {
            err << "Lock file \"" << path.string() << "\" cannot be locked: " << std::strerror(error) << "\n";
        }
        return nullptr;
    }
#endif
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace rt
