/*
 * Appends lines to a file that is opened on first use and rotated by size. The size is measured on
 * opening and then counted along. After a failed write or rotation the file stays closed, so the
 * next Append opens and measures it again.
 */
#include "services/AnalyticsCopyFile.hpp"

#include <system_error>
#include <utility>

AnalyticsCopyFile::AnalyticsCopyFile(std::filesystem::path path, std::uintmax_t limit)
    : path_(std::move(path)), limit_(limit) {}

bool AnalyticsCopyFile::Reopen(std::string& error) {
    file_.close();
    file_.clear();
    file_.open(path_, std::ios::binary | std::ios::app);
    if (!file_) {
        error = "\"" + path_.string() + "\" cannot be opened for writing";
        return false;
    }
    std::error_code ec;
    size_ = std::filesystem::file_size(path_, ec);
    if (ec) size_ = 0;
    return true;
}

bool AnalyticsCopyFile::Append(std::string_view line, std::string& error) {
    if (!file_.is_open() && !Reopen(error)) return false;
    // With a limit of 100 and 90 bytes written, a 9-byte line plus its newline fits, while a
    // 10-byte one rotates. An empty file takes a line of any length.
    if (size_ > 0 && size_ + line.size() + 1 > limit_) {
        file_.close();
        std::error_code ec;
        std::filesystem::rename(path_, path_.string() + ".1", ec);
        if (ec) {
            error = "\"" + path_.string() + "\" could not be rotated: " + ec.message();
            return false;
        }
        if (!Reopen(error)) return false;
    }
    file_ << line << '\n';
    file_.flush();
    if (!file_) {
        error = "\"" + path_.string() + "\" could not be written";
        file_.close();
        return false;
    }
    size_ += line.size() + 1;
    return true;
}
