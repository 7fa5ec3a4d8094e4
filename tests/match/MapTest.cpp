/*
 * Instantiates arenas from the shipped layouts and checks which colour their tiles wear. The
 * colour comes from the arena's own list, is shared by its tiles and is decided by the runtime's
 * seed. Each test steps the runtime once after instantiating, before it judges the colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ArenaFixtures.hpp"
#include "match/Map.hpp"
#include "match/Platform.hpp"
#include "runtime/render/MeshRenderer.hpp"

namespace {
using arena_test::InstantiateArena;
using arena_test::ShippedContent;

const glm::vec4& BodyColor(const Platform& tile) {
    return tile.gameObject().getComponent<rt::MeshRenderer>()->material.color;
}

// Index in the arena's colour list of the one colour all its tiles wear; -1 when they differ
// or wear none of the list.
int SharedColorIndex(const Map& map) {
    // Needs an arena with at least one tile. Colours are compared exactly, so a slightly different
    // shade already counts as differing.
    const glm::vec4& first = BodyColor(*map.platforms.front());
    for (const Platform* tile : map.platforms)
        if (BodyColor(*tile) != first) return -1;
    auto it = std::find(map.platformColors.begin(), map.platformColors.end(), first);
    return it == map.platformColors.end() ? -1 : static_cast<int>(it - map.platformColors.begin());
}
}  // namespace

TEST(Map, AllTilesOfAnArenaShareOneColourDrawnAnewForEachArena) {
    const ArenaLayout& layout = ShippedContent().Arena(MAP_TYPE::SQUARE_3X3);
    // With a single colour in the list no two arenas could ever differ, and the checks after the
    // loop could not hold.
    ASSERT_GE(layout.platformColors.size(), 2u);
    std::set<int> seen;
    bool twoArenasDiffered = false;
    // Both arenas of a pair live in one runtime, so the second shows whether a new colour is drawn
    // without reseeding. One pair may match by chance, hence several seeds.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        rt::Runtime rt(seed);
        Map& first = *InstantiateArena(rt, layout).getComponent<Map>();
        rt.step(0.02f);
        Map& second = *InstantiateArena(rt, layout).getComponent<Map>();
        rt.step(0.02f);
        const int a = SharedColorIndex(first);
        const int b = SharedColorIndex(second);
        ASSERT_GE(a, 0) << "seed " << seed;
        ASSERT_GE(b, 0) << "seed " << seed;
        seen.insert(a);
        twoArenasDiffered = twoArenasDiffered || a != b;
    }
    EXPECT_TRUE(twoArenasDiffered);
    EXPECT_GE(seen.size(), 2u);
}

TEST(Map, ColouringLeavesTheStickerBackingsAlone) {
    rt::Runtime rt(3);
    Map& map = *InstantiateArena(rt, ShippedContent().Arena(MAP_TYPE::HEXAGON_3X3)).getComponent<Map>();
    // A copy taken from the first tile before the step. Each tile's backing is compared with it,
    // so the backings must also match one another.
    const rt::Material before = map.platforms.front()->stickerBgRend->material;
    rt.step(0.02f);
    for (const Platform* tile : map.platforms) EXPECT_EQ(tile->stickerBgRend->material, before);
}

TEST(Map, TheSameSeedPaintsTheSameColour) {
    int index[2];
    for (int& i : index) {
        rt::Runtime rt(42);
        Map& map = *InstantiateArena(rt, ShippedContent().Arena(MAP_TYPE::SQUARE_4X4)).getComponent<Map>();
        rt.step(0.02f);
        i = SharedColorIndex(map);
    }
    // Without this check two failed lookups, both -1, would pass as equal.
    EXPECT_GE(index[0], 0);
    EXPECT_EQ(index[0], index[1]);
}
