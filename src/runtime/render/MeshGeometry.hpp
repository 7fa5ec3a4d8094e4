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

// Low: fewer segments around round shapes and fewer steps across rounded edges, for meshes too
// small on screen for the difference to show.
enum class MeshDetail : uint8_t { Full, Low };

// True when the geometry is built at the mesh's size; false when it is unit-sized and scaled.
bool MeshBuiltAtSize(MeshShape shape);
// True for the shapes drawn in low detail when small on screen (round bodies and rounded boxes).
bool HasLowDetail(MeshShape shape);
// The detail to draw `mesh` in when one unit of its object spans `pixelsPerUnit` pixels on screen: low
// where its outline would stray from the full one by under half a pixel. Spheres (the heads) and
// shapes without curves are always full.
MeshDetail DetailFor(const Mesh& mesh, float pixelsPerUnit);
MeshGeometry GenerateMesh(const Mesh& mesh, MeshDetail detail = MeshDetail::Full);

}  // namespace rt
