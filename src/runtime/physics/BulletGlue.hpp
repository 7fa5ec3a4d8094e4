#pragma once
// Conversions between the game's maths types and the physics library's, and the tags that tell which
// of our components a library object belongs to. Included by physics sources only.
#include <LinearMath/btTransform.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace rt {

// btCollisionObject user index: what its user pointer points to.
enum BulletObjectKind : int {
    kBodyObject = 1,      // a RigidBody; the object's shape is the body's compound
    kColliderObject = 2,  // a Collider with an object of its own (static or trigger)
};

inline btVector3 toBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace rt
