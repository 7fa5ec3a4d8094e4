#pragma once
#include <vector>

#include "runtime/physics/Collider.hpp"

namespace rt {

// The convex hull of `points` (object-local, relative to `centre`); a hexagonal tile is the hull of
// its prism's twelve corners.
class ConvexHullCollider : public Collider {
public:
    explicit ConvexHullCollider(std::vector<glm::vec3> points, const glm::vec3& centre = glm::vec3(0.0f));

    const std::vector<glm::vec3>& points() const { return points_; }
    void setPoints(std::vector<glm::vec3> points);

    Bounds bounds() const override;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    float volume(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> points_;
};

}  // namespace rt
