#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "runtime/physics/CharacterJoint.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/physics/SphereCollider.hpp"
#include "ContactRecorder.hpp"
#include "PhysicsScene.hpp"

using physics_test::bodyOf;
using physics_test::kStep;
using physics_test::run;
using PhysicsWorldLoad = rt::PhysicsWorld::LibraryLoad;

// A kinematic body with no enabled collider is left out of the library's simulation (an upright
// character's bones); it must still move, report and come back as a kinematic body held by it.

namespace {

// Three bones stacked under a carrier object (no body), each joined to the one below; their
// colliders small spheres centred on the bones, so that their centres of mass are the bones'.
struct BodyChain {
    rt::GameObject* carrier = nullptr;
    std::vector<rt::GameObject*> bones;
    std::vector<rt::Collider*> colliders;
    std::vector<rt::RigidBody*> bodies;
};

BodyChain buildChain(rt::Runtime& rt, bool collidersOn) {
    BodyChain c;
    c.carrier = &rt.createObject("carrier");
    c.carrier->transform().setLocalPosition({0, 3, 0});
    rt::GameObject* parent = c.carrier;
    for (int i = 0; i < 3; ++i) {
        rt::GameObject& bone = rt.createObject("bone " + std::to_string(i), parent);
        bone.transform().setLocalPosition({0, 0.6f, 0});
        rt::Collider& collider = bone.addComponent<rt::SphereCollider>(0.1f);
        collider.setEnabled(collidersOn);
        rt::RigidBody& body = bone.addComponent<rt::RigidBody>(1.0f, true);
        if (i > 0) bone.addComponent<rt::CharacterJoint>().setConnectedBody(c.bodies.back());
        c.bones.push_back(&bone);
        c.colliders.push_back(&collider);
        c.bodies.push_back(&body);
        parent = &bone;
    }
    return c;
}

// What an animation does at a frame: the carrier runs along x and turns, the bones swing; from
// frame 30 to 40 everything holds still.
void animate(BodyChain& c, int frame) {
    const float t = static_cast<float>(frame < 30 ? frame : frame < 40 ? 30 : frame - 10);
    c.carrier->transform().setLocalPosition({0.1f * t, 3.0f, 0.0f});
    c.carrier->transform().setLocalRotation(rt::quatFromEuler({0.0f, 4.0f * t, 0.0f}));
    for (size_t i = 0; i < c.bones.size(); ++i)
        c.bones[i]->transform().setLocalRotation(
            rt::quatFromEuler({20.0f * std::sin(0.2f * t + static_cast<float>(i)), 0.0f, 10.0f * std::cos(0.3f * t)}));
}

}  // namespace

TEST(PhysicsIdleBody, MovesAndReportsLikeAKinematicBodyInTheLibrary) {
    // Twin worlds: the same animated chain, held by the library (colliders on) and idle (colliders off).
    rt::Runtime heldRt(1);
    rt::Runtime idleRt(1);
    BodyChain held = buildChain(heldRt, true);
    BodyChain idle = buildChain(idleRt, false);
    for (int frame = 0; frame < 50; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        animate(held, frame);
        animate(idle, frame);
        heldRt.step(kStep);
        idleRt.step(kStep);
        if (frame == 38) {
            EXPECT_TRUE(idle.bodies[2]->sleeping());  // at rest during the pause
        }
        for (size_t i = 0; i < held.bodies.size(); ++i) {
            EXPECT_EQ(idle.bodies[i]->velocity(), held.bodies[i]->velocity());
            EXPECT_EQ(idle.bodies[i]->angularVelocity(), held.bodies[i]->angularVelocity());
            EXPECT_EQ(idle.bodies[i]->sleeping(), held.bodies[i]->sleeping());
        }
    }
    EXPECT_FALSE(held.bodies[0]->sleeping());  // moving again after the pause
    EXPECT_EQ(heldRt.physics().libraryLoad().bodies, 3);
    EXPECT_EQ(heldRt.physics().libraryLoad().joints, 2);
    EXPECT_EQ(idleRt.physics().libraryLoad().bodies, 0);
    EXPECT_EQ(idleRt.physics().libraryLoad().joints, 0);

    // Made dynamic with their colliders on, in the middle of the motion: they fly off with it.
    for (BodyChain* c : {&held, &idle})
        for (size_t i = 0; i < c->bodies.size(); ++i) {
            c->colliders[i]->setEnabled(true);
            c->bodies[i]->setKinematic(false);
        }
    for (size_t i = 0; i < held.bodies.size(); ++i) {
        EXPECT_EQ(idle.bodies[i]->velocity(), held.bodies[i]->velocity());
        EXPECT_GT(glm::length(idle.bodies[i]->velocity()), 1.0f);
    }
    run(heldRt, 30);
    run(idleRt, 30);
    EXPECT_EQ(idleRt.physics().libraryLoad().bodies, 3);
    EXPECT_EQ(idleRt.physics().libraryLoad().joints, 2);
    for (size_t i = 0; i < held.bones.size(); ++i) {
        const glm::vec3 a = held.bones[i]->transform().position();
        const glm::vec3 b = idle.bones[i]->transform().position();
        EXPECT_LT(glm::length(a - b), 1e-4f) << held.bones[i]->name;
    }
    EXPECT_LT(idle.bones[0]->transform().position().y, 3.0f);  // falling, still joined
    EXPECT_LT(glm::length(idle.bones[1]->transform().position() - idle.bones[0]->transform().position()), 0.65f);
}

