#pragma once
// Reads and parses one designer data file. A missing or unreadable file, one that is not a
// regular file or is larger than kLargestFile, or text that is not JSON or is nested deeper than
// the JSON bound, throws a ContentError naming the file (and, for bad JSON, the line and column).
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace content_detail {

inline constexpr std::size_t kLargestFile = 4 * 1024 * 1024;

nlohmann::json ReadJsonFile(const std::filesystem::path& dir, std::string_view fileName);

}  // namespace content_detail
