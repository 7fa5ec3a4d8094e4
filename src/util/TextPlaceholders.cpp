/*
 * Scans text for {name} placeholders, either to report the names or to replace them with values.
 * Both walks jump from brace to brace and leave the parsing to ReadPlaceholder, which also moves
 * the position on. The first problem ends the walk with false and a message. There is no escape
 * for a literal brace.
 */
#include "util/TextPlaceholders.hpp"

#include "util/ShownText.hpp"

namespace util {

namespace {

bool IsNameStart(char c) { return c >= 'a' && c <= 'z'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '_'; }

// Parses the placeholder that opens at text[open] ("{"); returns its name and moves `next` past
// its "}", or says what is wrong.
bool ReadPlaceholder(std::string_view text, std::size_t open, std::string_view& name, std::size_t& next,
                     std::string& problem) {
    const std::size_t close = text.find('}', open + 1);
    // Without a closing brace the rest of the text stands in for the name, so the message can
    // quote it, shortened by ShownText.
    const std::string_view inside =
        close == std::string_view::npos ? text.substr(open + 1) : text.substr(open + 1, close - open - 1);
    if (close == std::string_view::npos || !IsPlaceholderName(inside)) {
        problem = "\"{\" must open a placeholder such as {name} (lower-case letters, digits and _), not \"{" +
                  ShownText(inside, 40) + (close == std::string_view::npos ? "\"" : "}\"");
        return false;
    }
    name = inside;
    next = close + 1;
    return true;
}

}  // namespace

bool IsPlaceholderName(std::string_view name) {
    if (name.empty() || !IsNameStart(name.front())) return false;
    for (char c : name)
        if (!IsNameChar(c)) return false;
    return true;
}

// Names are visited in text order, repeats included. Those ahead of a faulty brace have already
// been visited when false is returned.
bool ForEachPlaceholder(std::string_view text, const std::function<void(std::string_view name)>& visit,
                        std::string& problem) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t brace = text.find_first_of("{}", pos);
        if (brace == std::string_view::npos) break;
        if (text[brace] == '}') {
            problem = "\"}\" closes no placeholder";
            return false;
        }
        std::string_view name;
        if (!ReadPlaceholder(text, brace, name, pos, problem)) return false;
        visit(name);
    }
    return true;
}

// On failure `out` keeps what was filled up to the problem, so callers should use it only after
// true.
bool FillPlaceholders(std::string_view text, const PlaceholderValue& value, std::string& out, std::string& problem) {
    out.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t brace = text.find_first_of("{}", pos);
        out.append(text.substr(pos, brace == std::string_view::npos ? std::string_view::npos : brace - pos));
        if (brace == std::string_view::npos) break;
        if (text[brace] == '}') {
            problem = "\"}\" closes no placeholder";
            return false;
        }
        std::string_view name;
        // Moves `pos` past the closing brace: in "Hi {name}!" it goes to 9, and the next round
        // appends "!".
        if (!ReadPlaceholder(text, brace, name, pos, problem)) return false;
        const std::string* found = value(name);
        if (!found) {
            problem = "unknown placeholder {" + std::string(name) + "}";
            return false;
        }
        // The value is appended without being scanned, so braces inside it stay as plain text.
        out += *found;
    }
    return true;
}

}  // namespace util