TEST(PhysicsIdleBody, EntersTheLibraryAgainWhenItCanPushOrBePushed) {
    struct Case {
        std::string name;
        std::function<void(rt::GameObject& body)> change;
        PhysicsWorldLoad expected;
    };
    const Case cases[] = {
        {"made dynamic", [](rt::GameObject& o) { bodyOf(o).setKinematic(false); }, {1, 1, 0}},
        {"its collider enabled", [](rt::GameObject& o) { o.getComponent<rt::Collider>()->setEnabled(true); }, {1, 1, 0}},
        {"a trigger riding it", [](rt::GameObject& o) { o.addComponent<rt::SphereCollider>(0.6f).setTrigger(true); }, {1, 2, 0}},
        {"rebuilt, still kinematic and bare", [](rt::GameObject& o) { o.getComponent<rt::RigidBody>()->setMass(2.0f); }, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Runtime rt(1);
        physics_test::floorBox(rt);
        rt::GameObject& o = rt.createObject("idle");
        o.transform().setPosition({0, 2, 0});
        o.addComponent<rt::SphereCollider>(0.5f).setEnabled(false);
        o.addComponent<rt::RigidBody>(1.0f, true);
        run(rt, 2);
        EXPECT_EQ(rt.physics().libraryLoad().bodies, 0);
        EXPECT_EQ(rt.physics().libraryLoad().colliderObjects, 1);  // the floor
        c.change(o);
        run(rt, 1);
        const rt::PhysicsWorld::LibraryLoad load = rt.physics().libraryLoad();
        EXPECT_EQ(load.bodies, c.expected.bodies);
        EXPECT_EQ(load.colliderObjects, c.expected.colliderObjects);
    }
}

TEST(PhysicsIdleBody, ComesBackSolidAndFallsBackOut) {
    rt::Runtime rt(1);
    physics_test::floorBox(rt);
    rt::GameObject& o = rt.createObject("bone");
    o.transform().setPosition({0, 3, 0});
    rt::Collider& collider = o.addComponent<rt::SphereCollider>(0.5f);
    collider.setEnabled(false);
    rt::RigidBody& body = o.addComponent<rt::RigidBody>(1.0f, true);
    auto& recorder = o.addComponent<physics_test::ContactRecorder>();
    run(rt, 10);
    EXPECT_EQ(rt.physics().libraryLoad().bodies, 0);
    EXPECT_EQ(o.transform().position(), glm::vec3(0, 3, 0));

    collider.setEnabled(true);
    body.setKinematic(false);
    run(rt, 100);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.02f);  // landed on the floor
    EXPECT_GT(recorder.stays, 0);

    collider.setEnabled(false);
    body.setKinematic(true);
    const int staysBefore = recorder.stays;
    o.transform().setPosition({0, 0.2f, 0});  // moved into the floor: nothing to touch
    run(rt, 10);
    EXPECT_EQ(rt.physics().libraryLoad().bodies, 0);
    EXPECT_EQ(recorder.stays, staysBefore);
    EXPECT_EQ(o.transform().position(), glm::vec3(0, 0.2f, 0));
}

