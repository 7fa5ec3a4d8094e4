/*
 * Turns a capsule's radius and full height into world bounds, a library shape and a volume. All
 * three go through one scaling step, which yields a radius and half the straight part, so they
 * agree on the proportions.
 */
#include "runtime/physics/CapsuleCollider.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <stdexcept>

#include "runtime/Transform.hpp"

namespace rt {

CapsuleCollider::CapsuleCollider(float radius, float height, const glm::vec3& centre) : Collider(centre) {
    setRadius(radius);
    setHeight(height);
}

void CapsuleCollider::setRadius(float radius) {
    if (!(radius >= 0.0f)) throw std::invalid_argument("capsule collider radius must not be negative");
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (!(height >= 0.0f)) throw std::invalid_argument("capsule collider height must not be negative");
    height_ = height;
    shapeChanged();
}

// Radius 0.5 and height 2 at scale (2, 1, 1) give radius 1 and half segment 1 - 1 = 0, a sphere. A
// height below the diameter ends the same way.
CapsuleCollider::Scaled CapsuleCollider::scaled(const glm::vec3& scale) const {
    const float radius = std::max(radius_ * std::max(scale.x, scale.z), kMinExtent);
    const float height = height_ * scale.y;
    return {radius, std::max(height * 0.5f - radius, 0.0f)};
}

Bounds CapsuleCollider::bounds() const {
    // Mirrored objects have negative scale factors, hence the absolute values.
    const Scaled s = scaled(glm::abs(transform().lossyScale()));
    const glm::vec3 centre = transform().transformPoint(this->centre());
    const glm::vec3 axis = transform().rotation() * glm::vec3(0.0f, s.halfSegment, 0.0f);
    // The caps reach one radius in every direction however the capsule is turned; only the
    // segment's reach depends on rotation.
    const glm::vec3 extent = glm::abs(axis) + glm::vec3(s.radius);
    return {centre - extent, centre + extent};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) const {
    const Scaled s = scaled(scale);
    // The library wants the length of the straight part, not the full height.
    return std::make_unique<btCapsuleShape>(s.radius, 2.0f * s.halfSegment);
}

float CapsuleCollider::volume(const glm::vec3& scale) const {
    const Scaled s = scaled(scale);
    const float r2 = s.radius * s.radius;
    // A cylinder of the straight part plus the two caps, which make one whole sphere.
    return glm::pi<float>() * r2 * (2.0f * s.halfSegment + 4.0f / 3.0f * s.radius);
}

}  // namespace rt
