#pragma once
// The shapes the game draws; all meshes are generated in code.
#include <cstdint>
#include <glm/vec3.hpp>

namespace rt {

// Ring: a flat annulus in the xz plane (inner radius kRingInnerShare of the outer one).
// Custom: the triangles of the MeshFilter on the same object, drawn from both sides.
constexpr float kRingInnerShare = 0.72f;

enum class MeshShape : uint8_t { Box, RoundedBox, HexPrism, Capsule, Sphere, Cylinder, Quad, Cone, Ring, Custom };

struct Mesh {
    MeshShape shape = MeshShape::Box;
    // Full extent along x, y and z of the unscaled mesh (a sphere or capsule fits inside it;
    // a hexagonal prism has its corners on x).
    glm::vec3 size{1.0f};
};

}  // namespace rt
