/*
 * Writes game events to a text file as one JSON object per line. Open starts the file, Event
 * builds each line in line_ and writes it, and Close ends the file. A failed write does not
 * interrupt the caller: the first error number stays in writeErrno_ until Close reports it.
 */
#include "core/MatchTrace.hpp"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>

MatchTrace::~MatchTrace() {
    if (file_) std::fclose(file_);
}

bool MatchTrace::Open(const std::filesystem::path& file, std::string& error) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(file.c_str(), "w");
    path_ = file;
    writeErrno_ = 0;
    if (!file_) {
        error = fmt::format("cannot write the trace file {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    // One line at a time: each event reaches the file as it happens, so a reader following the
    // file (a test watching the game in a browser page) sees it at once.
    std::setvbuf(file_, nullptr, _IOLBF, BUFSIZ);
    return true;
}

bool MatchTrace::Close(std::string& error) {
    if (!file_) return true;
    // Buffered text may fail only now, so flush and close are both checked; an error already
    // remembered wins, being the first cause.
    if (std::fflush(file_) != 0 && writeErrno_ == 0) writeErrno_ = errno;
    if (std::fclose(file_) != 0 && writeErrno_ == 0) writeErrno_ = errno;
    // The handle is invalid after fclose even when that failed; clearing it keeps the destructor
    // from closing it twice.
    file_ = nullptr;
    if (writeErrno_ == 0) return true;
    error = fmt::format("cannot write the trace file {}: {}", path_.string(), std::strerror(writeErrno_));
    return false;
}

namespace {
void appendJsonString(std::string& out, std::string_view s) {
    out.push_back('"');
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(c));
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}
}  // namespace

// Fields follow in the order given, for example
// {"t":12.5000,"event":"coins","amount":-50,"balance":100,"reason":"shop"}. Without an open file
// nothing is written.
void MatchTrace::Event(double t, std::string_view event, std::initializer_list<TraceField> fields) {
    if (!file_) return;
    line_.clear();
    fmt::format_to(std::back_inserter(line_), "{{\"t\":{:.4f},\"event\":", t);
    appendJsonString(line_, event);
    for (const TraceField& f : fields) {
        line_.push_back(',');
        appendJsonString(line_, f.key);
        line_.push_back(':');
        std::visit(
            [this](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string_view>)
                    appendJsonString(line_, v);
                else if constexpr (std::is_same_v<V, bool>)
                    line_.append(v ? "true" : "false");
                else if constexpr (std::is_same_v<V, double>)
                    fmt::format_to(std::back_inserter(line_), "{}", v);
                else
                    fmt::format_to(std::back_inserter(line_), "{}", v);
            },
            f.value);
    }
    line_.append("}\n");
    // A short write counts as a failure; EIO stands in when errno is 0, since 0 in writeErrno_
    // means no error.
    if (std::fwrite(line_.data(), 1, line_.size(), file_) != line_.size() && writeErrno_ == 0)
        writeErrno_ = errno != 0 ? errno : EIO;
}
