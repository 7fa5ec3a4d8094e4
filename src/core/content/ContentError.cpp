#include "core/content/ContentError.hpp"

#include <fmt/format.h>

namespace {

// Keeps the message on one line: control characters quoted from the data are written as
// escapes ("\n", "\u0009").
std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            line += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
        } else {
            line += c;
        }
    }
    return line;
}

}  // namespace

ContentError::ContentError(std::string_view file, std::string_view problem)
    : std::runtime_error(OneLine(std::string(file) + ": " + std::string(problem))) {}

ContentError::ContentError(std::string_view file, std::string_view field, std::string_view problem)
    : std::runtime_error(OneLine(std::string(file) + ": " + std::string(field) + ": " + std::string(problem))) {}
