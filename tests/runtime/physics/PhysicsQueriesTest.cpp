/*
 * Asks the physics world direct questions: which colliders a sphere overlaps, which one a ray
 * meets first, and what world box a shape fills. Overlap and ray queries choose layers by bitmask,
 * and overlaps leave triggers out unless asked. Answers must follow the scene as it stands, so
 * objects just created, moved, disabled or marked for destruction are judged without waiting for a
 * step. Results are compared by object name, by collider pointer or by distances worked out from
 * the shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/physics/BoxCollider.hpp"
#include "runtime/physics/CapsuleCollider.hpp"
#include "runtime/physics/ConvexHullCollider.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/physics/SphereCollider.hpp"
#include "PhysicsScene.hpp"

using physics_test::run;

namespace {

// Layer 3 gives 8, for example. The layer must lie in 0 to 31; the unsigned 1 keeps layer 31 well
// defined.
constexpr uint32_t layerBit(int layer) { return 1u << layer; }

// Sorting frees the tests from the order in which a query returns its hits. Repeats are kept, so a
// collider reported twice makes the comparison fail.
std::vector<std::string> names(const std::vector<rt::Collider*>& colliders) {
    std::vector<std::string> out;
    for (const rt::Collider* c : colliders) out.push_back(c->gameObject().name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(PhysicsQueries, OverlapSphereFindsEnabledCollidersOnTheMaskedLayers) {
    rt::Runtime rt(1);
    rt::GameObject& player = physics_test::ball(rt, "player", {0, 0, 0});
    player.layer = 8;
    rt::GameObject& bone = rt.createObject("bone", &player);  // a compound child on its own layer
    bone.layer = 10;
    // The bone spans heights 1.0 to 1.4, within reach of the radius 2 queries around the player,
    // so only the layer mask can keep it out of the first case.
    bone.transform().setLocalPosition({0, 1.2f, 0});
    bone.addComponent<rt::SphereCollider>(0.2f);
    rt::GameObject& bot = physics_test::staticBox(rt, "bot", {3, 0, 0}, {1, 1, 1});
    bot.layer = 9;
    rt::GameObject& zone = rt.createObject("zone");
    zone.layer = 9;
    zone.transform().setPosition({-3, 0, 0});
    zone.addComponent<rt::SphereCollider>(1.0f).setTrigger(true);
    rt::GameObject& hidden = physics_test::staticBox(rt, "hidden", {0, 0, 2}, {1, 1, 1});
    hidden.layer = 8;
    // This box begins 1.5 from the origin, so the radius 2 query over every layer reaches it and
    // has to skip it.
    hidden.getComponent<rt::Collider>()->setEnabled(false);
    rt::GameObject& doomed = physics_test::staticBox(rt, "doomed", {0, 0, -3}, {1, 1, 1});
    doomed.layer = 8;
    // Destruction is only requested here. The first pass runs before any step, and the object must
    // already be missing from the results.
    rt.destroy(doomed);

    struct Case {
        std::string name;
        glm::vec3 centre;
        float radius;
        uint32_t mask;
        bool triggers;
        std::vector<std::string> expected;
    };
    // The bot's near face is at x = 2.5, so from x = 2 a radius of 0.6 reaches it and 0.4 falls
    // short. The zone spans x = -4 to -2, so the queries at -2 sit on its surface and only the
    // trigger flag decides.
    const Case cases[] = {
        {"player layer", {0, 0, 0}, 2, layerBit(8), false, {"player"}},
        {"every layer", {0, 0, 0}, 2, rt::PhysicsWorld::kAllLayers, false, {"bone", "player"}},
        {"touching a face", {2, 0, 0}, 0.6f, layerBit(9), false, {"bot"}},
        {"just short of a face", {2, 0, 0}, 0.4f, layerBit(9), false, {}},
        {"triggers left out", {-2, 0, 0}, 0.5f, layerBit(9), false, {}},
        {"triggers when asked", {-2, 0, 0}, 0.5f, layerBit(9), true, {"zone"}},
        {"disabled collider", {0, 0, 2}, 0.5f, rt::PhysicsWorld::kAllLayers, false, {}},
        {"destruction requested", {0, 0, -3}, 1, rt::PhysicsWorld::kAllLayers, false, {}},
        {"child collider", {0, 1.2f, 0}, 0.1f, layerBit(10), false, {"bone"}},
    };
    // Objects created this frame are seen before any physics step, and again after one.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (pass == 0 ? " (before any step)" : " (after a step)"));
            EXPECT_EQ(names(rt.physics().overlapSphere(c.centre, c.radius, c.mask, c.triggers)), c.expected);
        }
        // Nothing holds the player up, but a single step moves it and its bone so little that the
        // same expectations serve the second pass.
        rt.step(physics_test::kStep);
    }

    // A pose set by the game is seen at once.
    bot.transform().setPosition({10, 0, 0});
    // No step has run since the move, so both the empty old place and the hit at the new one come
    // from the pose just set.
    EXPECT_TRUE(rt.physics().overlapSphere({3, 0, 0}, 0.6f).empty());
    EXPECT_EQ(names(rt.physics().overlapSphere({10, 0, 0}, 0.1f)), std::vector<std::string>{"bot"});
}

TEST(PhysicsQueries, RaycastReturnsTheFirstColliderOnTheMaskedLayers) {
    rt::Runtime rt(1);
    rt::GameObject& floor = physics_test::floorBox(rt);
    rt::GameObject& crate = physics_test::staticBox(rt, "crate", {0, 2, 0}, {1, 1, 1});
    crate.layer = 3;

    auto down = rt.physics().raycast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider, crate.getComponent<rt::Collider>());
    // The crate's top is at 2 + 0.5 = 2.5, so a ray from height 10 travels 7.5.
    EXPECT_NEAR(down->distance, 7.5f, 1e-3f);
    EXPECT_NEAR(down->point.y, 2.5f, 1e-3f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-4f);

    // The mask is every layer except the crate's. The direction has length 2, yet the distance
    // must come out as 10: it is measured in world units, not in multiples of the direction.
    auto pastCrate = rt.physics().raycast({0, 10, 0}, {0, -2, 0}, 20, ~layerBit(3));
    ASSERT_TRUE(pastCrate);
    EXPECT_EQ(pastCrate->collider, floor.getComponent<rt::Collider>());
    EXPECT_NEAR(pastCrate->distance, 10.0f, 1e-3f);

    // This ray ends at height 5, above the crate; the next one points away from everything.
    EXPECT_FALSE(rt.physics().raycast({0, 10, 0}, {0, -1, 0}, 5));
    EXPECT_FALSE(rt.physics().raycast({0, 10, 0}, {0, 1, 0}, 50));
}

TEST(PhysicsQueries, BoundsAreTheWorldAxisAlignedBox) {
    struct Case {
        std::string name;
        std::function<rt::Collider&(rt::GameObject&)> add;
        glm::vec3 position;
        glm::vec3 euler;
        glm::vec3 scale;
        rt::Bounds expected;
    };
    // Each side of the turned box reaches (1 + 0.5) × cos 45°, about 1.06, along both X and Z.
    const float e = 0.70710678f * 1.5f;  // a 2 × 1 footprint turned by 45°
    // A scale of 3 on one axis swells the sphere to radius 0.5 × 3 = 1.5 on all axes. The
    // capsule's height of 3 includes its caps, so laid along X it reaches 1.5 each way.
    const Case cases[] = {
        {"box turned 45° about Y",
         [](rt::GameObject& o) -> rt::Collider& { return o.addComponent<rt::BoxCollider>(glm::vec3(2, 1, 1)); },
         {1, 2, 3}, {0, 45, 0}, {1, 1, 1}, {{1 - e, 1.5f, 3 - e}, {1 + e, 2.5f, 3 + e}}},
        {"scaled box with a centre",
         [](rt::GameObject& o) -> rt::Collider& { return o.addComponent<rt::BoxCollider>(glm::vec3(1), glm::vec3(0, 1, 0)); },
         {0, 0, 0}, {0, 0, 0}, {2, 1, 1}, {{-1, 0.5f, -0.5f}, {1, 1.5f, 0.5f}}},
        {"sphere takes the largest scale",
         [](rt::GameObject& o) -> rt::Collider& { return o.addComponent<rt::SphereCollider>(0.5f); },
         {0, 1, 0}, {0, 0, 0}, {1, 3, 1}, {{-1.5f, -0.5f, -1.5f}, {1.5f, 2.5f, 1.5f}}},
        {"capsule laid along X",
         [](rt::GameObject& o) -> rt::Collider& { return o.addComponent<rt::CapsuleCollider>(0.5f, 3.0f); },
         {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {{-1.5f, -0.5f, -0.5f}, {1.5f, 0.5f, 0.5f}}},
        {"convex hull",
         [](rt::GameObject& o) -> rt::Collider& {
             // The box must fit the corners themselves, with no added margin: moved by (1, 1, 1),
             // they reach (2, 3, 4).
             return o.addComponent<rt::ConvexHullCollider>(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}});
         },
         {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {{1, 1, 1}, {2, 3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Runtime rt(1);
        rt::GameObject& o = rt.createObject("o");
        o.transform().setPosition(c.position);
        o.transform().setEulerAngles(c.euler);
        o.transform().setLocalScale(c.scale);
        // The pose is set before the collider is added, and the bounds are read without any step.
        const rt::Bounds b = c.add(o).bounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.min[axis], c.expected.min[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(b.max[axis], c.expected.max[axis], 1e-4f) << "axis " << axis;
        }
        // Checked against the expected corners rather than b's own, so an error in the corners
        // cannot hide one in size or centre.
        const glm::vec3 size = b.size();
        const glm::vec3 centre = b.center();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(size[axis], c.expected.max[axis] - c.expected.min[axis], 1e-4f);
            EXPECT_NEAR(centre[axis], (c.expected.max[axis] + c.expected.min[axis]) * 0.5f, 1e-4f);
        }
    }
}
