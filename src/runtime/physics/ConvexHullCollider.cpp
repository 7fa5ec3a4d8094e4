#include "runtime/physics/ConvexHullCollider.hpp"

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletDynamicsCommon.h>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <limits>
#include <stdexcept>

#include "runtime/Transform.hpp"
#include "runtime/physics/BulletGlue.hpp"

namespace rt {

namespace {
// The collision margin wraps the hull; the hull is shrunk by it first so the surface stays where the
// points put it (a character stands on the tile's top face, not a margin above it).
constexpr float kHullMargin = 0.04f;
constexpr float kHullShrinkClamp = 0.25f;  // never shrink by more than this share of the hull's inner radius
constexpr float kThinHullMargin = 0.001f;  // for hulls too flat to shrink
}  // namespace

ConvexHullCollider::ConvexHullCollider(std::vector<glm::vec3> points, const glm::vec3& centre) : Collider(centre) {
    setPoints(std::move(points));
}

void ConvexHullCollider::setPoints(std::vector<glm::vec3> points) {
    if (points.empty()) throw std::invalid_argument("convex hull collider needs at least one point");
    points_ = std::move(points);
    shapeChanged();
}

Bounds ConvexHullCollider::bounds() const {
    const glm::mat4 m = transform().localToWorldMatrix();
    Bounds b{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    for (const glm::vec3& p : points_) {
        const glm::vec3 w = glm::vec3(m * glm::vec4(centre() + p, 1.0f));
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

std::unique_ptr<btCollisionShape> ConvexHullCollider::makeShape(const glm::vec3& scale) const {
    std::vector<float> coords;
    coords.reserve(points_.size() * 3);
    for (const glm::vec3& p : points_) {
        const glm::vec3 s = p * scale;
        coords.insert(coords.end(), {s.x, s.y, s.z});
    }
    btConvexHullComputer hull;
    const btScalar shrunk = hull.compute(coords.data(), 3 * sizeof(float), static_cast<int>(points_.size()),
                                         kHullMargin, kHullShrinkClamp);
    auto shape = std::make_unique<btConvexHullShape>();
    if (shrunk > 0.0f && hull.vertices.size() > 0) {
        for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i], false);
        shape->setMargin(shrunk);
    } else {
        for (size_t i = 0; i < coords.size(); i += 3)
            shape->addPoint(btVector3(coords[i], coords[i + 1], coords[i + 2]), false);
        shape->setMargin(kThinHullMargin);
    }
    shape->recalcLocalAabb();
    return shape;
}

float ConvexHullCollider::volume(const glm::vec3& scale) const {
    // The box around the hull: good enough to share a body's mass among its colliders.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& p : points_) {
        lo = glm::min(lo, p * scale);
        hi = glm::max(hi, p * scale);
    }
    const glm::vec3 s = hi - lo;
    return s.x * s.y * s.z;
}

}  // namespace rt
