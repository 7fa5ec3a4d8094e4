#pragma once
// A record of what happened in matches, one JSON object per line, each with "t" (game seconds
// since start-up) and "event". For designers and tests; when no file is open it does nothing.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

struct TraceField {
    std::string_view key;
    std::variant<int64_t, double, bool, std::string_view> value;
    TraceField(std::string_view k, int v) : key(k), value(static_cast<int64_t>(v)) {}
    TraceField(std::string_view k, int64_t v) : key(k), value(v) {}
    TraceField(std::string_view k, double v) : key(k), value(v) {}
    TraceField(std::string_view k, float v) : key(k), value(static_cast<double>(v)) {}
    TraceField(std::string_view k, bool v) : key(k), value(v) {}
    TraceField(std::string_view k, std::string_view v) : key(k), value(v) {}
    TraceField(std::string_view k, const char* v) : key(k), value(std::string_view(v)) {}
};

class MatchTrace {
public:
    MatchTrace() = default;
    ~MatchTrace();
    MatchTrace(const MatchTrace&) = delete;
    MatchTrace& operator=(const MatchTrace&) = delete;

    // Starts a fresh trace file; false with a reason when it cannot be written.
    bool Open(const std::filesystem::path& file, std::string& error);
    bool Enabled() const { return file_ != nullptr; }
    // Writes out what is buffered and closes the file; false with a reason when any line could
    // not be written (a full disk, a file size limit).
    bool Close(std::string& error);
    void Event(double t, std::string_view event, std::initializer_list<TraceField> fields = {});

private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    int writeErrno_ = 0;  // the first failed write's error; 0 while every line went out
    std::string line_;  // reused for every line
};
