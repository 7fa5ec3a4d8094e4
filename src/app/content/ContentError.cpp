#include "app/content/ContentError.hpp"

#include "util/ShownText.hpp"

namespace {

// Longest message: the parts quoting data are cut on their own; this bounds what is left.
constexpr std::size_t kLongestMessage = 2000;

// One line of valid UTF-8: control characters quoted from the data are written as escapes
// ("\n", "\u0009"), bytes that are not UTF-8 as "\xNN".
std::string OneLine(std::string_view text) { return util::ShownText(text, kLongestMessage); }

}  // namespace

ContentError::ContentError(std::string_view file, std::string_view problem)
    : std::runtime_error(OneLine(std::string(file) + ": " + std::string(problem))) {}

ContentError::ContentError(std::string_view file, std::string_view field, std::string_view problem)
    : std::runtime_error(OneLine(std::string(file) + ": " + std::string(field) + ": " + std::string(problem))) {}
