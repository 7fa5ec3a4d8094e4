#pragma once
// ISO 8601 UTC time with milliseconds: "2026-12-26T01:02:17.345Z".
#include <chrono>
#include <string>

namespace util {

std::string FormatUtcMillis(std::chrono::system_clock::time_point time);

}  // namespace util
