#pragma once
// Reads levels.json: {"levels": [{"MapType", "BotAmount", "Theme"}, ...]}, in play order.
// Each level names a theme of `themes` and must fit its bots on its arena.
#include <vector>

#include "core/content/LevelConfig.hpp"
#include "core/content/detail/ArenaReader.hpp"
#include "core/content/detail/JsonNode.hpp"

namespace content_detail {

std::vector<LevelConfig> ReadLevels(const JsonNode& root, const std::vector<ThemeConfig>& themes,
                                    const ArenaArray& arenas);

}  // namespace content_detail
