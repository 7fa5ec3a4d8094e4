#pragma once
// Reads arenas.json: {"arenas": {"<MAP_TYPE member name>": {...}, ...}}, one arena per layout.
#include <array>

#include "app/content/ArenaLayout.hpp"
#include "app/content/MAP_TYPE.hpp"
#include "app/content/detail/JsonNode.hpp"

namespace content_detail {

using ArenaArray = std::array<ArenaLayout, kMapTypeCount>;

ArenaArray ReadArenas(const JsonNode& root);

}  // namespace content_detail
