/*
 * Moves bodies through trigger volumes and checks that each collider's entry is reported once to
 * both sides. Recorders write down what each object hears while the scene is stepped, and the logs
 * or counts are compared at the end. Passing through a trigger must bring neither stays nor exits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/physics/BoxCollider.hpp"
#include "runtime/physics/SphereCollider.hpp"
#include "ContactRecorder.hpp"
#include "PhysicsScene.hpp"

using physics_test::ContactRecorder;
using physics_test::run;

namespace {
// Works on a copy, so the recorder's log keeps its order. The zone needs this because which
// collider reaches it first depends on sizes and positions.
std::vector<std::string> sorted(std::vector<std::string> log) {
    std::sort(log.begin(), log.end());
    return log;
}
}  // namespace

TEST(PhysicsTrigger, EnterOnceForEachColliderThatFallsThrough) {
    rt::Runtime rt(1);
    // Fills heights -2.5 to -1.5 and has no body of its own, so the falling objects bring the
    // bodies.
    rt::GameObject& zone = physics_test::staticBox(rt, "zone", {0, -2, 0}, {10, 1, 10});
    zone.tag = "Ground";
    zone.getComponent<rt::Collider>()->setTrigger(true);
    auto& zoneRecorder = zone.addComponent<ContactRecorder>();

    rt::GameObject& ball = physics_test::ball(rt, "ball", {-2, 0, 0});
    auto& ballRecorder = ball.addComponent<ContactRecorder>();
    // A body with two colliders: its own and one on a child object without a body.
    rt::GameObject& body = physics_test::ball(rt, "body", {2, 0, 0}, 0.3f);
    auto& bodyRecorder = body.addComponent<ContactRecorder>();
    rt::GameObject& hand = rt.createObject("hand", &body);
    // The hand reaches from x = 2.4 to 2.8 and the body's own sphere ends at 2.3, so they are two
    // separate shapes on one body.
    hand.transform().setLocalPosition({0.6f, 0, 0});
    hand.addComponent<rt::SphereCollider>(0.2f);
    auto& handRecorder = hand.addComponent<ContactRecorder>();

    run(rt, 75);  // 1.5 s: all three have fallen through the zone
    // Well below the zone's underside at -2.5, so no entry can still be pending when the logs are
    // read.
    ASSERT_LT(ball.transform().position().y, -4.0f);
    ASSERT_LT(body.transform().position().y, -4.0f);
    EXPECT_EQ(sorted(zoneRecorder.log), (std::vector<std::string>{"enter:ball", "enter:body", "enter:hand"}));
    EXPECT_EQ(ballRecorder.log, (std::vector<std::string>{"enter:zone"}));
    // The body's object hears of its own collider and of the hand's, hence two entries for the
    // same zone; the hand hears only its own.
    EXPECT_EQ(bodyRecorder.log, (std::vector<std::string>{"enter:zone", "enter:zone"}));
    EXPECT_EQ(handRecorder.log, (std::vector<std::string>{"enter:zone"}));
}

TEST(PhysicsTrigger, EachEntryIsReportedOnce) {
    struct Case {
        std::string name;
        bool moverIsTrigger;  // otherwise the static box is the trigger
        bool triggerEnabled;
        // Two for a trip across and back, since leaving and returning counts as a new entry.
        int expectedEnters;
    };
    const Case cases[] = {
        {"kinematic body through a static trigger", false, true, 2},
        {"trigger on a kinematic body through a static box", true, true, 2},
        {"disabled trigger", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Runtime rt(1);
        rt::GameObject& box = physics_test::staticBox(rt, "box", {0, 0, 0}, {1, 1, 1});
        auto& boxRecorder = box.addComponent<ContactRecorder>();
        rt::GameObject& mover = physics_test::ball(rt, "mover", {-3, 0, 0}, 0.25f);
        // Kinematic, so gravity leaves it alone and only the positions set below move it.
        physics_test::bodyOf(mover).setKinematic(true);
        auto& moverRecorder = mover.addComponent<ContactRecorder>();
        rt::Collider& trigger = c.moverIsTrigger ? *mover.getComponent<rt::Collider>() : *box.getComponent<rt::Collider>();
        trigger.setTrigger(true);
        trigger.setEnabled(c.triggerEnabled);

        // Across the box and back, as the game would move it.
        for (int frame = 0; frame <= 120; ++frame) {
            // Goes from -3 at frame 0 to 3 at frame 60 and back to -3 at frame 120. The shapes
            // overlap while x is within 0.5 + 0.25 = 0.75 of zero, about 15 frames each way, yet
            // each crossing may count only once.
            const float x = frame <= 60 ? -3.0f + 0.1f * static_cast<float>(frame) : 3.0f - 0.1f * static_cast<float>(frame - 60);
            mover.transform().setPosition({x, 0, 0});
            rt.step(physics_test::kStep);
        }
        EXPECT_EQ(boxRecorder.enters, c.expectedEnters);
        EXPECT_EQ(moverRecorder.enters, c.expectedEnters);
        // Counts cannot be negative, so a sum of zero means that each of them is zero.
        EXPECT_EQ(boxRecorder.stays + boxRecorder.exits + moverRecorder.stays + moverRecorder.exits, 0);
    }
}
