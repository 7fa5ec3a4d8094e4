#pragma once
// Arenas for the arena tests: the shipped layouts, a small hand-made one, and building either
// the way a level build does (through a template, so awake runs on the finished tree).
#include <filesystem>

#include "core/content/ContentLoader.hpp"
#include "match/arena/ArenaBuilder.hpp"
#include "runtime/Runtime.hpp"

namespace arena_test {

inline const Content& ShippedContent() {
    static const Content content = ContentLoader::Load(std::filesystem::path(GAME_SOURCE_DIR) / "data");
    return content;
}

// Two tiles of the given shape side by side, the arena standing off the origin so that local
// and world positions differ.
inline ArenaLayout SmallLayout(TILE_SHAPE shape) {
    ArenaLayout layout;
    layout.tile.kind = shape;
    layout.tile.size = {3.0f, 0.5f, 3.0f};
    layout.tile.radius = 1.85f;
    layout.tile.height = 0.5f;
    layout.tiles = {{-2.0f, -0.25f, 0.0f}, {2.0f, -0.25f, 0.0f}};
    layout.position = {1.5f, 0.0f, -0.5f};
    layout.platformColors = {{1.0f, 0.9f, 0.6f, 1.0f}};
    layout.ground = {{0.0f, -4.0f, 0.0f}, {60.0f, 2.0f, 60.0f}};
    layout.fall = {{0.0f, -12.0f, 0.0f}, {60.0f, 4.0f, 60.0f}};
    return layout;
}

inline rt::GameObject& InstantiateArena(rt::Runtime& rt, const ArenaLayout& layout) {
    rt.templates().add("Arena", [layout](rt::Runtime& r) -> rt::GameObject& { return BuildArena(r, layout); });
    return rt.instantiate("Arena");
}

}  // namespace arena_test
