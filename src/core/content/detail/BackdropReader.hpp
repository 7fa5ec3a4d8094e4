#pragma once
// Reads backdrops.json: {"backdrops": [{"name", "board", "figure"?, "props"?}, ...]}.
#include <functional>
#include <map>
#include <string>

#include "core/content/BackdropTemplate.hpp"
#include "core/content/detail/JsonNode.hpp"

namespace content_detail {

using BackdropMap = std::map<std::string, BackdropTemplate, std::less<>>;

BackdropMap ReadBackdrops(const JsonNode& root);

}  // namespace content_detail
