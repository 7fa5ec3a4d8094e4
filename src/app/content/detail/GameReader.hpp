/*
 * Pairs the two sections of game.json in one value, so a single call hands back both records.
 */
#pragma once
// Reads game.json: {"GameConfig": {...}, "ZVGameSetting": {...}}.
#include "app/content/GameConfig.hpp"
#include "app/content/ZVGameSetting.hpp"
#include "app/content/detail/JsonNode.hpp"

namespace content_detail {

struct GameFile {
    GameConfig game;
    ZVGameSetting setting;
};

GameFile ReadGameFile(const JsonNode& root);

}  // namespace content_detail
