/*
 * Loads a data file into a JSON value in two steps, a size-limited read and a depth-limited parse,
 * and turns failures of either into a ContentError. For syntax errors the parser's byte offset is
 * converted to a line and column.
 */
#include "core/content/detail/JsonFile.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/content/ContentError.hpp"
#include "util/BoundedFile.hpp"
#include "util/BoundedJson.hpp"

namespace content_detail {

namespace {

// The parser's own reason, without the "[json.exception...] parse error at ...: " prefix.
std::string Reason(const nlohmann::json::exception& error) {
    // This view points into the exception's own text, so the trimmed result is returned as a copy.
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
    std::string text;
    const std::string problem = util::ReadBoundedFile(dir / fileName, kLargestFile, util::FileKind::RegularOnly, text);
    // An empty problem text means the read succeeded.
    if (!problem.empty()) throw ContentError(fileName, problem);
    try {
        return util::ParseBoundedJson(text);
    } catch (const nlohmann::json::parse_error& error) {
        // This handler must precede the general one, its base class; only parse_error carries a
        // byte offset.
        throw ContentError(fileName, Position(text, error.byte), "not valid JSON: " + Reason(error));
    } catch (const nlohmann::json::exception& error) {
        throw ContentError(fileName, "not valid JSON: " + Reason(error));
    }
}

}  // namespace content_detail
