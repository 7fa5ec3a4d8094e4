#pragma once
// Small scenes for the physics tests: a runtime stepped at the physics rate, static boxes, balls.
#include <glm/vec3.hpp>
#include <string>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/BoxCollider.hpp"
#include "runtime/physics/RigidBody.hpp"
#include "runtime/physics/SphereCollider.hpp"

namespace physics_test {

inline constexpr float kStep = 0.02f;  // one physics step per frame

inline void run(rt::Runtime& rt, int frames) {
    for (int i = 0; i < frames; ++i) rt.step(kStep);
}

inline rt::GameObject& staticBox(rt::Runtime& rt, std::string name, const glm::vec3& position, const glm::vec3& size) {
    rt::GameObject& o = rt.createObject(std::move(name));
    o.transform().setPosition(position);
    o.addComponent<rt::BoxCollider>(size);
    return o;
}

// A floor whose top face is at height 0.
inline rt::GameObject& floorBox(rt::Runtime& rt) { return staticBox(rt, "floor", {0, -0.5f, 0}, {20, 1, 20}); }

inline rt::GameObject& ball(rt::Runtime& rt, std::string name, const glm::vec3& position, float radius = 0.5f,
                            float mass = 1.0f) {
    rt::GameObject& o = rt.createObject(std::move(name));
    o.transform().setPosition(position);
    o.addComponent<rt::SphereCollider>(radius);
    o.addComponent<rt::RigidBody>(mass);
    return o;
}

inline rt::RigidBody& bodyOf(rt::GameObject& o) { return *o.getComponent<rt::RigidBody>(); }

}  // namespace physics_test
