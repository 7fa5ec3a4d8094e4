#pragma once
// Reads and parses one designer data file. A missing or unreadable file, or text that is not
// JSON, throws a ContentError naming the file (and, for bad JSON, the line and column).
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string_view>

namespace content_detail {

nlohmann::json ReadJsonFile(const std::filesystem::path& dir, std::string_view fileName);

}  // namespace content_detail
