/*
 * Gives tests a component that counts the callbacks its object receives, keeps the latest stay and
 * exit collisions, and logs all three kinds in one list, so their order can be checked too.
 * Nothing here resets the counts, so a test on a later phase compares against a saved value.
 */
#pragma once
#include <string>
#include <vector>

#include "runtime/Component.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/physics/Collision.hpp"

namespace physics_test {

// Records the contact and trigger callbacks heard on its object.
struct ContactRecorder : rt::Component {
    int stays = 0;
    int exits = 0;
    // Counts trigger enters, not collision enters.
    int enters = 0;
    std::vector<std::string> log;  // "stay:<other object>", "exit:<other object>", "enter:<other object>"
    rt::Collision lastStay;
    rt::Collision lastExit;

    void onCollisionStay(const rt::Collision& collision) override {
        ++stays;
        lastStay = collision;
        log.push_back("stay:" + collision.gameObject->name);
    }
    void onCollisionExit(const rt::Collision& collision) override {
        ++exits;
        lastExit = collision;
        log.push_back("exit:" + collision.gameObject->name);
    }
    void onTriggerEnter(rt::Collider& other) override {
        ++enters;
        log.push_back("enter:" + other.gameObject().name);
    }
};

}  // namespace physics_test
