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
        SCOPED_TRACE(static_cast<int>(c.mesh.shape));
        const rt::MeshGeometry g = rt::GenerateMesh(c.mesh);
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

}  // namespace
