/*
 * Times the physics step for a crowded scene and prints the averages; it asserts nothing.
 * Kinematic hexagonal tiles form the ground, and eleven capsule characters with ten bones each run
 * in circles over it. Then every character is switched to a ragdoll and the steps are timed again.
 * The clock is read around each stepping loop, so building the scene and switching to ragdolls
 * stay out of the figures.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include "runtime/physics/CapsuleCollider.hpp"
#include "runtime/physics/CharacterJoint.hpp"
#include "runtime/physics/ConvexHullCollider.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "PhysicsScene.hpp"
#include "ContactRecorder.hpp"
TEST(Debug, Bench) {
    rt::Runtime rt(1);
    std::vector<glm::vec3> hex;
    // Corners at 30°, 90° and so on up to 330°, each once below and once above, give the 12 points
    // of a prism 0.5 thick.
    for (int i = 0; i < 6; ++i) { float a = glm::radians(60.f * i + 30.f); hex.push_back({std::cos(a), -0.25f, std::sin(a)}); hex.push_back({std::cos(a), 0.25f, std::sin(a)}); }
    for (int q = -5; q <= 5; ++q) for (int r = -5; r <= 5; ++r) {
        if (std::abs(q + r) > 5) continue;
        auto& t = rt.createObject("tile"); t.tag = "Platform";
        // Skewed grid coordinates: each row shifts by half a tile. Touching tiles would be about
        // 1.73 apart, so 1.78 leaves a narrow gap. The centre at -0.25 puts the tops at height 0.
        t.transform().setPosition({1.78f * (q + r * 0.5f), -0.25f, 1.54f * r});
        t.addComponent<rt::ConvexHullCollider>(hex); t.addComponent<rt::RigidBody>(1.f, true);
    }
    std::vector<rt::GameObject*> roots;
    for (int c = 0; c < 11; ++c) {
        // The integer division c / 4 picks the row: character 10 stands in column 2 of row 2, at x
        // 1, z 2.
        auto& root = rt.createObject("char"); root.transform().setPosition({(c % 4) * 2.f - 3, 0.05f, (c / 4) * 2.f - 2});
        root.addComponent<rt::CapsuleCollider>(0.3f, 1.6f, glm::vec3(0, 0.8f, 0));
        root.addComponent<rt::RigidBody>(60.f).setFreezeRotation(true, true, true);
        root.addComponent<physics_test::ContactRecorder>();
        rt::GameObject* parent = &root;
        for (int b = 0; b < 10; ++b) {
            // Every third bone hangs from the root and the others from the bone before, giving
            // chains 0-1-2, 3-4-5 and 6-7-8, with bone 9 alone.
            auto& bone = rt.createObject("bone", b % 3 == 0 ? &root : parent);
            bone.transform().localPosition = {0, b % 3 == 0 ? 1.0f : 0.25f, 0};
            auto& col = bone.addComponent<rt::CapsuleCollider>(0.08f, 0.3f, glm::vec3(0, 0.12f, 0)); col.setEnabled(false);
            bone.addComponent<rt::RigidBody>(3.f, true);
            if (b % 3 != 0) bone.addComponent<rt::CharacterJoint>();
            parent = &bone;
        }
        roots.push_back(&root);
    }
    physics_test::run(rt, 10);
    auto t0 = std::chrono::steady_clock::now();
    // Keeping the current y velocity lets gravity go on acting; only the horizontal part is
    // steered, one circle about every 126 steps.
    for (int f = 0; f < 3000; ++f) { for (auto* r : roots) { auto* b = r->getComponent<rt::RigidBody>(); b->setVelocity({std::sin(f*0.05f)*3, b->velocity().y, std::cos(f*0.05f)*3}); } rt.step(0.02f); }
    auto t1 = std::chrono::steady_clock::now();
    for (auto* r : roots) { auto* rootBody = r->getComponent<rt::RigidBody>(); rootBody->setKinematic(true); r->getComponent<rt::Collider>()->setEnabled(false);
      // The root's own body is skipped, since it has just been made kinematic.
      for (auto* b : r->getComponentsInChildren<rt::RigidBody>()) if (b != rootBody) { b->setKinematic(false); b->gameObject().getComponent<rt::Collider>()->setEnabled(true); b->addExplosionImpulse(300, r->transform().position(), 5, 0.5f);} }
    auto t2 = std::chrono::steady_clock::now();
    for (int f = 0; f < 500; ++f) rt.step(0.02f);
    auto t3 = std::chrono::steady_clock::now();
    printf("ragdolls avg step %.1f us\n", std::chrono::duration<double, std::micro>(t3 - t2).count() / 500);
    printf("avg step %.1f us, char y %.3f stays %d\n", std::chrono::duration<double, std::micro>(t1 - t0).count() / 3000, roots[0]->transform().position().y, roots[0]->getComponent<physics_test::ContactRecorder>()->stays);
    // Destroyed objects go at the end of a frame, so a step follows before the last few run
    // without the characters.
    for (auto* r : roots) rt.destroy(*r);
    rt.step(0.02f);
    physics_test::run(rt, 5);
}
