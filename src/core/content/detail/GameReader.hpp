/*
 * Pairs the gameplay values with the build and store values, so one call returns both or throws.
 */
#pragma once
// Reads game.json: {"GameConfig": {...}, "ZVGameSetting": {...}}.
#include "core/content/GameConfig.hpp"
#include "core/content/ZVGameSetting.hpp"
#include "core/content/detail/JsonNode.hpp"

namespace content_detail {

struct GameFile {
    GameConfig game;
    ZVGameSetting setting;
};

GameFile ReadGameFile(const JsonNode& root);

}  // namespace content_detail
