#include "runtime/render/MeshGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace rt {

namespace {
constexpr float kPi = 3.14159265f;
// How finely curves are split: segments around spheres, capsules, cylinders and cones (a multiple
// of 4), rings from pole to pole (even), steps across a rounded edge.
struct Detail {
    int segments, rings, bevelSteps;
};
constexpr Detail kFullDetail{12, 6, 2};
constexpr Detail kLowDetail{8, 4, 1};
// Drawn in low detail, an outline may stray from its true curve by at most this many pixels.
constexpr float kLowDetailMaxErrorPixels = 0.5f;
constexpr float kRoundedBoxRadius = 0.18f;  // edge radius as a share of the smallest side
constexpr float kHexBevel = 0.12f;       // bevel as a share of the smaller of corner radius and height

class Builder {
public:
    explicit Builder(MeshGeometry& g) : g_(g) {}
    uint32_t vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv = {0.0f, 0.0f}) {
        g_.vertices.push_back({p, n, uv});
        return static_cast<uint32_t>(g_.vertices.size() - 1);
    }
    // Adds a triangle facing the side its vertex normals point to.
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3& pa = g_.vertices[a].position;
        const glm::vec3 face = glm::cross(g_.vertices[b].position - pa, g_.vertices[c].position - pa);
        const glm::vec3 normal = g_.vertices[a].normal + g_.vertices[b].normal + g_.vertices[c].normal;
        if (glm::dot(face, face) < 1e-14f) return;  // degenerate (a pole)
        if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
        g_.indices.insert(g_.indices.end(), {a, b, c});
    }
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // A flat quad with one normal (corners in order around it), facing away from the origin.
    void flatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
        glm::vec3 n = glm::cross(b - a, c - a);
        n = glm::dot(n, n) > 0.0f ? glm::normalize(n) : glm::vec3(0.0f, 1.0f, 0.0f);
        if (glm::dot(n, a + b + c + d) < 0.0f) n = -n;
        quad(vertex(a, n, {0, 0}), vertex(b, n, {1, 0}), vertex(c, n, {1, 1}), vertex(d, n, {0, 1}));
    }
    // A grid of vertices given by `at(u, v)` returning position and normal; joined into quads.
    template <class F>
    void grid(int columns, int rows, F at) {
        const uint32_t first = static_cast<uint32_t>(g_.vertices.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                glm::vec3 p, n;
                at(c, r, p, n);
                vertex(p, n, {static_cast<float>(c) / columns, static_cast<float>(r) / rows});
            }
        const auto index = [&](int c, int r) { return first + static_cast<uint32_t>(r * (columns + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) quad(index(c, r), index(c + 1, r), index(c + 1, r + 1), index(c, r + 1));
    }

private:
    MeshGeometry& g_;
};

void box(Builder& b, const glm::vec3& half) {
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 corner[4];
            const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                corner[i][axis] = sign * half[axis];
                corner[i][u] = us[i] * half[u];
                corner[i][v] = vs[i] * half[v];
            }
            glm::vec3 n(0.0f);
            n[axis] = sign;
            b.quad(b.vertex(corner[0], n, {0, 0}), b.vertex(corner[1], n, {1, 0}), b.vertex(corner[2], n, {1, 1}),
                   b.vertex(corner[3], n, {0, 1}));
        }
}

// Grid coordinates along one side: the rounded strip, the flat middle, the other rounded strip.
std::vector<float> roundedCoordinates(float half, float radius, int steps) {
    std::vector<float> out;
    for (int i = 0; i <= steps; ++i) {
        const float a = (static_cast<float>(i) / steps) * kPi / 2.0f;
        out.push_back(-half + radius - radius * std::cos(a));
    }
    for (int i = steps; i >= 0; --i) {
        const float a = (static_cast<float>(i) / steps) * kPi / 2.0f;
        out.push_back(half - radius + radius * std::cos(a));
    }
    return out;
}

