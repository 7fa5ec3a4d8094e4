#include "util/BoundedFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace util {

namespace {

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes, FileKind kind,
                            std::string& text) {
    text.clear();
    // Not blocking at open: a FIFO without a writer would otherwise hold the start forever.
    const int flags = O_RDONLY | O_CLOEXEC | (kind == FileKind::RegularOnly ? O_NONBLOCK : 0);
    const Descriptor in{::open(file.c_str(), flags)};
    if (in.fd < 0) return "cannot open the file (missing or unreadable)";
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) return fmt::format("cannot read the file ({})", std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return "is a folder, not a file";
    if (kind == FileKind::RegularOnly && !S_ISREG(info.st_mode)) return "is not a regular file";
    if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > maxBytes)
        return fmt::format("is larger than {} bytes", maxBytes);
    // One byte past the bound tells a file that is too long from one that is exactly as long.
    char buffer[64 * 1024];
    while (text.size() <= maxBytes) {
        const std::size_t want = std::min(sizeof buffer, maxBytes + 1 - text.size());
        const ssize_t got = ::read(in.fd, buffer, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fmt::format("cannot read the file ({})", std::strerror(errno));
        if (got == 0) return {};
        text.append(buffer, static_cast<std::size_t>(got));
    }
    text.clear();
    return fmt::format("is larger than {} bytes", maxBytes);
}

}  // namespace util
