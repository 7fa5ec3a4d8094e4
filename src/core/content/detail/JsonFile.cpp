#include "core/content/detail/JsonFile.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "core/content/ContentError.hpp"

namespace content_detail {

namespace {

// The parser's own reason, without the "[json.exception...] parse error at ...: " prefix.
std::string Reason(const nlohmann::json::exception& error) {
    std::string_view what = error.what();
    if (const auto idEnd = what.find("] "); idEnd != std::string_view::npos) what.remove_prefix(idEnd + 2);
    if (what.starts_with("parse error")) {
        if (const auto colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
    }
    return std::string(what);
}

// Line and column (both counted from 1) of the character at the parser's 1-based `byte`.
std::string Position(const std::string& text, std::size_t byte) {
    const std::size_t index = std::min(byte > 0 ? byte - 1 : 0, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < index; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return fmt::format("line {}, column {}", line, index - lineStart + 1);
}

}  // namespace

nlohmann::json ReadJsonFile(const std::filesystem::path& dir, std::string_view fileName) {
    std::ifstream in(dir / fileName, std::ios::binary);
    if (!in) throw ContentError(fileName, "cannot open the file (missing or unreadable)");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw ContentError(fileName, "cannot read the file");
    const std::string text = buffer.str();
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw ContentError(fileName, Position(text, error.byte), "not valid JSON: " + Reason(error));
    } catch (const nlohmann::json::exception& error) {
        throw ContentError(fileName, "not valid JSON: " + Reason(error));
    }
}

}  // namespace content_detail
