/*
 * Keeps a box's local size and derives from it the world bounds, the library's shape and the
 * volume. The bounds read the object's transform themselves, while shape and volume use the scale
 * handed in.
 */
#include "runtime/physics/BoxCollider.hpp"

#include <btBulletDynamicsCommon.h>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <stdexcept>

#include "runtime/Transform.hpp"
#include "runtime/physics/BulletGlue.hpp"

namespace rt {

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& centre) : Collider(centre) { setSize(size); }

void BoxCollider::setSize(const glm::vec3& size) {
    // Written as a negated test so that NaN is refused too; zero passes.
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f))
        throw std::invalid_argument("box collider size must not be negative");
    size_ = size;
    shapeChanged();
}

Bounds BoxCollider::bounds() const {
    const glm::mat4 m = transform().localToWorldMatrix();
    const glm::vec3 centre = glm::vec3(m * glm::vec4(this->centre(), 1.0f));
    const glm::vec3 half = size_ * 0.5f;
    // Each world axis gathers the projections of the three scaled, rotated half edges.
    glm::vec3 extent(0.0f);
    // A 2x2x2 box turned 45 degrees about Y reaches 0.707 + 0.707 = 1.414 along world X.
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(glm::vec3(m[axis])) * half[axis];
    return {centre - extent, centre + extent};
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const {
    // The floor applies to half extents, so a flat box still gets some thickness here, though its
    // volume stays zero.
    return std::make_unique<btBoxShape>(toBullet(glm::max(size_ * scale * 0.5f, glm::vec3(kMinExtent))));
}

float BoxCollider::volume(const glm::vec3& scale) const {
    const glm::vec3 s = size_ * scale;
    return s.x * s.y * s.z;
}

}  // namespace rt
