/*
 * Builds a fan of separate triangles into the mesh of the object's MeshFilter, adding the filter
 * when there is none. BuildMesh fetches the mesh itself if start has not run yet.
 */
#include "match/FOVMeshCreator.hpp"

#include <cmath>

#include "runtime/GameObject.hpp"
#include "runtime/render/MeshFilter.hpp"
#include "runtime/render/MeshRenderer.hpp"

namespace {
constexpr float kDegrees = 3.14159265f / 180.0f;
}

rt::CustomMesh& FOVMeshCreator::AddHolder() {
    rt::MeshFilter* filter = gameObject().getComponent<rt::MeshFilter>();
    if (!filter) filter = &gameObject().addComponent<rt::MeshFilter>();
    return filter->mesh;
}

void FOVMeshCreator::start() {
    myMesh = &AddHolder();
    auto& renderer = gameObject().addComponent<rt::MeshRenderer>();
    renderer.mesh.shape = rt::MeshShape::Custom;
    renderer.material = mat;
}

void FOVMeshCreator::BuildMesh() {
    if (!myMesh) myMesh = &AddHolder();
    myMesh->clear();
    // With angle 45 and 10 segments the fan starts at 45 degrees, turns 9 per wedge and ends at
    // 135.
    actualAngle = 90.0f - angle;
    segmentAngle = 2.0f * angle / segments;
    const int n = static_cast<int>(segments);
    // Zero or negative segments give empty arrays, so the mesh ends up without triangles.
    const size_t count = n > 0 ? static_cast<size_t>(3 * n) : 0;
    verts.assign(count, glm::vec3(0.0f));
    normals.assign(count, glm::vec3(0.0f, 1.0f, 0.0f));
    triangles.assign(count, 0);
    uvs.assign(count, glm::vec2(0.0f));

    float a = actualAngle;
    for (size_t i = 1; i < count; i += 3) {
        verts[i] = {std::cos(a * kDegrees) * Radius, 0.0f, std::sin(a * kDegrees) * Radius};
        a += segmentAngle;
        verts[i + 1] = {std::cos(a * kDegrees) * Radius, 0.0f, std::sin(a * kDegrees) * Radius};
    }
    for (size_t i = 0; i < count; i += 3) {
        triangles[i] = 0;
        // The outer corners go in reverse order, which winds the wedge to face +y like its
        // normals.
        triangles[i + 1] = static_cast<int>(i + 2);
        triangles[i + 2] = static_cast<int>(i + 1);
    }
    for (size_t i = 0; i < count; ++i) uvs[i] = {verts[i].x, verts[i].z};
    myMesh->set(verts, normals, triangles, uvs);
}
