#pragma once
// Builds an arena from its designer layout: the root (with the Map) at the layout's position,
// one tile per layout entry in list order, and the void's two trigger zones below them.
#include <glm/vec2.hpp>

namespace rt {
class GameObject;
class Runtime;
}  // namespace rt
struct ArenaLayout;
struct TileShape;

// Tiles weigh this much once they drop (they only ever carry characters down with them).
inline constexpr float kTileMass = 50.0f;
// The sticker backing covers this share of the largest square that fits on a tile's top.
inline constexpr float kTileStickerFill = 0.8f;

rt::GameObject& BuildArena(rt::Runtime& runtime, const ArenaLayout& layout);

// Width and height of the sticker backing on a tile of this shape.
glm::vec2 TileStickerSize(const TileShape& tile);
