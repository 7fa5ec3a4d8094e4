/*
 * Checks the contact points between a capsule and a box, first as plain geometry and then in a
 * stepped world. The geometric tests hand capsuleBoxPoints a segment a-b with a radius and a box
 * centred on the origin, then compare point count, normals and depth. The last test drops a
 * capsule built by capsuleBody onto a floor box and checks that it settles at the right height and
 * keeps its direction.
 */
#include "runtime/physics/CapsuleBoxContact.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsScene.hpp"
#include "runtime/Transform.hpp"
#include "runtime/physics/CapsuleCollider.hpp"

namespace {

using namespace physics_test;

constexpr glm::vec3 kUnitBox{1.0f, 1.0f, 1.0f};  // half extents: a 2 x 2 x 2 box

// --- the points ---

TEST(CapsuleBoxContact, PointsOfTheTouchesThatMatter) {
    struct Case {
        const char* what;
        glm::vec3 a, b;
        float radius;
        int count;
        glm::vec3 normal;  // of every point
        float depth;       // of the deepest point
    };
    // Depth is the signed gap between the surfaces, negative on overlap: the segment's distance to
    // the box less the radius. Leaning, the low end at y = 1.15 gives 1.15 - 1 - 0.2 = -0.05.
    // Slanting, the segment's middle (0, 1.2, 1.2) is sqrt(0.08) from the edge at (0, 1, 1). Sunk
    // at x = 0.95, the distance counts as -0.05, so the depth is -0.25.
    const Case cases[] = {
        {"standing on the top face", {0.2f, 1.1f, 0.0f}, {0.2f, 2.1f, 0.0f}, 0.1f, 1, {0, 1, 0}, 0.0f},
        {"standing on its other end", {0.2f, 2.1f, 0.0f}, {0.2f, 1.1f, 0.0f}, 0.1f, 1, {0, 1, 0}, 0.0f},
        {"leaning with one end on the top face", {0.0f, 1.15f, 0.0f}, {0.6f, 2.0f, 0.3f}, 0.2f, 1, {0, 1, 0},
         -0.05f},
        {"lying on the top face rests on both ends", {-0.5f, 1.2f, 0.3f}, {0.5f, 1.2f, 0.3f}, 0.25f, 2, {0, 1, 0},
         -0.05f},
        {"slanting over an edge touches it in the middle", {0.0f, 1.8f, 0.6f}, {0.0f, 0.6f, 1.8f}, 0.3f, 1,
         glm::normalize(glm::vec3(0, 1, 1)), std::sqrt(0.08f) - 0.3f},
        {"sunk under a side face goes out through it", {0.95f, -0.5f, 0.0f}, {0.95f, 0.5f, 0.0f}, 0.2f, 2,
         {1, 0, 0}, -0.25f},
        {"far above touches nothing", {0.0f, 3.0f, 0.0f}, {0.0f, 4.0f, 0.0f}, 0.5f, 0, {0, 0, 0}, 0.0f},
        // Ends far off both sides: only the middle can touch, within the contact distance (0.02).
        {"lying across just within the contact distance touches in the middle", {-3.0f, 1.115f, 0.0f},
         {3.0f, 1.115f, 0.0f}, 0.1f, 1, {0, 1, 0}, 0.015f},
        {"lying across just beyond the contact distance touches nothing", {-3.0f, 1.125f, 0.0f}, {3.0f, 1.125f, 0.0f},
         0.1f, 0, {0, 0, 0}, 0.0f},
        {"lying beside a side face beyond the contact distance touches nothing", {1.125f, 0.0f, -3.0f},
         {1.125f, 0.0f, 3.0f}, 0.1f, 0, {0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const rt::CapsuleBoxPoints found = rt::capsuleBoxPoints(c.a, c.b, c.radius, kUnitBox, 0.02f);
        // A wrong count ends the whole test, so later cases do not run.
        ASSERT_EQ(found.count, c.count);
        float deepest = 1e9f;
        for (int i = 0; i < found.count; ++i) {
            const rt::CapsuleBoxPoint& p = found.points[static_cast<size_t>(i)];
            EXPECT_NEAR(glm::distance(p.normal, c.normal), 0.0f, 1e-3f);
            // On the box's surface: one coordinate at a face.
            const glm::vec3 q = glm::abs(p.onBox);
            // A largest coordinate of 1 also keeps the other two within the face.
            EXPECT_NEAR(std::max({q.x, q.y, q.z}), 1.0f, 1e-5f);
            deepest = std::min(deepest, p.depth);
        }
        // Without points, deepest is still 1e9 and there is no depth to compare.
        if (c.count > 0) {
            EXPECT_NEAR(deepest, c.depth, 1e-3f);
        }
    }
}

TEST(CapsuleBoxContact, ABallShapedCapsuleGivesOnePoint) {
    // The ends coincide, so a point for each would be the same contact twice. Depth is 1.4 - 1 -
    // 0.5 = -0.1.
    const rt::CapsuleBoxPoints found = rt::capsuleBoxPoints({0, 1.4f, 0}, {0, 1.4f, 0}, 0.5f, kUnitBox, 0.02f);
    ASSERT_EQ(found.count, 1);
    EXPECT_NEAR(found.points[0].depth, -0.1f, 1e-5f);
}

// --- in the world ---

rt::GameObject& capsuleBody(rt::Runtime& rt, const glm::vec3& position, const glm::quat& rotation) {
    rt::GameObject& o = rt.createObject("capsule");
    o.transform().setPosition(position);
    o.transform().setRotation(rotation);
    o.addComponent<rt::CapsuleCollider>(0.25f, 1.5f);
    o.addComponent<rt::RigidBody>(1.0f);
    return o;
}

TEST(CapsuleBoxContact, ACapsuleComesToRestOnABoxStandingOrLying) {
    struct Case {
        const char* what;
        glm::quat rotation;
        float restHeight;  // of its centre: half its height standing, its radius lying
    };
    const Case cases[] = {
        {"standing", glm::quat(1, 0, 0, 0), 0.75f},
        {"lying", glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)), 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::Runtime rt(1);
        floorBox(rt);
        // Starting 0.3 above the rest height makes the contact stop a real fall.
        rt::GameObject& capsule = capsuleBody(rt, {0.0f, c.restHeight + 0.3f, 0.0f}, c.rotation);
        run(rt, 150);
        EXPECT_NEAR(capsule.transform().position().y, c.restHeight, 0.03f);
        // Still as it was put: neither toppled nor rolled off its line.
        EXPECT_GT(std::abs(glm::dot(capsule.transform().up(), c.rotation * glm::vec3(0, 1, 0))), 0.99f);
        EXPECT_LT(glm::length(bodyOf(capsule).velocity()), 0.05f);
    }
}

}  // namespace
