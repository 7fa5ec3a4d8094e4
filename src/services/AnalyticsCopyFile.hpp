#pragma once
// A readable copy of every queued analytics call, one JSON object a line. Past its size limit
// the file becomes "<name>.1" (replacing an older one) and a fresh file starts.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class AnalyticsCopyFile {
public:
    AnalyticsCopyFile(std::filesystem::path path, std::uintmax_t limit);
    // Appends one line; false, with `error`, when it could not be written.
    bool Append(std::string_view line, std::string& error);

private:
    bool Reopen(std::string& error);

    std::filesystem::path path_;
    std::uintmax_t limit_;
    std::uintmax_t size_ = 0;
    std::ofstream file_;
};