void roundedBox(Builder& b, const glm::vec3& size, int steps) {
    const glm::vec3 half = size * 0.5f;
    const float radius = kRoundedBoxRadius * std::min({size.x, size.y, size.z});
    const glm::vec3 inner = half - glm::vec3(radius);
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const std::vector<float> us = roundedCoordinates(half[u], radius, steps),
                                     vs = roundedCoordinates(half[v], radius, steps);
            const int n = static_cast<int>(us.size()) - 1;
            b.grid(n, n, [&](int c, int r, glm::vec3& p, glm::vec3& normal) {
                glm::vec3 flat(0.0f);
                flat[axis] = sign * half[axis];
                flat[u] = us[static_cast<size_t>(c)];
                flat[v] = vs[static_cast<size_t>(r)];
                const glm::vec3 core = glm::clamp(flat, -inner, inner);
                glm::vec3 d = flat - core;
                normal = glm::dot(d, d) > 0.0f ? glm::normalize(d) : glm::vec3(0.0f);
                p = core + normal * radius;
            });
        }
}

// Pointy corners on x; the prism is squeezed on z to the mesh's depth.
void hexPrism(Builder& b, const glm::vec3& size) {
    const float radius = size.x * 0.5f, h = size.y * 0.5f;
    const float zScale = size.z / (2.0f * radius * 0.8660254f);
    const float bevel = kHexBevel * std::min(radius, size.y);
    const auto at = [&](int i, float r, float y) {
        const float a = static_cast<float>(i % 6) * kPi / 3.0f;
        return glm::vec3(r * std::cos(a), y, r * std::sin(a) * zScale);
    };
    for (float sign : {1.0f, -1.0f}) {
        const glm::vec3 n(0.0f, sign, 0.0f);
        const uint32_t centre = b.vertex({0.0f, sign * h, 0.0f}, n, {0.5f, 0.5f});
        for (int i = 0; i < 6; ++i) {
            const glm::vec3 p0 = at(i, radius - bevel, sign * h), p1 = at(i + 1, radius - bevel, sign * h);
            b.triangle(centre, b.vertex(p0, n, {0.5f + p0.x / size.x, 0.5f + p0.z / size.z}),
                       b.vertex(p1, n, {0.5f + p1.x / size.x, 0.5f + p1.z / size.z}));
            // bevel from the face to the side
            b.flatQuad(at(i, radius - bevel, sign * h), at(i + 1, radius - bevel, sign * h),
                       at(i + 1, radius, sign * (h - bevel)), at(i, radius, sign * (h - bevel)));
        }
    }
    for (int i = 0; i < 6; ++i)
        b.flatQuad(at(i, radius, h - bevel), at(i + 1, radius, h - bevel), at(i + 1, radius, -h + bevel),
                   at(i, radius, -h + bevel));
}

// A sphere of `radius` split at its equator and pulled apart by `stretch` (a capsule when > 0).
void roundBody(Builder& b, float radius, float stretch, const Detail& d) {
    const int rings = d.rings + (stretch > 0.0f ? 1 : 0);
    b.grid(d.segments, rings, [&](int c, int r, glm::vec3& p, glm::vec3& n) {
        const int upper = stretch > 0.0f && r > d.rings / 2 ? r - 1 : r;
        const float polar = static_cast<float>(upper) / d.rings * kPi;
        const float around = static_cast<float>(c) / d.segments * 2.0f * kPi;
        n = {std::sin(polar) * std::cos(around), -std::cos(polar), std::sin(polar) * std::sin(around)};
        const float shift = stretch > 0.0f ? (r > d.rings / 2 ? stretch : -stretch) : 0.0f;
        p = n * radius + glm::vec3(0.0f, shift, 0.0f);
    });
}

