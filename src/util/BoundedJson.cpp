/*
 * Scans the raw text for excess nesting first and hands it to the parser only when the scan finds
 * none. The scan checks no other syntax, so malformed text of modest depth still fails inside the
 * parser with its own error.
 */
#include "util/BoundedJson.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace util {

namespace {

// Where the bracket at `index` stands, as the parser reports positions.
nlohmann::detail::position_t PositionOf(std::string_view text, std::size_t index) {
    nlohmann::detail::position_t position;
    position.chars_read_total = index + 1;
    for (std::size_t i = 0; i <= index; ++i) {
        ++position.chars_read_current_line;
        if (text[i] == '\n') {
            // A newline resets the column, so the column counts from the start of the bracket's
            // own line.
            ++position.lines_read;
            position.chars_read_current_line = 0;
        }
    }
    return position;
}

}  // namespace

std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;  // the escaped character cannot end the string
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a bound of 64, the 65th bracket open at once is reported; siblings such as
            // [[],[]] reach depth 2 only.
            if (++depth > kMaxJsonDepth) return i + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return 0;
}

nlohmann::json ParseBoundedJson(std::string_view text) {
    // The offset is 1-based so that 0 can mean "none"; PositionOf takes the 0-based index.
    if (const std::size_t at = TooDeepAt(text); at != 0) {
        throw nlohmann::json::parse_error::create(101, PositionOf(text, at - 1),
                                                  "syntax error: nested more than " + std::to_string(kMaxJsonDepth) +
                                                      " levels deep",
                                                  nullptr);
    }
    return nlohmann::json::parse(text);
}

}  // namespace util
