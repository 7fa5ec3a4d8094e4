#include "core/content/ContentError.hpp"

#include <algorithm>

#include "util/ShownText.hpp"

namespace {

// Longest message: the parts quoting data are cut on their own; this bounds what is left.
constexpr std::size_t kLongestMessage = 2000;

// Text quoted from the data ("...") is cut to this many bytes.
constexpr std::size_t kLongestQuote = 80;

// Cuts every quoted part of the message that is longer than kLongestQuote.
std::string CutQuotes(std::string_view text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t open = text.find('"', pos);
        if (open == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        const std::size_t close = std::min(text.find('"', open + 1), text.size());
        out.append(text.substr(pos, open + 1 - pos));
        out += util::ShownText(text.substr(open + 1, close - open - 1), kLongestQuote);
        if (close < text.size()) out += '"';
        pos = close + 1;
    }
    return out;
}

// One line of valid UTF-8: control characters quoted from the data are written as escapes
// ("\n", "\u0009"), bytes that are not UTF-8 as "\xNN", and long quoted values are cut.
std::string OneLine(std::string_view text) { return util::ShownText(CutQuotes(text), kLongestMessage); }

}  // namespace

ContentError::ContentError(std::string_view file, std::string_view problem)
    : std::runtime_error(OneLine(std::string(file) + ": " + std::string(problem))) {}

ContentError::ContentError(std::string_view file, std::string_view field, std::string_view problem)
    : std::runtime_error(OneLine(std::string(file) + ": " + std::string(field) + ": " + std::string(problem))) {}
