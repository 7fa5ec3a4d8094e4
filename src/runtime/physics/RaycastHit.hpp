#pragma once
#include <glm/vec3.hpp>

namespace rt {

class Collider;

// The first collider a ray meets.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};   // world position of the hit
    glm::vec3 normal{0.0f};  // surface normal at the hit, unit length
    float distance = 0.0f;   // from the ray's origin
};

}  // namespace rt
