#pragma once
// Parsing JSON from outside (saved records, designer data, script values) with a bound on
// nesting. Text nested deeper than kMaxJsonDepth arrays and objects is refused before any of it
// is built, so no reader, printer or comparison ever recurses that deep.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string_view>

namespace util {

inline constexpr int kMaxJsonDepth = 64;

// As nlohmann::json::parse; text nested deeper than kMaxJsonDepth throws a
// nlohmann::json::parse_error at the first bracket past the bound.
nlohmann::json ParseBoundedJson(std::string_view text);

// 1-based offset of the first '[' or '{' outside strings that opens a level past kMaxJsonDepth,
// or 0 when there is none.
std::size_t TooDeepAt(std::string_view text);

}  // namespace util
