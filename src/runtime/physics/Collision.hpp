#pragma once
// What a component hears about a contact of a collider on its object (or of a collider that moves
// with the rigid body on its object).
#include <glm/vec3.hpp>
#include <vector>

namespace rt {

class Collider;
class GameObject;
class RigidBody;

struct ContactPoint {
    glm::vec3 point{0.0f};    // world position, midway between the two surfaces
    glm::vec3 normal{0.0f};   // unit length, from the other collider toward this side's collider
    float separation = 0.0f;  // distance between the surfaces; negative while they overlap
};

struct Collision {
    Collider* collider = nullptr;        // the other side's collider
    GameObject* gameObject = nullptr;    // the object of the other side's collider
    RigidBody* rigidbody = nullptr;      // the body the other collider moves with; none when it is static
    Collider* thisCollider = nullptr;    // this side's collider
    std::vector<ContactPoint> contacts;  // empty when the contact ends
    glm::vec3 relativeVelocity{0.0f};    // the other side's velocity minus this side's
};

}  // namespace rt
