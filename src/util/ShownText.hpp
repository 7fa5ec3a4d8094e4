#pragma once
// Outside text as it may appear in a message: one line of valid UTF-8 whatever the input holds,
// and short. A line break becomes "\n", other control characters "\u0009", bytes that are not part
// of well-formed UTF-8 become "\xNN", and a text longer than `maxBytes` is cut at a character
// boundary and ends in "... (N bytes)".
#include <cstddef>
#include <string>
#include <string_view>

namespace util {

inline constexpr std::size_t kShownTextBytes = 200;

std::string ShownText(std::string_view text, std::size_t maxBytes = kShownTextBytes);

// Length of the well-formed UTF-8 sequence at `pos`, or 0 when the byte there starts none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);

}  // namespace util
