/*
 * Builds the arenas of the four map types in kLayouts from the shipped content and compares the
 * finished objects with the layout data they came from. The tests cover the tiles and their order,
 * the collider bounds, the sticker slots and the trigger zones under the board. Each pass of a
 * loop makes its own Runtime and builds through InstantiateArena, so no objects carry over between
 * layouts, while the content is loaded once and shared. Expected positions are worked out from the
 * layout, so moving an arena in the data needs no change here.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "ArenaFixtures.hpp"
#include "match/Map.hpp"
#include "match/Platform.hpp"
#include "runtime/physics/BoxCollider.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/physics/RigidBody.hpp"
#include "runtime/render/MeshRenderer.hpp"
#include "runtime/render/SpriteRenderer.hpp"

namespace {
using arena_test::InstantiateArena;
using arena_test::ShippedContent;

// The tile count and body shape are written out here rather than read from the layout, so data
// with a missing tile or the wrong shape fails.
struct LayoutCase {
    MAP_TYPE type;
    size_t tiles;
    rt::MeshShape body;
};
const LayoutCase kLayouts[] = {
    {MAP_TYPE::SQUARE_3X3, 9, rt::MeshShape::RoundedBox},
    {MAP_TYPE::SQUARE_4X4, 16, rt::MeshShape::RoundedBox},
    {MAP_TYPE::HEXAGON_3X3, 9, rt::MeshShape::HexPrism},
    {MAP_TYPE::HEXAGON_4X4, 16, rt::MeshShape::HexPrism},
};

// Positions and rotations pass through float arithmetic, so each axis is compared within a
// tolerance rather than exactly.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Looks at direct children only. The loop goes on after a match so that a second child with the
// tag is reported; with none, the result is null.
rt::GameObject* ChildTagged(const rt::GameObject& root, std::string_view tag) {
    rt::GameObject* found = nullptr;
    for (rt::Transform* child : root.transform().children())
        if (child->gameObject().tag == tag) {
            EXPECT_EQ(found, nullptr) << "two children tagged " << tag;
            found = &child->gameObject();
        }
    return found;
}
}  // namespace

TEST(ArenaBuilder, EachLayoutBuildsItsTilesInListOrder) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(MapTypeName(c.type));
        const ArenaLayout& layout = ShippedContent().Arena(c.type);
        // The variable has the namespace's name, but a name before :: is looked up only among
        // namespaces and types, so rt::GameObject below still compiles.
        rt::Runtime rt(1);
        rt::GameObject& root = InstantiateArena(rt, layout);
        ExpectNear(root.transform().position(), layout.position);
        Map* map = root.getComponent<Map>();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->platformColors, layout.platformColors);
        // Fatal on a mismatch, because the loop below indexes the platforms up to c.tiles.
        ASSERT_EQ(map->platforms.size(), c.tiles);
        for (size_t i = 0; i < c.tiles; ++i) {
            const Platform& tile = *map->platforms[i];
            const rt::GameObject& object = tile.gameObject();
            EXPECT_EQ(object.parent(), &root);
            // Layout tiles are relative to the arena. An arena at (1.5, 0, -0.5) with a tile at
            // (-2, -0.25, 0) puts that tile at (-0.5, -0.25, -0.5) in the world.
            ExpectNear(tile.transform().position(), layout.position + layout.tiles[i]);
            EXPECT_EQ(object.tag, "Platform");
            EXPECT_EQ(object.layer, 10);
            EXPECT_EQ(object.getComponent<rt::MeshRenderer>()->mesh.shape, c.body);
            const rt::RigidBody* body = object.getComponent<rt::RigidBody>();
            ASSERT_NE(body, nullptr);
            EXPECT_TRUE(body->isKinematic());
            EXPECT_GT(body->mass(), 0.0f);
            EXPECT_NE(tile.stickerBgRend, nullptr);
            EXPECT_NE(tile.stickerRend, nullptr);
        }
    }
}

TEST(ArenaBuilder, TileColliderBoundsAreTheWalkableArea) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(MapTypeName(c.type));
        const ArenaLayout& layout = ShippedContent().Arena(c.type);
        rt::Runtime rt(1);
        const Map& map = *InstantiateArena(rt, layout).getComponent<Map>();
        // A 2D extent on the ground plane: its y is used as the world's z below, and the height
        // comes separately.
        const glm::vec2 half = layout.tile.HalfExtent();
        const float halfHeight = layout.tile.Height() / 2.0f;
        for (const Platform* tile : map.platforms) {
            const glm::vec3 centre = tile->transform().position();
            const rt::Bounds bounds = tile->gameObject().getComponent<rt::Collider>()->bounds();
            // The tile's position is the centre of its collider on all three axes, so the bounds
            // reach equally far both ways.
            ExpectNear(bounds.min, centre - glm::vec3(half.x, halfHeight, half.y));
            ExpectNear(bounds.max, centre + glm::vec3(half.x, halfHeight, half.y));
        }
    }
}

TEST(ArenaBuilder, StickerSlotsLieOnTheTileTopsFacingUp) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(MapTypeName(c.type));
        const ArenaLayout& layout = ShippedContent().Arena(c.type);
        rt::Runtime rt(1);
        const Map& map = *InstantiateArena(rt, layout).getComponent<Map>();
        for (const Platform* tile : map.platforms) {
            // The tile's origin is at its centre, so the top is half a height up: a centre at y
            // -0.25 and a height of 0.5 give a top at 0.
            const glm::vec3 top = tile->transform().position() + glm::vec3(0.0f, layout.tile.Height() / 2.0f, 0.0f);
            const rt::MeshRenderer& backing = *tile->stickerBgRend;
            const rt::SpriteRenderer& picture = *tile->stickerRend;
            EXPECT_EQ(backing.gameObject().parent(), &tile->gameObject());
            EXPECT_EQ(picture.gameObject().parent(), &tile->gameObject());

            // The backing is a flat card just above the top, facing up, inside the top face.
            const glm::vec3 size = backing.mesh.size;
            EXPECT_EQ(backing.mesh.shape, rt::MeshShape::Quad);
            EXPECT_EQ(size.x, size.y);
            // The half extent is half the tile's width, so the card must span more than half the
            // tile.
            EXPECT_GT(size.x, layout.tile.HalfExtent().x);
            const glm::vec3 card = backing.transform().position();
            // Taking y from top itself leaves only x and z to compare; the height has its own
            // checks next.
            ExpectNear({card.x, top.y, card.z}, top);
            // The gap must be above zero: two faces in one plane would flicker against each other
            // in the depth test.
            EXPECT_GT(card.y, top.y);
            EXPECT_LT(card.y, top.y + 0.02f);
            // A quad's face looks along its local -z, which the rotation must turn to world up.
            ExpectNear(backing.transform().rotation() * glm::vec3(0.0f, 0.0f, -1.0f), {0.0f, 1.0f, 0.0f});
            // All four corners are tested, since on a hexagon a square can fit across the middle
            // and still stick out at its corners. A card of size 2 is tested at (±1, ±1).
            for (float sx : {-0.5f, 0.5f})
                for (float sz : {-0.5f, 0.5f})
                    EXPECT_TRUE(layout.tile.Contains({sx * size.x, sz * size.y}, 0.0f));

            // The picture lies just above the backing, facing up, its top toward +z.
            const glm::vec3 at = picture.transform().position();
            EXPECT_GT(at.y, card.y);
            EXPECT_LT(at.y, top.y + 0.05f);
            ExpectNear(picture.transform().rotation() * glm::vec3(0.0f, 0.0f, -1.0f), {0.0f, 1.0f, 0.0f});
            // Facing up alone would still let the picture be spun about the vertical; this fixes
            // which way its top points.
            ExpectNear(picture.transform().up(), {0.0f, 0.0f, 1.0f});
            EXPECT_GT(picture.size.x, 0.0f);
            EXPECT_LE(picture.size.x, size.x);
            // The builder leaves the slot without a picture.
            EXPECT_TRUE(picture.sprite.Empty());
        }
    }
}

TEST(ArenaBuilder, TheVoidHoldsGroundAboveFallUnderEveryTile) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(MapTypeName(c.type));
        const ArenaLayout& layout = ShippedContent().Arena(c.type);
        rt::Runtime rt(1);
        const rt::GameObject& root = InstantiateArena(rt, layout);
        const Map& map = *root.getComponent<Map>();
        rt::GameObject* ground = ChildTagged(root, "Ground");
        rt::GameObject* fall = ChildTagged(root, "Fall");
        ASSERT_NE(ground, nullptr);
        ASSERT_NE(fall, nullptr);
        // Each zone is a trigger with no rigid body, neither its own nor one it is attached to
        // higher up in the arena.
        for (rt::GameObject* zone : {ground, fall}) {
            const auto* collider = zone->getComponent<rt::BoxCollider>();
            ASSERT_NE(collider, nullptr);
            EXPECT_TRUE(collider->isTrigger());
            EXPECT_EQ(zone->getComponent<rt::RigidBody>(), nullptr);
            EXPECT_EQ(collider->attachedRigidBody(), nullptr);
        }
        const rt::Bounds g = ground->getComponent<rt::Collider>()->bounds();
        const rt::Bounds f = fall->getComponent<rt::Collider>()->bounds();
        // Heights must run tile, Ground, Fall with gaps between, so something dropping from a tile
        // reaches Ground first. Zones spanning -5 to -3 and -14 to -10 pass, as -10 is below -5.
        EXPECT_LT(f.max.y, g.min.y);
        for (const Platform* tile : map.platforms) {
            const rt::Bounds t = tile->gameObject().getComponent<rt::Collider>()->bounds();
            EXPECT_LT(g.max.y, t.min.y);
            // Both zones must cover the tile's whole footprint in x and z, so that a straight drop
            // from its very edge still meets them.
            for (const rt::Bounds& zone : {g, f}) {
                EXPECT_LE(zone.min.x, t.min.x);
                EXPECT_GE(zone.max.x, t.max.x);
                EXPECT_LE(zone.min.z, t.min.z);
                EXPECT_GE(zone.max.z, t.max.z);
            }
        }
    }
}