void cylinder(Builder& b, float topRadius, int segments) {
    b.grid(segments, 1, [&](int c, int r, glm::vec3& p, glm::vec3& n) {
        const float a = static_cast<float>(c) / segments * 2.0f * kPi;
        const float radius = r == 0 ? 0.5f : topRadius;
        p = {radius * std::cos(a), r == 0 ? -0.5f : 0.5f, radius * std::sin(a)};
        n = glm::normalize(glm::vec3(std::cos(a), 0.5f - topRadius, std::sin(a)));
    });
    for (float sign : {-1.0f, 1.0f}) {
        const float radius = sign < 0.0f ? 0.5f : topRadius;
        if (radius <= 0.0f) continue;
        const glm::vec3 n(0.0f, sign, 0.0f);
        const uint32_t centre = b.vertex({0.0f, sign * 0.5f, 0.0f}, n, {0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            const float a0 = static_cast<float>(i) / segments * 2.0f * kPi;
            const float a1 = static_cast<float>(i + 1) / segments * 2.0f * kPi;
            b.triangle(centre,
                       b.vertex({radius * std::cos(a0), sign * 0.5f, radius * std::sin(a0)}, n,
                                {0.5f + std::cos(a0) / 2, 0.5f + std::sin(a0) / 2}),
                       b.vertex({radius * std::cos(a1), sign * 0.5f, radius * std::sin(a1)}, n,
                                {0.5f + std::cos(a1) / 2, 0.5f + std::sin(a1) / 2}));
        }
    }
}

void ring(Builder& b) {
    b.grid(kFullDetail.segments * 2, 1, [&](int c, int r, glm::vec3& p, glm::vec3& n) {
        const float a = static_cast<float>(c) / (kFullDetail.segments * 2) * 2.0f * kPi;
        const float radius = r == 0 ? 0.5f * kRingInnerShare : 0.5f;
        p = {radius * std::cos(a), 0.0f, radius * std::sin(a)};
        n = {0.0f, 1.0f, 0.0f};
    });
}
// How far a curve split into steps of `angle` strays from the true curve, as a share of its radius.
float sagitta(float angle) { return 1.0f - std::cos(angle / 2.0f); }
}  // namespace

MeshDetail DetailFor(const Mesh& mesh, float pixelsPerUnit) {
    // Largest stray of the low-detail outline, as a share of the rounding's radius, and that radius.
    float share = 0.0f, radius = 0.0f;
    switch (mesh.shape) {
        case MeshShape::Capsule:
        case MeshShape::Cylinder:
        case MeshShape::Cone:
            share = sagitta(2.0f * kPi / kLowDetail.segments);
            radius = 0.5f * std::max(mesh.size.x, mesh.size.z);
            break;
        case MeshShape::RoundedBox:
            // Each face turns its rounded edges through 45 degrees (the neighbouring face the rest).
            share = sagitta(kPi / 4.0f / kLowDetail.bevelSteps);
            radius = kRoundedBoxRadius * std::min({mesh.size.x, mesh.size.y, mesh.size.z});
            break;
        default: return MeshDetail::Full;  // spheres (heads) keep their detail; other shapes have one
    }
    return share * radius * pixelsPerUnit < kLowDetailMaxErrorPixels ? MeshDetail::Low : MeshDetail::Full;
}

bool HasLowDetail(MeshShape shape) {
    return shape == MeshShape::Capsule || shape == MeshShape::Cylinder || shape == MeshShape::Cone ||
           shape == MeshShape::RoundedBox;
}

bool MeshBuiltAtSize(MeshShape shape) {
    return shape == MeshShape::RoundedBox || shape == MeshShape::HexPrism || shape == MeshShape::Capsule;
}

MeshGeometry GenerateMesh(const Mesh& mesh, MeshDetail detail) {
    MeshGeometry g;
    Builder b(g);
    const Detail& d = detail == MeshDetail::Low ? kLowDetail : kFullDetail;
    switch (mesh.shape) {
        case MeshShape::Box: box(b, glm::vec3(0.5f)); break;
        case MeshShape::RoundedBox: roundedBox(b, mesh.size, d.bevelSteps); break;
        case MeshShape::HexPrism: hexPrism(b, mesh.size); break;
        case MeshShape::Capsule: {
            const float radius = mesh.size.x * 0.5f;
            roundBody(b, radius, std::max(0.0f, mesh.size.y * 0.5f - radius), d);
            break;
        }
        case MeshShape::Sphere: roundBody(b, 0.5f, 0.0f, d); break;
        case MeshShape::Cylinder: cylinder(b, 0.5f, d.segments); break;
        case MeshShape::Cone: cylinder(b, 0.0f, d.segments); break;
        case MeshShape::Quad: {
            const glm::vec3 n(0.0f, 0.0f, -1.0f);
            // Seen from its front (-z), u runs left to right along +x and v bottom to top along +y.
            b.quad(b.vertex({-0.5f, -0.5f, 0.0f}, n, {0, 0}), b.vertex({0.5f, -0.5f, 0.0f}, n, {1, 0}),
                   b.vertex({0.5f, 0.5f, 0.0f}, n, {1, 1}), b.vertex({-0.5f, 0.5f, 0.0f}, n, {0, 1}));
            break;
        }
        case MeshShape::Ring: ring(b); break;
        case MeshShape::Custom: break;  // comes from a MeshFilter
    }
    return g;
}

}  // namespace rt
