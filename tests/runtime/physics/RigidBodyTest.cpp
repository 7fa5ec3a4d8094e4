/*
 * Checks rigid bodies by what can be read back from them: switching between kinematic and dynamic,
 * explosions, the kill height, poses under a parent, frozen rotation, changing scale,
 * repeatability and sleep. Each test builds its own Runtime, so no world is shared between them. A
 * test changes a transform or body, advances frames with run or rt.step, then reads transforms and
 * velocities, so it matters whether a step lies between the change and the reading. Exact
 * comparisons mark values that must not drift at all, while tolerances cover motion that was
 * integrated or solved.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "runtime/physics/BoxCollider.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/physics/SphereCollider.hpp"
#include "ContactRecorder.hpp"
#include "PhysicsScene.hpp"

using physics_test::bodyOf;
using physics_test::run;

namespace {
// The fall speed check relies on this matching the world's gravity: 25 steps are taken as half a
// second, so a step lasts 0.02 s.
constexpr float kGravity = 9.81f;
}

// The velocity and impulse given while kinematic must be dropped, not stored for later. The check
// after the switch proves it for the impulse: a saved upward 10 would show up in the vertical
// speed, which has to be that of a plain fall from rest.
TEST(PhysicsRigidBody, KinematicHoldsItsPoseAndFallsOnceMadeDynamic) {
    rt::Runtime rt(1);
    rt::GameObject& ball = physics_test::ball(rt, "ball", {0, 5, 0});
    rt::RigidBody& body = bodyOf(ball);
    body.setKinematic(true);
    body.setVelocity({3, 0, 0});  // ignored: a kinematic body moves with its transform
    body.addImpulse({0, 10, 0});
    run(rt, 50);
    EXPECT_EQ(ball.transform().position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));

    body.setKinematic(false);
    run(rt, 25);
    // Half a second of gravity from rest gives -9.81 × 0.5 = -4.905. The fall covers a little over
    // 1.2 units in that time, so the ball is below 4 when it started at 5.
    EXPECT_NEAR(body.velocity().y, -kGravity * 0.5f, 1e-3f);
    EXPECT_LT(ball.transform().position().y, 4.0f);

    body.setKinematic(true);  // stops at once
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
    const glm::vec3 held = ball.transform().position();
    run(rt, 10);
    // Compared exactly, because gravity must not add even one step's motion after the body was
    // stopped.
    EXPECT_EQ(ball.transform().position(), held);
}

// Runs 4 frame rates × held or idle × carried or not × 6 switch frames, 96 worlds in all. The
// velocity has to be derived from the poses that frame code wrote, since nothing ever sets it on
// the bone itself.
TEST(PhysicsRigidBody, MadeDynamicItKeepsTheVelocityOfItsMotionAtAnyFrameRate) {
    // Frame code moves a kinematic body steadily (as an animation or a tween moves a bone), maybe
    // under a dynamic body that carries it along (a running character's root), then makes it
    // dynamic: it leaves with the velocity of that motion, whether one physics step saw one frame's
    // motion, two or three, and whether the library held the body (a collider on) or not.
    const glm::vec3 velocity(3.0f, 2.0f, -1.0f);
    const glm::vec3 carrierVelocity(0.0f, 0.0f, 4.0f);
    const float spin = glm::radians(90.0f);  // about y, per second
    struct Case {
        const char* name;
        float frame;
    };
    const Case cases[] = {{"30 fps", 1.0f / 30.0f}, {"60 fps", 1.0f / 60.0f}, {"144 fps", 1.0f / 144.0f},
                          {"one frame per step", physics_test::kStep}};
    // Six successive switch frames shift the moment of the switch against the physics steps. At
    // 144 fps a 0.02 s step spans 2.88 frames, so some steps see two frames of motion and others
    // three; at 30 fps a step is shorter than a frame and some frames hold two steps.
    for (const Case& c : cases)
        for (const bool held : {true, false})
            for (const bool carried : {false, true})
                for (int switchAfter = 60; switchAfter < 66; ++switchAfter) {
                    SCOPED_TRACE(testing::Message() << c.name << (held ? ", held" : ", idle")
                                                    << (carried ? ", carried" : "") << ", made dynamic after frame "
                                                    << switchAfter);
                    rt::Runtime rt(1);
                    rt::GameObject* parent = nullptr;
                    if (carried) {
                        parent = &rt.createObject("carrier");
                        rt::RigidBody& carrier = parent->addComponent<rt::RigidBody>(60.0f);
                        carrier.setUseGravity(false);
                        carrier.setVelocity(carrierVelocity);
                    }
                    rt::GameObject& o = rt.createObject("bone", parent);
                    // The collider's state decides whether the library holds the kinematic body,
                    // so it is set before the body is added.
                    o.addComponent<rt::SphereCollider>(0.1f).setEnabled(held);
                    rt::RigidBody& body = o.addComponent<rt::RigidBody>(1.0f, true);
                    body.setUseGravity(false);
                    body.setAngularDamping(0.0f);
                    for (int frame = 0; frame < switchAfter; ++frame) {
                        // The pose is a function of the clock rather than a sum of increments, so
                        // rounding does not build up and the motion has one exact velocity to
                        // compare with.
                        const float t = static_cast<float>(rt.time().time);
                        // Written in local space, so under a carrier the world motion is this plus
                        // the carrier's own.
                        o.transform().setLocalPosition(velocity * t);
                        o.transform().setLocalRotation(glm::angleAxis(spin * t, glm::vec3(0.0f, 1.0f, 0.0f)));
                        // Set again each frame, as game code steers a running character's root.
                        if (parent) parent->getComponent<rt::RigidBody>()->setVelocity(carrierVelocity);
                        rt.step(c.frame);
                    }
                    // For the carried case this is (3, 2, -1) + (0, 0, 4) = (3, 2, 3).
                    const glm::vec3 expected = velocity + (carried ? carrierVelocity : glm::vec3(0.0f));
                    body.setKinematic(false);
                    // Read straight after the switch with no step between, so setKinematic itself
                    // must leave the velocities ready.
                    EXPECT_LT(glm::length(body.velocity() - expected), 1e-3f);
                    EXPECT_LT(glm::length(body.angularVelocity() - glm::vec3(0.0f, spin, 0.0f)), 1e-3f);

                    // Dynamic from here on, it goes on at that speed (its pose is written at steps,
                    // so it lags the frame clock by up to a step).
                    const glm::vec3 from = o.transform().position();
                    const int frames = 30;
                    for (int frame = 0; frame < frames; ++frame) rt.step(c.frame);
                    // The allowed error is the distance covered in one step: uncarried, the speed
                    // is about 3.74, so 3.74 × 0.02 gives roughly 0.075 units. At 60 fps the 30
                    // frames cover about 1.87 units, so a body that stopped or lost its speed
                    // would still fail.
                    EXPECT_LT(glm::length(o.transform().position() - from - expected * (c.frame * static_cast<float>(frames))),
                              glm::length(expected) * physics_test::kStep + 1e-3f);
                }
}

// The expected velocities follow from strength × (1 - distance / radius) / mass, pointing from the
// explosion's centre to the body's centre of mass. The upward modifier first lowers the
// explosion's centre by that amount, which changes both the distance and the direction.
TEST(PhysicsRigidBody, ExplosionImpulse) {
    struct Case {
        std::string name;
        float strength;
        glm::vec3 centre;
        float radius;
        float upwardModifier;
        glm::vec3 colliderCentre;  // the body's centre of mass; the object stands at the origin
        bool kinematicBefore;      // made dynamic in the frame of the explosion
        bool kinematic;
        glm::vec3 expectedVelocity;  // mass 2, no gravity, after one step
    };
    // First row: distance 1 of 5 leaves 0.8, and 10 × 0.8 / 2 = 4. With modifier 4 the centre
    // drops to (-3, -4, 0), 5 away; half of 10 over mass 2 is 2.5, along (0.6, 0.8), giving (1.5,
    // 2). With modifier 4.5 the distance is about 5.41, beyond the radius of 5, so nothing
    // happens. At zero distance there is no direction to push along, and up is used with full
    // strength: 10 / 2 = 5.
    const Case cases[] = {
        {"inside the radius", 10, {-1, 0, 0}, 5, 0, {0, 0, 0}, false, false, {4, 0, 0}},
        {"outside the radius", 10, {-6, 0, 0}, 5, 0, {0, 0, 0}, false, false, {0, 0, 0}},
        {"on the radius", 10, {-5, 0, 0}, 5, 0, {0, 0, 0}, false, false, {0, 0, 0}},
        {"upward modifier lowers the centre", 10, {-3, 0, 0}, 10, 4, {0, 0, 0}, false, false, {1.5f, 2, 0}},
        {"upward modifier moves it out of reach", 10, {-3, 0, 0}, 5, 4.5f, {0, 0, 0}, false, false, {0, 0, 0}},
        {"centre of mass at the centre pushes straight up", 10, {0, 0, 0}, 5, 0, {0, 0, 0}, false, false, {0, 5, 0}},
        {"measured from the centre of mass", 10, {0, 0, 0}, 5, 0, {0, 1, 0}, false, false, {0, 4, 0}},
        {"made dynamic in the same frame", 10, {-1, 0, 0}, 5, 0, {0, 0, 0}, true, false, {4, 0, 0}},
        {"kinematic body", 10, {-1, 0, 0}, 5, 0, {0, 0, 0}, true, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Runtime rt(1);
        rt::GameObject& o = rt.createObject("body");
        o.addComponent<rt::SphereCollider>(0.5f, c.colliderCentre);
        auto& body = o.addComponent<rt::RigidBody>(2.0f, c.kinematicBefore);
        body.setUseGravity(false);
        // One step in the starting state comes first, so that the switch below happens to a body
        // already living in the world.
        rt.step(physics_test::kStep);
        // No step separates this from the explosion: a body just made dynamic must accept the
        // impulse in the same frame, and one still kinematic must ignore it.
        body.setKinematic(c.kinematic);
        body.addExplosionImpulse(c.strength, c.centre, c.radius, c.upwardModifier);
        rt.step(physics_test::kStep);
        const glm::vec3 v = body.velocity();
        EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-4f);
        EXPECT_NEAR(v.z, c.expectedVelocity.z, 1e-4f);
    }
}

// Falling out of the world parks a body where it crossed the limit instead of letting it fall on.
// Moving its transform is enough to bring it back, but only to a place above the limit.
TEST(PhysicsRigidBody, BelowTheKillHeightItSleepsUntilMovedBackUp) {
    rt::Runtime rt(1);
    rt.physics().setKillHeight(-5.0f);
    rt::GameObject& ball = physics_test::ball(rt, "ball", {0, 0, 0});
    rt::RigidBody& body = bodyOf(ball);
    run(rt, 100);  // crosses -5 after about one second
    EXPECT_TRUE(body.sleeping());
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
    const glm::vec3 parkedAt = ball.transform().position();
    EXPECT_LT(parkedAt.y, -5.0f);
    // At about 9.9 units per second a step covers some 0.2 units, so half a unit below the limit
    // leaves room for the step that crosses it.
    EXPECT_GT(parkedAt.y, -5.5f);
    run(rt, 50);
    EXPECT_EQ(ball.transform().position(), parkedAt);

    ball.transform().setPosition({0, -20, 0});  // still below: stays put
    run(rt, 5);
    EXPECT_EQ(ball.transform().position(), glm::vec3(0, -20, 0));
    EXPECT_TRUE(body.sleeping());

    // No call wakes the body: the new pose above the limit does, and gravity takes hold again
    // within these steps.
    ball.transform().setPosition({0, 10, 0});
    run(rt, 5);
    EXPECT_FALSE(body.sleeping());
    EXPECT_LT(ball.transform().position().y, 10.0f);
    EXPECT_LT(body.velocity().y, 0.0f);
}

TEST(PhysicsRigidBody, BelowTheKillHeightItTouchesNothing) {
    rt::Runtime rt(1);
    rt.physics().setKillHeight(-5.0f);
    auto& floorRecorder = physics_test::staticBox(rt, "deep floor", {0, -20.5f, 0}, {10, 1, 10})
                              .addComponent<physics_test::ContactRecorder>();
    rt::GameObject& ball = physics_test::ball(rt, "ball", {0, -19.5f, 0});
    run(rt, 20);
    EXPECT_TRUE(bodyOf(ball).sleeping());
    EXPECT_TRUE(floorRecorder.log.empty());
}

// A body's simulated pose is in world space, while its transform is stored relative to the parent.
// The ball must therefore fall just like an unparented one, whatever the parent's turn, scale or
// own motion.
TEST(PhysicsRigidBody, WritesItsWorldPoseBackUnderAParent) {
    const glm::vec3 start(4, 5, -3);
    const int frames = 30;
    // The same fall without a parent, in a separate world, serves as the measure for both cases.
    auto reference = [&] {
        rt::Runtime rt(1);
        rt::GameObject& ball = physics_test::ball(rt, "reference", start);
        run(rt, frames);
        return ball.transform().position();
    }();

    struct Case {
        std::string name;
        bool parentFalls;
    };
    for (const Case& c : {Case{"parent at rest", false}, Case{"parent is a falling body", true}}) {
        SCOPED_TRACE(c.name);
        rt::Runtime rt(1);
        rt::GameObject& parent = rt.createObject("parent");
        // Starts at the ball's height, so a falling parent must end at the reference height too.
        // It stands 6 units to the side, which keeps the two spheres apart.
        parent.transform().setPosition({10, 5, -3});
        parent.transform().setEulerAngles({0, 90, 0});
        parent.transform().setLocalScale(glm::vec3(2.0f));
        if (c.parentFalls) {
            parent.addComponent<rt::SphereCollider>(0.5f);
            parent.addComponent<rt::RigidBody>();
        }
        rt::GameObject& ball = physics_test::ball(rt, "ball", {0, 0, 0});
        // Attached without keeping the world pose, so the world position and rotation are set
        // afterwards. The other order would have them reinterpreted under the turned and scaled
        // parent.
        ball.setParent(&parent, false);
        ball.transform().setPosition(start);
        ball.transform().setRotation(glm::quat(1, 0, 0, 0));

        run(rt, frames / 2);
        ball.setParent(nullptr);  // keeps its world pose and goes on falling
        // Leaving and rejoining happen between two steps; neither may shift the ball or cost it
        // its speed. The halves add up to the 30 frames of the reference.
        ball.setParent(&parent);
        run(rt, frames - frames / 2);

        const glm::vec3 p = ball.transform().position();
        // If the parent's own fall were added to the ball's, the ball would end lower than the
        // reference.
        EXPECT_NEAR(p.x, reference.x, 1e-4f);
        EXPECT_NEAR(p.y, reference.y, 1e-4f);
        EXPECT_NEAR(p.z, reference.z, 1e-4f);
        EXPECT_NEAR(glm::dot(ball.transform().rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-5f);
        if (c.parentFalls) {
            EXPECT_NEAR(parent.transform().position().y, reference.y, 1e-4f);
        } else {
            EXPECT_EQ(parent.transform().position(), glm::vec3(10, 5, -3));
        }
    }
}

// The free ball is the control: it shows that this ramp does make a ball roll, so zero turn in the
// frozen case comes from the freeze.
TEST(PhysicsRigidBody, FrozenRotationSlidesWithoutTurning) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "free");
        rt::Runtime rt(1);
        rt::GameObject& ramp = physics_test::staticBox(rt, "ramp", {0, -0.5f, 0}, {20, 1, 4});
        ramp.transform().setEulerAngles({0, 0, 30});  // steeper than the friction holds
        // The ball starts 1.2 above the ramp's centre, which is 1.2 × cos 30° ≈ 1.04 along the
        // slope's normal. Half the ramp plus the radius takes 1.0, so it begins just clear of the
        // surface.
        rt::GameObject& ball = physics_test::ball(rt, "ball", {0, 0.7f, 0});
        bodyOf(ball).setFreezeRotation(frozen, frozen, frozen);
        run(rt, 50);
        EXPECT_LT(ball.transform().position().x, -0.5f);  // it went down the slope either way
        const float turn = glm::length(bodyOf(ball).angularVelocity());
        if (frozen) {
            EXPECT_EQ(turn, 0.0f);
            EXPECT_EQ(ball.transform().rotation(), glm::quat(1, 0, 0, 0));
        } else {
            EXPECT_GT(turn, 1.0f);
        }
    }
}

// The collision shape must be rebuilt as the scale changes; with the old shape the ball would stay
// at height 0.5.
TEST(PhysicsRigidBody, ShapeFollowsAChangingScale) {
    rt::Runtime rt(1);
    physics_test::floorBox(rt);
    rt::GameObject& ball = physics_test::ball(rt, "ball", {0, 0.5f, 0});
    run(rt, 10);
    for (int frame = 1; frame <= 15; ++frame) {  // grows to twice its size as a tween would
        // The last frame gives 1 + 15 / 15 = 2, so the radius grows from 0.5 to 1 and the centre
        // must come to rest at 1.
        ball.transform().setLocalScale(glm::vec3(1.0f + static_cast<float>(frame) / 15.0f));
        rt.step(physics_test::kStep);
    }
    run(rt, 50);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);
}

// Two fresh worlds are built in the same order and compared float by float without tolerance, so
// any dependence on addresses or leftover state would show.
TEST(PhysicsRigidBody, SameSceneGivesTheSameSimulation) {
    auto simulate = [] {
        rt::Runtime rt(7);
        physics_test::floorBox(rt);
        std::vector<rt::GameObject*> things;
        for (int i = 0; i < 6; ++i) {
            // The small sideways offsets make the stack topple, so the result depends on many
            // contacts and on the order they are solved in.
            const glm::vec3 at(0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i % 2));
            if (i % 2 == 0) {
                things.push_back(&physics_test::ball(rt, "ball", at, 0.5f));
            } else {
                rt::GameObject& box = physics_test::staticBox(rt, "box", at, {1, 1, 1});
                // Adding a body turns the static box into a dynamic one.
                box.addComponent<rt::RigidBody>(2.0f);
                things.push_back(&box);
            }
        }
        run(rt, 150);
        std::vector<float> state;
        for (rt::GameObject* o : things) {
            const glm::vec3 p = o->transform().position();
            const glm::quat q = o->transform().rotation();
            state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return state;
    };
    EXPECT_EQ(simulate(), simulate());
}

// While the ball sleeps, nothing may write its pose, yet a change in its world pose that came
// through the parent must still be noticed.
TEST(PhysicsRigidBody, AsleepAtRestItHoldsItsPoseAndStillFollowsAMove) {
    rt::Runtime rt(1);
    physics_test::floorBox(rt);
    rt::GameObject& carrier = rt.createObject("carrier");  // a plain parent, as a rig's object is
    rt::GameObject& ball = physics_test::ball(rt, "ball", {0, 0.5f, 0});
    ball.setParent(&carrier);
    run(rt, 200);
    rt::RigidBody& body = bodyOf(ball);
    // Asserted, because the checks below mean nothing unless the ball has come to rest.
    ASSERT_TRUE(body.sleeping());
    const glm::vec3 rest = ball.transform().position();
    run(rt, 20);
    EXPECT_EQ(ball.transform().position(), rest);
    EXPECT_TRUE(body.sleeping());

    carrier.transform().setLocalPosition({2, 1, 0});  // the game moves the parent: the ball goes along
    rt.step(physics_test::kStep);
    EXPECT_FALSE(body.sleeping());
    // Only x is checked here: the parent's move also lifted the ball by 1, and it is already
    // falling again.
    EXPECT_NEAR(ball.transform().position().x, rest.x + 2.0f, 1e-4f);
    run(rt, 100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);  // dropped back onto the floor
}
