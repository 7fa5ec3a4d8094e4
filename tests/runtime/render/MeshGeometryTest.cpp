#include "runtime/render/MeshGeometry.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

struct Bounds {
    glm::vec3 min{1e9f}, max{-1e9f};
};

Bounds boundsOf(const rt::MeshGeometry& g) {
    Bounds b;
    for (const auto& v : g.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

// Every triangle faces away from the mesh's centre (closed convex shapes), so culling keeps the
// outside; every index names a vertex; normals are unit length.
TEST(MeshGeometry, EveryShapeIsBuiltWithOutwardTrianglesAndTheRightExtent) {
    struct Case {
        rt::Mesh mesh;
        glm::vec3 extent;  // expected full extent
        bool closed;
    };
    const Case cases[] = {
        {{rt::MeshShape::Box, {3, 3, 3}}, {1, 1, 1}, true},
        {{rt::MeshShape::RoundedBox, {3, 0.6f, 3}}, {3, 0.6f, 3}, true},
        {{rt::MeshShape::HexPrism, {2, 0.5f, 1.7320508f}}, {2, 0.5f, 1.7320508f}, true},
        {{rt::MeshShape::Capsule, {0.2f, 0.6f, 0.2f}}, {0.2f, 0.6f, 0.2f}, true},
        {{rt::MeshShape::Sphere, {5, 5, 5}}, {1, 1, 1}, true},
        {{rt::MeshShape::Cylinder, {2, 2, 2}}, {1, 1, 1}, true},
        {{rt::MeshShape::Cone, {2, 2, 2}}, {1, 1, 1}, true},
        {{rt::MeshShape::Quad, {2, 2, 2}}, {1, 1, 0}, false},
        {{rt::MeshShape::Ring, {2, 2, 2}}, {1, 0, 1}, false},
    };
    for (const Case& c : cases) {
        for (const rt::MeshDetail detail : {rt::MeshDetail::Full, rt::MeshDetail::Low}) {
            SCOPED_TRACE(static_cast<int>(c.mesh.shape) * 10 + static_cast<int>(detail));
            const rt::MeshGeometry g = rt::GenerateMesh(c.mesh, detail);
            ASSERT_FALSE(g.indices.empty());
            ASSERT_EQ(g.indices.size() % 3, 0u);
            const Bounds b = boundsOf(g);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(b.max[k] - b.min[k], c.extent[k], 1e-3f) << "axis " << k;
            for (const auto& v : g.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
            const glm::vec3 centre = (b.min + b.max) * 0.5f;
            for (size_t i = 0; i < g.indices.size(); i += 3) {
                ASSERT_LT(g.indices[i + 2], g.vertices.size());
                const glm::vec3 a = g.vertices[g.indices[i]].position, p = g.vertices[g.indices[i + 1]].position,
                                q = g.vertices[g.indices[i + 2]].position;
                const glm::vec3 face = glm::cross(p - a, q - a);
                if (c.closed)
                    EXPECT_GE(glm::dot(face, (a + p + q) / 3.0f - centre), -1e-6f) << "triangle " << i / 3;
                else
                    EXPECT_GT(glm::dot(face, g.vertices[g.indices[i]].normal), 0.0f);
            }
        }
    }
}

TEST(MeshGeometry, ShapesWhoseLookDependsOnProportionsAreBuiltAtSize) {
    EXPECT_TRUE(rt::MeshBuiltAtSize(rt::MeshShape::RoundedBox));
    EXPECT_TRUE(rt::MeshBuiltAtSize(rt::MeshShape::HexPrism));
    EXPECT_TRUE(rt::MeshBuiltAtSize(rt::MeshShape::Capsule));
    EXPECT_FALSE(rt::MeshBuiltAtSize(rt::MeshShape::Sphere));
    EXPECT_FALSE(rt::MeshBuiltAtSize(rt::MeshShape::Box));
    // A rounded box's top is flat in the middle and lighter than its sides only if its normals say so.
    const rt::MeshGeometry g = rt::GenerateMesh({rt::MeshShape::RoundedBox, {3, 0.6f, 3}});
    int up = 0;
    for (const auto& v : g.vertices) up += v.normal.y > 0.999f && v.position.y > 0.299f;
    EXPECT_GE(up, 4);
}

// Low detail is chosen only where the outline would move by under half a pixel: a limb, a body
// part or a tile's rounded edge seen from across the arena, not the same up close; heads (spheres)
// and shapes without curves keep full detail. Low detail has under three quarters of the
// triangles.
TEST(MeshGeometry, LowDetailOnlyWhereTooSmallOnScreenToShow) {
    struct Case {
        rt::Mesh mesh;
        float pixelsPerUnit;
        rt::MeshDetail expected;
    };
    const rt::Mesh limb{rt::MeshShape::Capsule, {0.13f, 0.32f, 0.13f}};
    const rt::Mesh torso{rt::MeshShape::RoundedBox, {0.4f, 0.46f, 0.24f}};
    const rt::Mesh tile{rt::MeshShape::RoundedBox, {3.0f, 0.5f, 3.0f}};
    const rt::Mesh eye{rt::MeshShape::Cylinder, {0.1f, 0.04f, 0.125f}};
    const Case cases[] = {
        {limb, 25.0f, rt::MeshDetail::Low},
        {limb, 400.0f, rt::MeshDetail::Full},
        {torso, 25.0f, rt::MeshDetail::Low},
        {torso, 200.0f, rt::MeshDetail::Full},
        {tile, 35.0f, rt::MeshDetail::Low},
        {tile, 150.0f, rt::MeshDetail::Full},
        {eye, 25.0f, rt::MeshDetail::Low},
        {{rt::MeshShape::Sphere, glm::vec3(0.435f)}, 1.0f, rt::MeshDetail::Full},
        {{rt::MeshShape::Box, glm::vec3(0.1f)}, 1.0f, rt::MeshDetail::Full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mesh.shape) * 1000 + static_cast<int>(c.pixelsPerUnit));
        EXPECT_EQ(rt::DetailFor(c.mesh, c.pixelsPerUnit), c.expected);
    }
    for (const rt::Mesh& mesh : {limb, torso, tile, eye})
        EXPECT_LT(rt::GenerateMesh(mesh, rt::MeshDetail::Low).indices.size() * 4,
                  rt::GenerateMesh(mesh, rt::MeshDetail::Full).indices.size() * 3);
}

}  // namespace
