#pragma once
// One level: which arena to build, how many bots to place on it and which theme it wears.
#include <cstdint>

#include "core/content/MAP_TYPE.hpp"
#include "core/content/ThemeConfig.hpp"

struct LevelConfig {
    MAP_TYPE MapType = MAP_TYPE::SQUARE_3X3;
    // At least 1, and no more than the arena holds (BotCapacity).
    int32_t BotAmount = 1;
    // A copy of the theme the level names, so a level record stands on its own.
    ThemeConfig Theme;
};
