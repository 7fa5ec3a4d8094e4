#include "util/BoundedJson.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace util {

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
            if (++depth > kMaxJsonDepth) return i + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return 0;
}

nlohmann::json ParseBoundedJson(std::string_view text) {
    if (const std::size_t at = TooDeepAt(text); at != 0) {
        throw nlohmann::json::parse_error::create(
            101, at, "syntax error: nested more than " + std::to_string(kMaxJsonDepth) + " levels deep", nullptr);
    }
    return nlohmann::json::parse(text);
}

}  // namespace util