TEST(PhysicsIdleBody, JointTakesItsRestPoseWhenItsBodiesFirstMeet) {
    // Two idle bones joined rigidly; the child is turned away afterwards, as an animation would.
    rt::Runtime rt(1);
    rt::GameObject& parent = rt.createObject("parent");
    parent.transform().setPosition({0, 5, 0});
    parent.addComponent<rt::SphereCollider>(0.1f).setEnabled(false);
    rt::RigidBody& parentBody = parent.addComponent<rt::RigidBody>(1.0f, true);
    rt::GameObject& child = rt.createObject("child", &parent);
    child.transform().setLocalPosition({0, 0.5f, 0});
    child.addComponent<rt::SphereCollider>(0.1f).setEnabled(false);
    child.addComponent<rt::RigidBody>(1.0f, true);
    auto& joint = child.addComponent<rt::CharacterJoint>();
    joint.setConnectedBody(&parentBody);
    joint.setLimits({0, 0, 0, 0});
    run(rt, 2);
    EXPECT_EQ(rt.physics().libraryLoad().joints, 0);
    child.transform().setLocalRotation(rt::quatFromEuler({0, 0, 50}));
    run(rt, 2);

    for (rt::GameObject* o : {&parent, &child}) {
        o->getComponent<rt::Collider>()->setEnabled(true);
        bodyOf(*o).setUseGravity(false);
        bodyOf(*o).setKinematic(false);
    }
    run(rt, 60);
    EXPECT_EQ(rt.physics().libraryLoad().joints, 1);
    // The joint pulled the pair back to the pose they first met in, not the animated one.
    const glm::quat relative = glm::inverse(parent.transform().rotation()) * child.transform().rotation();
    EXPECT_GT(std::abs(relative.w), std::cos(glm::radians(2.0f) / 2.0f));
}

TEST(PhysicsIdleBody, AnchorOfADynamicBodyStaysInTheLibrary) {
    // A collider-less kinematic anchor carrying a hanging dynamic rod by a joint; the anchor moves
    // and the joint alone drags the rod along.
    rt::Runtime rt(1);
    const glm::vec3 pivot(0, 5, 0);
    rt::GameObject& anchor = rt.createObject("anchor");
    anchor.transform().setPosition(pivot);
    rt::RigidBody& anchorBody = anchor.addComponent<rt::RigidBody>(1.0f, true);
    rt::GameObject& rod = rt.createObject("rod");
    rod.transform().setPosition(pivot - glm::vec3(0, 0.6f, 0));
    rod.addComponent<rt::BoxCollider>(glm::vec3(0.2f, 1.0f, 0.2f));
    rt::RigidBody& rodBody = rod.addComponent<rt::RigidBody>(1.0f);
    auto& joint = rod.addComponent<rt::CharacterJoint>();
    joint.setAnchor({0, 0.6f, 0});
    joint.setConnectedBody(&anchorBody);
    for (int frame = 1; frame <= 50; ++frame) {
        anchor.transform().setPosition(pivot + glm::vec3(0.02f * static_cast<float>(frame), 0, 0));
        rt.step(kStep);
    }
    EXPECT_EQ(rt.physics().libraryLoad().bodies, 2);
    EXPECT_EQ(rt.physics().libraryLoad().joints, 1);
    const glm::vec3 rodTop = rod.transform().transformPoint({0, 0.6f, 0});
    EXPECT_LT(glm::length(rodTop - anchor.transform().position()), 0.01f);
    EXPECT_GT(rod.transform().position().x, 0.8f);  // dragged along

    rodBody.setKinematic(true);
    rod.getComponent<rt::Collider>()->setEnabled(false);
    run(rt, 2);
    EXPECT_EQ(rt.physics().libraryLoad().bodies, 0);
    EXPECT_EQ(rt.physics().libraryLoad().joints, 0);
}
