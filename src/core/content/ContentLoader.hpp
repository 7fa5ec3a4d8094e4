#pragma once
// Loads and validates the designer data folder:
//   game.json       tuning (GameConfig) and build identity (ZVGameSetting)
//   backdrops.json  backdrop templates (board, figure, props)
//   themes.json     themes with their stickers, each naming a backdrop
//   arenas.json     one arena layout per MAP_TYPE
//   levels.json     levels in play order, each naming a theme and a layout
//   skins.json      shop entries, one look per skin for the player, looks for the bots
// The first problem found throws a ContentError whose message names the file, the field path
// and the problem.
#include <filesystem>

#include "core/content/Content.hpp"

class ContentLoader {
public:
    static Content Load(const std::filesystem::path& dir);
};
