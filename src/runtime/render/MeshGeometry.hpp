#pragma once
// Triangle lists of the generated meshes (no graphics calls, so tests and any backend share them).
// Shapes whose look depends on their proportions (rounded box, bevelled hexagonal prism, capsule)
// are built at their full size; the others at unit size, to be scaled when drawn.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "runtime/render/Mesh.hpp"

namespace rt {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
};

// True when the geometry is built at the mesh's size; false when it is unit-sized and scaled.
bool MeshBuiltAtSize(MeshShape shape);
MeshGeometry GenerateMesh(const Mesh& mesh);

}  // namespace rt
