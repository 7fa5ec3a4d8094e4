#pragma once
// Date and time texts of the saved record and of backup names.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace util {

// ISO 8601 round-trip form in local time: "2024-03-05T18:37:09.1234567+05:30".
// Up to seven fraction digits (100 ns units, truncated), trailing zeros dropped and the dot
// too when the fraction is zero; the local offset from UTC as +HH:MM or -HH:MM.
std::string FormatIsoDateTime(std::chrono::system_clock::time_point time);

// Reads the form above; the offset may also be "Z" (UTC) or absent (local time).
// Returns nothing for any other text, an impossible date or time, or a moment the system
// clock cannot hold (it spans the years 1678 to 2261).
std::optional<std::chrono::system_clock::time_point> ParseIsoDateTime(std::string_view text);

// Compact UTC stamp for names of kept copies: "20261223T112914Z" (whole seconds).
std::string FormatCompactUtc(std::chrono::system_clock::time_point time);

}  // namespace util
