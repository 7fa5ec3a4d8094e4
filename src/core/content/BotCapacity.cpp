/*
 * Turns the tile area left around the player into whole bots: an area of 100 gives floor((100 -
 * 19.63) / 4) = 20.
 */
#include "core/content/BotCapacity.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

int BotCapacity(const ArenaLayout& arena) {
    const float tileArea = arena.tile.TopArea() * static_cast<float>(arena.tiles.size());
    const float playerArea = std::numbers::pi_v<float> * kPlayerClearance * kPlayerClearance;
    // Tiles smaller than the player's disc give zero, not a negative count.
    const float freeArea = std::max(0.0f, tileArea - playerArea);
    return static_cast<int>(std::floor(freeArea / (kBotFootprint * kBotFootprint)));
}
