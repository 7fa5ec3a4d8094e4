#pragma once
// How many bots an arena is trusted to hold at level start.
//
// Bots are placed at random points on the tiles, away from the player and from each other,
// and placement retries until a point is free, so a crowded arena would stall the level build.
// The rule is deliberately conservative:
//   capacity = floor((total tile top area - area of a disc of kPlayerClearance around the
//              player's start) / kBotFootprint^2)
// The disc is subtracted whole even where it covers gaps, and each bot gets a square of
// kBotFootprint a side, about twice the spacing placement needs, so free points stay easy to
// find at full capacity.
#include "core/content/ArenaLayout.hpp"

// The placement keeps 2 units between a new bot and the player's collider, whose radius is
// about half a unit.
constexpr float kPlayerClearance = 2.5f;
// Side of the square of floor reserved per bot: placement keeps 0.5 between a new bot and
// another bot's collider, which puts bot centres about 1 unit apart.
constexpr float kBotFootprint = 2.0f;

int BotCapacity(const ArenaLayout& arena);
