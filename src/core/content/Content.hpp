#pragma once
// Everything the designer data folder holds, validated and cross-linked (ContentLoader).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/SKIN.hpp"
#include "core/content/ArenaLayout.hpp"
#include "core/content/BackdropTemplate.hpp"
#include "core/content/CharacterLook.hpp"
#include "core/content/GameConfig.hpp"
#include "core/content/LevelConfig.hpp"
#include "core/content/MAP_TYPE.hpp"
#include "core/content/RewardRules.hpp"
#include "core/content/SkinConfig.hpp"
#include "core/content/ThemeConfig.hpp"
#include "core/content/ZVGameSetting.hpp"

struct Content {
    GameConfig game;
    ZVGameSetting gameSetting;
    // In play order; never empty.
    std::vector<LevelConfig> levels;
    // In file order; each level holds a copy of the theme it names.
    std::vector<ThemeConfig> themes;
    // By name; every theme's Background names one of them.
    std::map<std::string, BackdropTemplate, std::less<>> backdrops;
    // Indexed by MAP_TYPE value.
    std::array<ArenaLayout, kMapTypeCount> arenas;
    // The shop's entries, in file order.
    std::vector<SkinConfig> skins;
    // Indexed by SKIN value.
    std::array<CharacterLook, kSkinCount> playerLooks;
    // Never empty.
    std::vector<CharacterLook> botLooks;
    RewardRules rewards;

    const ArenaLayout& Arena(MAP_TYPE type) const { return arenas.at(static_cast<std::size_t>(type)); }
    // Throws std::out_of_range for SKIN::NONE.
    const CharacterLook& PlayerLook(SKIN skin) const {
        return playerLooks.at(static_cast<std::size_t>(static_cast<int32_t>(skin)));
    }
};
