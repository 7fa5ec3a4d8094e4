/*
 * Derives a Bullet sphere, world bounds and a volume from one radius, all through scaledRadius, so
 * a non-uniformly scaled object still counts as a true sphere.
 */
#include "runtime/physics/SphereCollider.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <stdexcept>

#include "runtime/Transform.hpp"

namespace rt {

SphereCollider::SphereCollider(float radius, const glm::vec3& centre) : Collider(centre) { setRadius(radius); }

void SphereCollider::setRadius(float radius) {
    // The negated comparison also rejects NaN, which would pass a plain test for radius < 0. Zero
    // is accepted.
    if (!(radius >= 0.0f)) throw std::invalid_argument("sphere collider radius must not be negative");
    radius_ = radius;
    shapeChanged();
}

float SphereCollider::scaledRadius(const glm::vec3& scale) const {
    return radius_ * std::max({scale.x, scale.y, scale.z});
}

Bounds SphereCollider::bounds() const {
    const glm::vec3 centre = transform().transformPoint(this->centre());
    // Takes the absolute scale so that a mirrored axis of -2 counts as 2.
    const glm::vec3 extent(scaledRadius(glm::abs(transform().lossyScale())));
    return {centre - extent, centre + extent};
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const {
    // volume() has no such floor: a radius of 0 gives volume 0.
    return std::make_unique<btSphereShape>(std::max(scaledRadius(scale), kMinExtent));
}

float SphereCollider::volume(const glm::vec3& scale) const {
    const float r = scaledRadius(scale);
    return 4.0f / 3.0f * glm::pi<float>() * r * r * r;
}

}  // namespace rt
