/*
 * Builds the list of levels in file order, checking each against themes and arenas that were
 * loaded beforehand. A level names its map type and theme by text; both are resolved here, so a
 * dangling name fails during loading. The bot count is bounded by what the chosen arena can hold,
 * which makes the map type the first thing to read.
 */
#include "core/content/detail/LevelReader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "core/content/BotCapacity.hpp"

namespace content_detail {

namespace {

// Lists the defined themes for the error message, joined as "A, B"; empty when there are none.
std::string ThemeNames(const std::vector<ThemeConfig>& themes) {
    std::string names;
    for (const ThemeConfig& theme : themes) names += (names.empty() ? "" : ", ") + theme.Name;
    return names;
}

LevelConfig ReadLevel(const JsonNode& node, const std::vector<ThemeConfig>& themes, const ArenaArray& arenas) {
    node.ExpectOnly({"MapType", "BotAmount", "Theme"});
    LevelConfig level;

    const JsonNode mapType = node.At("MapType");
    const std::string mapName = mapType.String();
    const auto type = MapTypeFromName(mapName);
    if (!type) mapType.FailUnknown("map type", mapName, {map_type_detail::kNames.begin(), map_type_detail::kNames.end()});
    level.MapType = *type;

    const JsonNode botAmount = node.At("BotAmount");
    level.BotAmount = botAmount.Integer();
    if (level.BotAmount < 1) {
        botAmount.Fail(fmt::format("must be at least 1 (a level is won when its last bot falls), got {}", level.BotAmount));
    }
    // Needs level.MapType to be set already. ReadArenas stores arenas by enum value, so the same
    // cast finds the right one.
    const int capacity = BotCapacity(arenas[static_cast<std::size_t>(level.MapType)]);
    // A count equal to the capacity is accepted, so with room for 8 bots, 8 pass and 9 fail.
    if (level.BotAmount > capacity) {
        botAmount.Fail(fmt::format("{} bots do not fit on {} (it holds at most {})", level.BotAmount, mapName, capacity));
    }

    const JsonNode themeNode = node.At("Theme");
    const std::string themeName = themeNode.String();
    // Names must match exactly, including case, and the first theme of that name wins.
    const auto theme = std::find_if(themes.begin(), themes.end(),
                                    [&](const ThemeConfig& candidate) { return candidate.Name == themeName; });
    if (theme == themes.end()) {
        themeNode.Fail(fmt::format("unknown theme \"{}\" (themes.json defines {})", themeName, ThemeNames(themes)));
    }
    level.Theme = *theme;
    return level;
}

}  // namespace

std::vector<LevelConfig> ReadLevels(const JsonNode& root, const std::vector<ThemeConfig>& themes,
                                    const ArenaArray& arenas) {
    root.ExpectOnly({"levels"});
    const JsonNode list = root.At("levels");
    std::vector<LevelConfig> levels;
    for (const JsonNode& node : list.Elements()) levels.push_back(ReadLevel(node, themes, arenas));
    // An empty list parses without error, so it has to be refused explicitly.
    if (levels.empty()) list.Fail("the list is empty (at least one level is needed)");
    return levels;
}

}  // namespace content_detail
