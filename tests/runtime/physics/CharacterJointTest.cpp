/*
 * Checks that a character joint holds a rod at a pivot, keeps it within twist and swing limits,
 * and lets go when disabled. Most tests build the scene with hang, step the world, push the rod
 * and then measure its angle or how far its joint point has drifted from kPivot. That point is the
 * rod's local (0, 0.6, 0), which starts exactly on the pivot, so any distance between the two is
 * joint error. The last test does without the anchor body.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "runtime/physics/BoxCollider.hpp"
#include "runtime/physics/CharacterJoint.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "PhysicsScene.hpp"

using physics_test::bodyOf;
using physics_test::run;

namespace {

const glm::vec3 kPivot(0, 5, 0);

// A kinematic anchor at the pivot and a 1-unit rod hanging from it as a child, joined at its top.
struct Pendulum {
    rt::GameObject* anchor;
    rt::GameObject* rod;
    rt::CharacterJoint* joint;
};

// Builds the scene without stepping it, so callers can still change axes, gravity or kinematic
// state first. The rod's centre is 0.6 below the pivot and its half length is 0.5, so the joint
// point lies 0.1 above its top end. No connected body is set: the joint finds the anchor through
// the parent link. Without a joint the returned pointer is null.
Pendulum hang(rt::Runtime& rt, bool withJoint, const rt::CharacterJoint::Limits& limits) {
    rt::GameObject& anchor = rt.createObject("anchor");
    anchor.transform().setPosition(kPivot);
    anchor.addComponent<rt::BoxCollider>(glm::vec3(0.2f));
    anchor.addComponent<rt::RigidBody>(1.0f, true);
    rt::GameObject& rod = rt.createObject("rod", &anchor);
    rod.transform().setPosition(kPivot - glm::vec3(0, 0.6f, 0));
    rod.addComponent<rt::BoxCollider>(glm::vec3(0.2f, 1.0f, 0.2f));
    rod.addComponent<rt::RigidBody>(1.0f);
    rt::CharacterJoint* joint = nullptr;
    if (withJoint) {
        joint = &rod.addComponent<rt::CharacterJoint>();
        joint->setAnchor({0, 0.6f, 0});
        joint->setAxes({0, 1, 0}, {1, 0, 0});
        joint->setLimits(limits);
    }
    return {&anchor, &rod, joint};
}

float tiltDegrees(const rt::GameObject& o) {
    // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp. The
    // angle has no sign: leaning either way counts the same.
    return glm::degrees(std::acos(std::clamp(glm::dot(o.transform().up(), glm::vec3(0, 1, 0)), -1.0f, 1.0f)));
}

}  // namespace

TEST(PhysicsCharacterJoint, KeepsTheBodiesTogetherWithinItsLimits) {
    struct Case {
        std::string name;
        bool withJoint;
        rt::CharacterJoint::Limits limits;
        float minTilt;  // largest tilt seen during the swing, in degrees
        float maxTilt;
    };
    // Both bounds matter: at least 15 shows the 20° limit is not too tight, at most 21 that it
    // stops the rod, which the same shove takes past 30 in the free case.
    const Case cases[] = {
        {"no joint: the rod falls away", false, {}, 0, 180},
        {"free swing", true, {-10, 10, 80, 80}, 30, 80.5f},
        {"locked", true, {0, 0, 0, 0}, 0, 2},
        {"swing limited to 20°", true, {0, 0, 20, 20}, 15, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Runtime rt(1);
        Pendulum p = hang(rt, c.withJoint, c.limits);
        rt.step(physics_test::kStep);
        bodyOf(*p.rod).addImpulse({2, 0, 0});  // a shove at the rod's centre
        float largestTilt = 0.0f;
        float largestGap = 0.0f;
        for (int frame = 0; frame < 100; ++frame) {
            rt.step(physics_test::kStep);
            largestTilt = std::max(largestTilt, tiltDegrees(*p.rod));
            const glm::vec3 rodTop = p.rod->transform().transformPoint({0, 0.6f, 0});
            largestGap = std::max(largestGap, glm::length(rodTop - kPivot));
        }
        // This case is the control: being a child of the anchor must not hold the rod up by
        // itself, so only the gap is checked.
        if (!c.withJoint) {
            EXPECT_GT(largestGap, 5.0f);
            continue;
        }
        EXPECT_LT(largestGap, 0.05f);
        EXPECT_GE(largestTilt, c.minTilt);
        EXPECT_LE(largestTilt, c.maxTilt);
        EXPECT_EQ(p.anchor->transform().position(), kPivot);  // the kinematic anchor is not pulled
    }
}

TEST(PhysicsCharacterJoint, TwistLimitsTurnByTheRightHandRuleAboutTheAxis) {
    struct Case {
        float push;       // along z at the rod's centre, below the pivot
        float minTurn;    // the rod's turn about +x relative to the anchor, in degrees
        float maxTurn;
    };
    // Pushing the hanging rod toward -z turns it positively about +x; the joint allows 0..80.
    const Case cases[] = {{-3, 30, 80.5f}, {3, -2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.push);
        rt::Runtime rt(1);
        Pendulum p = hang(rt, true, {0, 80, 0, 0});
        // Replaces the axes set by hang: twist is now about x, across the rod, so its swing in the
        // y-z plane is measured against the twist limits.
        p.joint->setAxes({1, 0, 0}, {0, 1, 0});
        // With gravity off, nothing but the push and the joint turns the rod.
        bodyOf(*p.rod).setUseGravity(false);
        rt.step(physics_test::kStep);
        bodyOf(*p.rod).addImpulse({0, 0, c.push});
        run(rt, 15);
        float turn = p.rod->transform().localEulerAngles().x;
        // Brings the angle into -180..180, so a slight turn the wrong way, read as 359, compares
        // as -1.
        if (turn > 180.0f) turn -= 360.0f;
        EXPECT_GE(turn, c.minTurn);
        EXPECT_LE(turn, c.maxTurn);
    }
}

TEST(PhysicsCharacterJoint, LeavesWithItsComponentAndIsHarmlessBetweenKinematicBodies) {
    rt::Runtime rt(1);
    Pendulum p = hang(rt, true, {});
    bodyOf(*p.rod).setKinematic(true);
    const glm::vec3 rodAt = p.rod->transform().position();
    run(rt, 20);
    EXPECT_EQ(p.rod->transform().position(), rodAt);

    bodyOf(*p.rod).setKinematic(false);
    run(rt, 20);
    EXPECT_LT(glm::length(p.rod->transform().transformPoint({0, 0.6f, 0}) - kPivot), 0.05f);

    p.joint->setEnabled(false);
    run(rt, 30);
    // The rod hung at y = 4.4, so passing below 3.5 takes a drop of at least 0.9.
    EXPECT_LT(p.rod->transform().position().y, kPivot.y - 1.5f);  // dropped
}

TEST(PhysicsCharacterJoint, WithoutABodyAboveItHoldsToItsPlaceInTheWorld) {
    rt::Runtime rt(1);
    rt::GameObject& rod = rt.createObject("rod");
    rod.transform().setPosition(kPivot - glm::vec3(0, 0.6f, 0));
    rod.addComponent<rt::BoxCollider>(glm::vec3(0.2f, 1.0f, 0.2f));
    rod.addComponent<rt::RigidBody>();
    auto& joint = rod.addComponent<rt::CharacterJoint>();
    // The joint point starts at 4.4 + 0.6 = 5, which is kPivot, so that is the world point it must
    // keep.
    joint.setAnchor({0, 0.6f, 0});
    run(rt, 50);
    EXPECT_LT(glm::length(rod.transform().transformPoint({0, 0.6f, 0}) - kPivot), 0.05f);
}
