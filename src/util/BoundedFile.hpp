#pragma once
// Reading a file from outside without trusting it: at most a given number of bytes is read, so
// an endless or huge file is refused quickly, and where only a regular file makes sense a FIFO
// or device is refused instead of blocking the start.
#include <cstddef>
#include <filesystem>
#include <string>

namespace util {

enum class FileKind { RegularOnly, Any };

// Reads the whole file into `text`. Returns the problem ("cannot open the file (missing or
// unreadable)", "is not a regular file", "is larger than N bytes", ...), empty on success.
std::string ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes, FileKind kind,
                            std::string& text);

}  // namespace util
