#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "runtime/physics/BoxCollider.hpp"
#include "runtime/physics/CapsuleCollider.hpp"
#include "runtime/physics/CharacterJoint.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "PhysicsScene.hpp"

using physics_test::run;

// A character as the game builds one: a dynamic root capsule carrying a rig of kinematic,
// collider-less bones joined to each other, switched to a ragdoll and back the way the
// ragdoll controller does it.

namespace {

struct Character {
    rt::GameObject* root = nullptr;
    rt::RigidBody* rootBody = nullptr;
    rt::Collider* rootCollider = nullptr;
    rt::GameObject* hip = nullptr;
    std::vector<rt::RigidBody*> bones;
    std::vector<rt::Collider*> boneColliders;
    std::vector<glm::vec3> restPositions;  // bones' local positions, as the rig data gives them

    void setRagdoll(bool ragdoll) {
        for (rt::Collider* c : boneColliders) c->setEnabled(ragdoll);
        for (rt::RigidBody* b : bones) b->setKinematic(!ragdoll);
        rootBody->setKinematic(ragdoll);
        rootCollider->setEnabled(!ragdoll);
    }
};

Character buildCharacter(rt::Runtime& rt) {
    Character c;
    c.root = &rt.createObject("root");
    c.rootBody = &c.root->addComponent<rt::RigidBody>(60.0f);
    c.rootBody->setFreezeRotation(true, false, true);
    c.rootCollider = &c.root->addComponent<rt::CapsuleCollider>(0.3f, 1.8f, glm::vec3(0, 0.9f, 0));
    auto bone = [&](rt::GameObject& parent, const glm::vec3& at, rt::Collider& (*shape)(rt::GameObject&), float mass) {
        rt::GameObject& o = rt.createObject("bone", &parent);
        o.transform().setLocalPosition(at);
        rt::Collider& collider = shape(o);
        collider.setEnabled(false);
        rt::RigidBody& body = o.addComponent<rt::RigidBody>(mass, true);
        if (!c.bones.empty()) o.addComponent<rt::CharacterJoint>().setConnectedBody(parent.getComponent<rt::RigidBody>());
        c.bones.push_back(&body);
        c.boneColliders.push_back(&collider);
        c.restPositions.push_back(at);
        return &o;
    };
    c.hip = bone(*c.root, {0, 0.95f, 0}, [](rt::GameObject& o) -> rt::Collider& {
        return o.addComponent<rt::BoxCollider>(glm::vec3(0.34f, 0.2f, 0.22f));
    }, 3.0f);
    bone(*c.hip, {0, 0.1f, 0}, [](rt::GameObject& o) -> rt::Collider& {
        return o.addComponent<rt::BoxCollider>(glm::vec3(0.4f, 0.46f, 0.24f), glm::vec3(0, 0.23f, 0));
    }, 4.0f);
    for (float side : {-0.1f, 0.1f})
        bone(*c.hip, {side, -0.05f, 0}, [](rt::GameObject& o) -> rt::Collider& {
            return o.addComponent<rt::CapsuleCollider>(0.085f, 0.85f, glm::vec3(0, -0.42f, 0));
        }, 2.0f);
    return c;
}

}  // namespace

TEST(PhysicsRagdollSwitch, BonesKeepTheRunFlyLandAndStandBackUp) {
    rt::Runtime rt(1);
    physics_test::staticBox(rt, "floor", {0, -0.5f, 0}, {40, 1, 40});
    Character c = buildCharacter(rt);
    const glm::vec3 running(3.0f, 0.0f, 0.0f);
    for (int frame = 0; frame < 25; ++frame) {  // running, as a bot steers its root
        c.rootBody->setVelocity(running);
        rt.step(physics_test::kStep);
    }
    EXPECT_EQ(rt.physics().libraryLoad().bodies, 1);  // the root alone
    EXPECT_EQ(rt.physics().libraryLoad().joints, 0);

    // Hit: the bones turn dynamic in the middle of the run and carry it on.
    const glm::vec3 runVelocity = c.rootBody->velocity();
    EXPECT_GT(runVelocity.x, 2.5f);
    c.setRagdoll(true);
    for (rt::RigidBody* bone : c.bones) {
        EXPECT_LT(glm::length(bone->velocity() - runVelocity), 1e-3f);
        bone->addImpulse({0.0f, 5.0f * bone->mass(), 0.0f});
    }
    const glm::vec3 hipAtHit = c.hip->transform().position();
    const glm::vec3 rootAtHit = c.root->transform().position();
    run(rt, 15);
    EXPECT_GT(c.hip->transform().position().y, hipAtHit.y + 0.5f);  // flying
    EXPECT_GT(c.hip->transform().position().x, hipAtHit.x + 0.6f);  // onward
    EXPECT_EQ(c.root->transform().position(), rootAtHit);            // the root stays behind
    run(rt, 150);
    EXPECT_LT(c.hip->transform().position().y, 0.5f);  // lying on the floor
    EXPECT_EQ(rt.physics().libraryLoad().bodies, 4);  // the bones; the bare kinematic root is idle
    EXPECT_EQ(rt.physics().libraryLoad().joints, 3);

    // Stand up where the hip lies.
    const glm::vec3 hip = c.hip->transform().position();
    c.setRagdoll(false);
    c.root->transform().setPosition({hip.x, 0.2f, hip.z});
    c.root->transform().setRotation(glm::quat(1, 0, 0, 0));
    for (size_t i = 0; i < c.bones.size(); ++i) {
        c.bones[i]->transform().setLocalPosition(c.restPositions[i]);
        c.bones[i]->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    }
    run(rt, 60);
    EXPECT_NEAR(c.root->transform().position().y, 0.0f, 0.02f);  // standing on the floor
    EXPECT_NEAR(c.hip->transform().position().y, 0.95f, 0.02f);   // the rig rides along
    EXPECT_EQ(rt.physics().libraryLoad().bodies, 1);
    EXPECT_EQ(rt.physics().libraryLoad().joints, 0);
}
