/*
 * Turns the parsed arena data into one layout per map type and refuses a layout whose parts do not
 * fit together. Each arena is read in dependency order: the tile shape, then the position and tile
 * centres, then the two zones, which are checked against the rectangle and lowest bottom computed
 * from those tiles. The first broken rule throws through the node holding the value, so the
 * message names the field and a returned array has passed every check here.
 */
#include "core/content/detail/ArenaReader.hpp"

#include <fmt/format.h>

#include <glm/common.hpp>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

namespace content_detail {

namespace {

// The player starts at the world origin; a tile must reach this far around that point so the
// player's body stands on it rather than beside a gap.
constexpr float kStartMargin = 0.5f;

constexpr std::array<std::pair<std::string_view, TILE_SHAPE>, 2> kTileShapes{{
    {"box", TILE_SHAPE::BOX},
    {"hexagon", TILE_SHAPE::HEXAGON},
}};

// The kind is read before the key check because each kind allows its own keys: a box that also
// carries "radius" fails as an unknown field instead of having it ignored.
TileShape ReadTileShape(const JsonNode& node) {
    TileShape tile;
    tile.kind = node.At("shape").OneOf("tile shape", kTileShapes);
    if (tile.kind == TILE_SHAPE::BOX) {
        node.ExpectOnly({"shape", "size"});
        tile.size = node.At("size").PositiveVec3();
    } else {
        node.ExpectOnly({"shape", "radius", "height"});
        tile.radius = node.At("radius").PositiveNumber();
        tile.height = node.At("height").PositiveNumber();
    }
    return tile;
}

TriggerZone ReadZone(const JsonNode& node) {
    node.ExpectOnly({"center", "size"});
    return {node.At("center").Vec3(), node.At("size").PositiveVec3()};
}

// The x/z rectangle under every tile, and the lowest tile bottom.
struct Footprint {
    // The limits start inverted so that the first tile replaces them all. Without a tile they
    // would stay inverted, so the tile list must be known to be non-empty first.
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
    float bottom = std::numeric_limits<float>::max();
};

// Works in the arena's own frame: arena.position is not added, and the zones are compared in the
// same frame. With a half extent of 1, centres at x 0 and 2 give x -1 to 3.
Footprint FootprintOf(const ArenaLayout& arena) {
    Footprint footprint;
    const glm::vec2 half = arena.tile.HalfExtent();
    for (const glm::vec3& centre : arena.tiles) {
        const glm::vec2 xz{centre.x, centre.z};
        footprint.min = glm::min(footprint.min, xz - half);
        footprint.max = glm::max(footprint.max, xz + half);
        // A tile's centre is also its vertical middle, so a tile of height 1 at y 0 has its bottom
        // at -0.5.
        footprint.bottom = std::min(footprint.bottom, centre.y - arena.tile.Height() / 2.0f);
    }
    return footprint;
}

// In these 2D vectors y holds the z coordinate. Edges that coincide count as covered: a zone at 0
// of size 10 spans -5 to 5, which is enough for tiles ending at 5 but not at 5.1.
void CheckZoneCovers(const JsonNode& node, const TriggerZone& zone, const Footprint& footprint) {
    const glm::vec2 centre{zone.center.x, zone.center.z};
    const glm::vec2 half{zone.size.x / 2.0f, zone.size.z / 2.0f};
    const glm::vec2 min = centre - half;
    const glm::vec2 max = centre + half;
    if (min.x > footprint.min.x || min.y > footprint.min.y || max.x < footprint.max.x || max.y < footprint.max.y) {
        node.Fail(fmt::format("does not reach under every tile (the tiles cover x {} to {}, z {} to {})",
                              footprint.min.x, footprint.max.x, footprint.min.y, footprint.max.y));
    }
}

ArenaLayout ReadArena(const JsonNode& node) {
    node.ExpectOnly({"tile", "position", "tiles", "platformColors", "ground", "fall"});
    ArenaLayout arena;
    arena.tile = ReadTileShape(node.At("tile"));
    arena.position = node.At("position").Vec3();

    const JsonNode tiles = node.At("tiles");
    for (const JsonNode& tile : tiles.Elements()) arena.tiles.push_back(tile.Vec3());
    if (arena.tiles.empty()) tiles.Fail("the list is empty (an arena needs at least one tile)");
    const bool startCovered = std::any_of(arena.tiles.begin(), arena.tiles.end(), [&](const glm::vec3& centre) {
        const glm::vec3 world = arena.position + centre;
        // The world origin seen from a tile's centre is the negated centre: a tile at x 3 is asked
        // about the point x -3.
        return arena.tile.Contains({-world.x, -world.z}, kStartMargin);
    });
    if (!startCovered) {
        tiles.Fail(fmt::format("no tile lies under the player's start at the world origin (at least {} inside a tile's "
                               "edges); move the arena's position or the tiles",
                               kStartMargin));
    }

    const JsonNode colors = node.At("platformColors");
    for (const JsonNode& color : colors.Elements()) arena.platformColors.push_back(color.Color());
    if (arena.platformColors.empty()) colors.Fail("the list is empty (at least one tile colour is needed)");

    const Footprint footprint = FootprintOf(arena);
    const JsonNode ground = node.At("ground");
    arena.ground = ReadZone(ground);
    CheckZoneCovers(ground, arena.ground, footprint);
    // The comparison is strict, so a ground top level with the lowest tile bottom is refused too.
    if (!(arena.ground.Top() < footprint.bottom)) {
        ground.Fail(fmt::format("its top (y = {}) must lie below the lowest tile bottom (y = {})", arena.ground.Top(),
                                footprint.bottom));
    }
    const JsonNode fall = node.At("fall");
    arena.fall = ReadZone(fall);
    CheckZoneCovers(fall, arena.fall, footprint);
    // Here the two may touch: with the ground's bottom at -6, a fall top of -6 passes and -5.9
    // fails.
    if (!(arena.fall.Top() <= arena.ground.Bottom())) {
        fall.Fail(fmt::format("its top (y = {}) must not be above the bottom of ground (y = {}): a falling body has to "
                              "meet \"Ground\" first",
                              arena.fall.Top(), arena.ground.Bottom()));
    }
    return arena;
}

}  // namespace

ArenaArray ReadArenas(const JsonNode& root) {
    root.ExpectOnly({"arenas"});
    const JsonNode list = root.At("arenas");
    // Checking the names first reports a misspelt map type as unknown; otherwise it would only
    // show up below as a missing arena.
    for (const auto& [name, node] : list.Members()) {
        if (!MapTypeFromName(name)) {
            node.FailUnknown("map type", name, {map_type_detail::kNames.begin(), map_type_detail::kNames.end()});
        }
    }
    ArenaArray arenas;
    for (int i = 0; i < kMapTypeCount; ++i) {
        // At makes an arena mandatory for each map type. The enum value is the array index, and
        // ReadLevel looks arenas up the same way.
        arenas[static_cast<std::size_t>(i)] = ReadArena(list.At(MapTypeName(static_cast<MAP_TYPE>(i))));
    }
    return arenas;
}

}  // namespace content_detail
