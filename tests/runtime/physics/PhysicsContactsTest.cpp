/*
 * Steps small scenes and checks the collision messages that touching objects receive, together
 * with where bodies come to rest. Each scene gets a fresh runtime, and listeners are attached
 * before the frames they are meant to count. A lasting contact gives one stay per step to each
 * listening side, and its end gives an exit to the side that stayed in the world. Tests therefore
 * save a count, act on the scene, step again and compare the difference. Table-driven tests build
 * a new runtime for each row, so no contact carries over from one row to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "runtime/physics/BoxCollider.hpp"
#include "runtime/physics/CapsuleCollider.hpp"
#include "runtime/physics/ConvexHullCollider.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/physics/SphereCollider.hpp"
#include "ContactRecorder.hpp"
#include "PhysicsScene.hpp"

using physics_test::ContactRecorder;
using physics_test::run;

TEST(PhysicsContacts, FallingBallRestsOnStaticBoxWithStayEveryStepUntilLifted) {
    rt::Runtime rt(1);
    auto& floorRecorder = physics_test::floorBox(rt).addComponent<ContactRecorder>();
    rt::GameObject& ball = physics_test::ball(rt, "ball", {0, 3, 0});
    auto& ballRecorder = ball.addComponent<ContactRecorder>();

    // Stays at -1 until the first touch, so the per-step check starts on the very frame that
    // brings the first stay: the count goes from 0 to 1 there, which already satisfies before + 1.
    int firstContactFrame = -1;
    for (int frame = 0; frame < 200; ++frame) {  // 4 s: long enough for the ball to fall asleep
        // Taken before the step so that exactly one stay per step is demanded. The loop runs on
        // after the ball falls asleep, so a sleeping body has to keep reporting its contact too.
        const int before = ballRecorder.stays;
        rt.step(physics_test::kStep);
        if (firstContactFrame < 0 && ballRecorder.stays > 0) firstContactFrame = frame;
        if (firstContactFrame >= 0) {
            ASSERT_EQ(ballRecorder.stays, before + 1) << "frame " << frame;
        }
    }
    // Without any contact the check inside the loop would never have run, and the test would prove
    // nothing.
    ASSERT_GE(firstContactFrame, 0);
    // The floor's top is at height 0 and the ball's radius is 0.5, so its centre rests at 0.5.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(physics_test::bodyOf(ball).velocity()), 0.05f);
    EXPECT_TRUE(physics_test::bodyOf(ball).sleeping());
    EXPECT_EQ(floorRecorder.stays, ballRecorder.stays);
    EXPECT_EQ(ballRecorder.exits, 0);

    // Seen from the ball, the other side is the floor. It has no body, so rigidbody is null, while
    // thisCollider is the listener's own collider.
    const rt::Collision& seen = ballRecorder.lastStay;
    EXPECT_EQ(seen.gameObject->name, "floor");
    EXPECT_EQ(seen.rigidbody, nullptr);
    EXPECT_EQ(seen.thisCollider, ball.getComponent<rt::Collider>());
    ASSERT_FALSE(seen.contacts.empty());
    EXPECT_NEAR(seen.contacts[0].point.y, 0.0f, 0.02f);
    EXPECT_NEAR(seen.contacts[0].normal.y, 1.0f, 1e-3f);  // from the floor toward the ball
    ASSERT_FALSE(floorRecorder.lastStay.contacts.empty());
    // Each side gets the normal pointing toward itself, so the floor reads the same contact with
    // the opposite sign.
    EXPECT_NEAR(floorRecorder.lastStay.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(floorRecorder.lastStay.rigidbody, &physics_test::bodyOf(ball));

    // Lifted away by the game: one exit on each side, then silence.
    ball.transform().setPosition({0, 5, 0});
    // The lift must not produce another stay in the steps that follow, so the count is held
    // against its value at the moment of the move.
    const int staysBefore = ballRecorder.stays;
    run(rt, 3);
    EXPECT_EQ(ballRecorder.exits, 1);
    EXPECT_EQ(floorRecorder.exits, 1);
    EXPECT_EQ(ballRecorder.stays, staysBefore);
    EXPECT_EQ(ballRecorder.lastExit.gameObject->name, "floor");
    // An exit still names the other object but carries no contact points.
    EXPECT_TRUE(ballRecorder.lastExit.contacts.empty());
    EXPECT_LT(ball.transform().position().y, 5.0f);  // woken by the move, it falls again
}

// The root has a body but no collider, and the foot has a collider but no body, so every contact
// of the body arrives through the child.
TEST(PhysicsContacts, CollidersOnChildrenOfABodyReportToTheBodysObjectToo) {
    rt::Runtime rt(1);
    auto& floorRecorder = physics_test::floorBox(rt).addComponent<ContactRecorder>();
    rt::GameObject& root = rt.createObject("root");
    root.transform().setPosition({0, 2, 0});
    auto& body = root.addComponent<rt::RigidBody>(2.0f);
    auto& rootRecorder = root.addComponent<ContactRecorder>();
    rt::GameObject& foot = rt.createObject("foot", &root);
    // Puts the foot's centre at height 1 and its lowest point at 0.75, a short fall that leaves
    // most of the 100 frames for settling.
    foot.transform().setLocalPosition({0, -1, 0});
    auto& footCollider = foot.addComponent<rt::SphereCollider>(0.25f);
    auto& footRecorder = foot.addComponent<ContactRecorder>();

    run(rt, 100);
    EXPECT_GT(rootRecorder.stays, 0);
    // The same contact is told to the collider's object and to the body's object, so the counts
    // match, and the root is handed the foot's collider as thisCollider.
    EXPECT_EQ(rootRecorder.stays, footRecorder.stays);
    EXPECT_EQ(rootRecorder.lastStay.thisCollider, &footCollider);
    // To the floor, rigidbody is the body on the root, but gameObject is the object that holds the
    // collider, not the one that holds the body.
    EXPECT_EQ(floorRecorder.lastStay.rigidbody, &body);
    EXPECT_EQ(floorRecorder.lastStay.gameObject, &foot);
    EXPECT_EQ(footCollider.attachedRigidBody(), &body);
    // The body's centre of mass is its only collider's centre: it rests on the foot.
    EXPECT_NEAR(root.transform().position().y, 1.25f, 0.02f);
}

// Pairs different grounds with different bodies. Expected heights are those of the object's
// origin: 0.5 for a ball, whose origin is its centre, and 0 for the character, whose origin is at
// its feet.
TEST(PhysicsContacts, BodiesRestOnTheSurfacesTheirShapesDescribe) {
    struct Case {
        std::string name;
        std::function<void(rt::Runtime&)> ground;  // top face at height 0
        std::function<rt::GameObject&(rt::Runtime&)> body;
        float restingHeight;  // of the body's object
    };
    // Builds a six-sided prism from 12 corners on a circle of radius 1, at 30°, 90° and so on. The
    // corners reach 0.25 above and below the origin, so placing the tile at -0.25 brings its top
    // face to height 0.
    auto hexagonalTile = [](rt::Runtime& rt) {
        std::vector<glm::vec3> corners;
        for (int i = 0; i < 6; ++i) {
            const float a = glm::radians(60.0f * static_cast<float>(i) + 30.0f);
            corners.push_back({std::cos(a), -0.25f, std::sin(a)});
            corners.push_back({std::cos(a), 0.25f, std::sin(a)});
        }
        rt::GameObject& tile = rt.createObject("tile");
        tile.transform().setPosition({0, -0.25f, 0});
        tile.addComponent<rt::ConvexHullCollider>(corners);
        // Kinematic, so the tile keeps its place under whatever lands on it.
        tile.addComponent<rt::RigidBody>(1.0f, true);
    };
    auto uprightCharacter = [](rt::Runtime& rt) -> rt::GameObject& {
        rt::GameObject& o = rt.createObject("character");  // its origin at the feet
        o.transform().setPosition({0, 0.5f, 0});
        // The height of 1.6 includes the round caps. With the centre at 0.8, the lowest point is
        // 0.8 - 0.8 = 0, exactly at the object's origin.
        o.addComponent<rt::CapsuleCollider>(0.3f, 1.6f, glm::vec3(0, 0.8f, 0));
        // Locks turning about X and Z so that the capsule cannot tip over; turning about Y stays
        // free.
        o.addComponent<rt::RigidBody>(60.0f).setFreezeRotation(true, false, true);
        return o;
    };
    const Case cases[] = {
        {"ball on a hexagonal tile", hexagonalTile,
         [](rt::Runtime& rt) -> rt::GameObject& { return physics_test::ball(rt, "ball", {0.2f, 1, 0.1f}); }, 0.5f},
        {"upright capsule on a box", [](rt::Runtime& rt) { physics_test::floorBox(rt); }, uprightCharacter, 0.0f},
        {"upright capsule on a hexagonal tile", hexagonalTile, uprightCharacter, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Runtime rt(1);
        c.ground(rt);
        rt::GameObject& body = c.body(rt);
        run(rt, 100);
        EXPECT_NEAR(body.transform().position().y, c.restingHeight, 0.01f);
        // A dot product within 1e-4 of 1 allows a tilt of about 0.8°. For the ball, dropped off
        // the tile's centre, this also shows that it has not rolled.
        EXPECT_NEAR(glm::dot(body.transform().up(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
    }
}

TEST(PhysicsContacts, PairsThatNeverTouch) {
    struct Case {
        std::string name;
        bool secondHasBody;
        bool disableBoth;
    };
    const Case cases[] = {
        {"two overlapping static colliders", false, false},
        {"a disabled ball in a disabled box", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Runtime rt(1);
        // The box reaches 1 unit from the origin on each axis, so the ball of radius 0.5 begins
        // wholly inside it and the pair overlaps from the first step.
        rt::GameObject& box = physics_test::staticBox(rt, "box", {0, 0, 0}, {2, 2, 2});
        auto& boxRecorder = box.addComponent<ContactRecorder>();
        rt::GameObject& other = rt.createObject("other");
        auto& otherCollider = other.addComponent<rt::SphereCollider>(0.5f);
        if (c.secondHasBody) other.addComponent<rt::RigidBody>();
        // Both colliders are switched off before the first step, so there is no earlier contact
        // whose exit could reach the logs.
        if (c.disableBoth) {
            box.getComponent<rt::Collider>()->setEnabled(false);
            otherCollider.setEnabled(false);
        }
        auto& otherRecorder = other.addComponent<ContactRecorder>();
        run(rt, 20);
        EXPECT_TRUE(boxRecorder.log.empty());
        EXPECT_TRUE(otherRecorder.log.empty());
        if (c.secondHasBody) {
            EXPECT_LT(other.transform().position().y, -0.5f);  // fell through
        }
    }
}

// The side that leaves hears nothing more, while the side that stays hears one exit naming the
// leaver. Making the ball's body kinematic is the exception, since its collider remains in the
// world.
TEST(PhysicsContacts, ContactEndsWhenOneSideLeavesTheWorld) {
    struct Case {
        std::string name;
        bool actOnBall;  // otherwise on the floor
        std::function<void(rt::Runtime&, rt::GameObject&)> act;
    };
    const Case cases[] = {
        {"ball collider disabled", true, [](rt::Runtime&, rt::GameObject& o) { o.getComponent<rt::Collider>()->setEnabled(false); }},
        {"ball deactivated", true, [](rt::Runtime&, rt::GameObject& o) { o.setActive(false); }},
        {"ball destroyed", true, [](rt::Runtime& rt, rt::GameObject& o) { rt.destroy(o); }},
        {"ball made a trigger", true, [](rt::Runtime&, rt::GameObject& o) { o.getComponent<rt::Collider>()->setTrigger(true); }},
        {"ball body made kinematic", true, [](rt::Runtime&, rt::GameObject& o) { o.getComponent<rt::RigidBody>()->setKinematic(true); }},
        {"floor collider disabled", false, [](rt::Runtime&, rt::GameObject& o) { o.getComponent<rt::Collider>()->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Runtime rt(1);
        rt::GameObject& floor = physics_test::floorBox(rt);
        auto& floorRecorder = floor.addComponent<ContactRecorder>();
        // Starts exactly at its resting height, so ten frames are enough to establish contact.
        rt::GameObject& ball = physics_test::ball(rt, "ball", {0, 0.5f, 0});
        auto& ballRecorder = ball.addComponent<ContactRecorder>();
        run(rt, 10);
        ASSERT_GT(ballRecorder.stays, 0);

        c.act(rt, c.actOnBall ? ball : floor);
        // The rows that need special treatment are recognised by their names, so renaming them in
        // the table means changing these comparisons as well.
        const bool ballKeepsBody = c.name == "ball body made kinematic";
        // Read after the action but before the next step, so any later increase comes from a step
        // that ran after the change.
        const int floorStays = floorRecorder.stays;
        const int ballStays = ballRecorder.stays;
        const bool destroyed = c.name == "ball destroyed";
        // One step is enough to deliver an exit. The disabled floor needs more frames so that the
        // ball visibly sinks, and the kinematic ball needs them to show its stays going on.
        if (!c.actOnBall || ballKeepsBody)
            run(rt, 10);
        else
            rt.step(physics_test::kStep);  // a destroyed ball is gone at the end of this frame
        if (ballKeepsBody) {
            // A kinematic body still touches static colliders: the contact goes on.
            EXPECT_EQ(floorRecorder.exits, 0);
            EXPECT_GT(floorRecorder.stays, floorStays);
            continue;
        }
        // The survivor is the recorder on the object that was not acted on.
        ContactRecorder& survivor = c.actOnBall ? floorRecorder : ballRecorder;
        EXPECT_EQ(survivor.exits, 1);
        if (destroyed) continue;  // the ball and its recorder are gone; until then it still touched
        EXPECT_EQ(survivor.lastExit.gameObject, c.actOnBall ? &ball : &floor);
        ContactRecorder& leaver = c.actOnBall ? ballRecorder : floorRecorder;
        EXPECT_EQ(leaver.exits, 0);
        EXPECT_EQ(floorRecorder.stays, floorStays);
        EXPECT_EQ(ballRecorder.stays, ballStays);
        if (!c.actOnBall) {
            EXPECT_LT(ball.transform().position().y, 0.4f);  // nothing holds the ball now
        }
    }
}

namespace {
// Switches off the collider it touches from inside the contact callback, as a ragdoll switch does.
struct DisableOtherOnTouch : rt::Component {
    int exits = 0;
    // Changes the world while the messages of the current step are still being handed out.
    void onCollisionStay(const rt::Collision& collision) override { collision.collider->setEnabled(false); }
    void onCollisionExit(const rt::Collision&) override { ++exits; }
};
}  // namespace

TEST(PhysicsContacts, ACallbackMayRemoveTheColliderItTouches) {
    rt::Runtime rt(1);
    auto& floorRecorder = physics_test::floorBox(rt).addComponent<ContactRecorder>();
    // Only 0.1 above its resting height, so the first touch comes well within the 30 frames.
    rt::GameObject& ball = physics_test::ball(rt, "ball", {0, 0.6f, 0});
    auto& ballListener = ball.addComponent<DisableOtherOnTouch>();
    run(rt, 30);
    EXPECT_EQ(ballListener.exits, 1);  // heard from within its own stay
    EXPECT_LE(floorRecorder.stays, 1);  // the floor heard the first stay before the ball did
    // The floor's own collider was the one switched off, and the leaving side hears no exit.
    EXPECT_EQ(floorRecorder.exits, 0);
    EXPECT_LT(ball.transform().position().y, 0.0f);
}

namespace {
// Hears stays through a protected override, as the game's characters do.
class ProtectedListener : public rt::Component {
public:
    int stays = 0;

protected:
    void onCollisionStay(const rt::Collision&) override { ++stays; }
};
// Overrides only the frame update, which makes it the counterexample: a component that does not
// count as a contact listener.
struct FrameOnly : rt::Component {
    void update() override {}
};
}  // namespace

// Contacts are worked out only for objects with a component whose type overrides a callback, of
// whatever access; the others (a bare floor) hear nothing and cost nothing.
TEST(PhysicsContacts, ComponentsThatOverrideACallbackHearContacts) {
    // The answer depends on the component's type alone, so no object is needed to ask it.
    EXPECT_FALSE(rt::kHearsContacts<rt::BoxCollider>);
    EXPECT_FALSE(rt::kHearsContacts<rt::RigidBody>);
    EXPECT_FALSE(rt::kHearsContacts<FrameOnly>);
    EXPECT_TRUE(rt::kHearsContacts<ContactRecorder>);
    EXPECT_TRUE(rt::kHearsContacts<ProtectedListener>);
    EXPECT_TRUE(rt::kHearsContacts<DisableOtherOnTouch>);

    rt::Runtime rt(1);
    physics_test::floorBox(rt).addComponent<FrameOnly>();
    rt::GameObject& ball = physics_test::ball(rt, "ball", {0, 0.6f, 0});
    auto& listener = ball.addComponent<ProtectedListener>();
    // The component without callbacks sits on the floor, not on the ball, so the stays below reach
    // the listener although the other side hears nothing.
    EXPECT_FALSE(ball.getComponent<FrameOnly>());
    run(rt, 30);
    // The ball falls only 0.1 before touching, so few of the 30 frames pass without a stay.
    EXPECT_GT(listener.stays, 20);
}

TEST(PhysicsContacts, KinematicBodyMovedByTheGameCarriesWhatRestsOnIt) {
    rt::Runtime rt(1);
    rt::GameObject& tile = physics_test::staticBox(rt, "tile", {0, -0.5f, 0}, {4, 1, 4});
    tile.addComponent<rt::RigidBody>(1.0f, true);
    auto& tileRecorder = tile.addComponent<ContactRecorder>();
    // The crate's underside is at 0.5 - 0.5 = 0, level with the tile's top, so it starts at rest.
    rt::GameObject& crate = physics_test::staticBox(rt, "crate", {0, 0.5f, 0}, {1, 1, 1});
    crate.addComponent<rt::RigidBody>();
    run(rt, 20);
    const int staysAtRest = tileRecorder.stays;
    EXPECT_GT(staysAtRest, 0);
    // Rise 1 unit in 2 s with an eased tween's motion, then stop.
    for (int frame = 1; frame <= 100; ++frame) {
        // The curve t²(3 - 2t) has zero slope at both ends, so the tile neither jolts the crate at
        // the start nor throws it off at the end. Halfway, t = 0.5 gives 0.5 and the tile's centre
        // is at height 0; at t = 1 it is at 0.5.
        const float t = static_cast<float>(frame) / 100.0f;
        tile.transform().setPosition({0, -0.5f + t * t * (3.0f - 2.0f * t), 0});
        rt.step(physics_test::kStep);
    }
    run(rt, 30);
    EXPECT_NEAR(tile.transform().position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.05f);
    // The 100 frames of rising and the 30 after them each add one stay, so the contact never
    // breaks on the way.
    EXPECT_EQ(tileRecorder.stays, staysAtRest + 130);
    EXPECT_EQ(tileRecorder.exits, 0);
}
