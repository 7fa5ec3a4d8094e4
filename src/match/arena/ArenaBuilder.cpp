#include "match/arena/ArenaBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "core/content/ArenaLayout.hpp"
#include "match/Map.hpp"
#include "match/Platform.hpp"
#include "match/arena/StickerSlot.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/BoxCollider.hpp"
#include "runtime/physics/ConvexHullCollider.hpp"
#include "runtime/physics/RigidBody.hpp"
#include "runtime/render/MeshRenderer.hpp"

namespace {
// A dropping tile's mass; it matters only against the characters it carries down.
constexpr float kTileMass = 50.0f;
// The sticker backing covers this share of the largest square that fits on a tile's top (its
// white border reaches a little further). A hexagon's square is the smaller, so its sticker takes
// all the room its border leaves (the border adds 12 %), to read as large as a square tile's.
constexpr float kBoxStickerFill = 0.82f;
constexpr float kHexagonStickerFill = 0.89f;
constexpr float kHexagonApothemPerRadius = 0.8660254f;  // sqrt(3) / 2

// Generated hexagonal prisms have their corners on x; a quarter turn about y puts them on z,
// where the layout's pointy-top hexagons have them.
const glm::quat kHexagonTurn = glm::angleAxis(glm::pi<float>() / 2.0f, glm::vec3(0.0f, 1.0f, 0.0f));
// A sticker slot lying on a tile faces up, its picture's top toward +z (away from the camera).
const glm::quat kFaceUp = glm::angleAxis(glm::pi<float>() / 2.0f, glm::vec3(1.0f, 0.0f, 0.0f));

// The prism's corners in its own frame (corners on x), top ring then bottom ring.
std::vector<glm::vec3> HexagonHull(float radius, float height) {
    std::vector<glm::vec3> points;
    for (float y : {height / 2.0f, -height / 2.0f})
        for (int i = 0; i < 6; ++i) {
            const float angle = static_cast<float>(i) * glm::pi<float>() / 3.0f;
            points.emplace_back(radius * std::cos(angle), y, radius * std::sin(angle));
        }
    return points;
}

glm::vec2 TileStickerSize(const TileShape& tile) {
    float side = 0.0f;
    float fill = kBoxStickerFill;
    if (tile.kind == TILE_SHAPE::BOX) {
        side = std::min(tile.size.x, tile.size.z);
    } else {
        fill = kHexagonStickerFill;
        // A square centred on a pointy-top hexagon reaches its slanted sides first: at its corner
        // (h, h), 1/2 h + sqrt(3)/2 h = apothem.
        side = 2.0f * kHexagonApothemPerRadius * tile.radius / (0.5f + kHexagonApothemPerRadius);
    }
    return glm::vec2(side * fill);
}

void AddTileBody(rt::GameObject& tile, const TileShape& shape) {
    auto& body = tile.addComponent<rt::MeshRenderer>();
    if (shape.kind == TILE_SHAPE::BOX) {
        body.mesh = {rt::MeshShape::RoundedBox, shape.size};
        tile.addComponent<rt::BoxCollider>(shape.size);
    } else {
        const glm::vec3 extent(2.0f * shape.radius, shape.height, 2.0f * kHexagonApothemPerRadius * shape.radius);
        body.mesh = {rt::MeshShape::HexPrism, extent};
        tile.addComponent<rt::ConvexHullCollider>(HexagonHull(shape.radius, shape.height));
    }
    tile.addComponent<rt::RigidBody>(kTileMass, true);
}

Platform& BuildTile(rt::Runtime& runtime, rt::GameObject& arena, const TileShape& shape, const glm::vec3& centre,
                    size_t index) {
    rt::GameObject& tile = runtime.createObject("Platform" + std::to_string(index), &arena);
    tile.tag = "Platform";
    tile.layer = Platform::kLayer;
    tile.transform().setLocalPosition(centre);
    if (shape.kind == TILE_SHAPE::HEXAGON) tile.transform().setLocalRotation(kHexagonTurn);
    AddTileBody(tile, shape);

    const glm::vec3 top = tile.transform().position() + glm::vec3(0.0f, shape.Height() / 2.0f, 0.0f);
    const StickerSlot slot = BuildStickerSlot(runtime, tile, top, kFaceUp, TileStickerSize(shape));
    // Last, so that a tile built outside a template build wakes up fully placed.
    auto& platform = tile.addComponent<Platform>();
    platform.stickerBgRend = slot.backing;
    platform.stickerRend = slot.picture;
    return platform;
}

void BuildZone(rt::Runtime& runtime, rt::GameObject& arena, const char* tag, const TriggerZone& zone) {
    rt::GameObject& object = runtime.createObject(tag, &arena);
    object.tag = tag;
    object.transform().setLocalPosition(zone.center);
    object.addComponent<rt::BoxCollider>(zone.size).setTrigger(true);
}
}  // namespace

rt::GameObject& BuildArena(rt::Runtime& runtime, const ArenaLayout& layout) {
    rt::GameObject& arena = runtime.createObject("Arena");
    arena.transform().setLocalPosition(layout.position);
    auto& map = arena.addComponent<Map>();
    map.platformColors = layout.platformColors;
    map.platforms.reserve(layout.tiles.size());
    for (size_t i = 0; i < layout.tiles.size(); ++i)
        map.platforms.push_back(&BuildTile(runtime, arena, layout.tile, layout.tiles[i], i));
    BuildZone(runtime, arena, "Ground", layout.ground);
    BuildZone(runtime, arena, "Fall", layout.fall);
    map.fallBottom = layout.position.y + layout.fall.Bottom();
    return arena;
}
