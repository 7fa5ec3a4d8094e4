#pragma once
// Reads arenas.json: {"arenas": {"<MAP_TYPE member name>": {...}, ...}}, one arena per layout.
#include <array>

#include "core/content/ArenaLayout.hpp"
#include "core/content/MAP_TYPE.hpp"
#include "core/content/detail/JsonNode.hpp"

namespace content_detail {

using ArenaArray = std::array<ArenaLayout, kMapTypeCount>;

ArenaArray ReadArenas(const JsonNode& root);

}  // namespace content_detail
