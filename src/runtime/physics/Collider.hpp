#pragma once
// Base of the collision shapes on game objects.
// A collider moves with the nearest RigidBody at or above its object: the colliders of one body (on
// its object and on descendants without a body of their own) form its compound shape. A collider with
// no rigid body above it is static. A disabled collider takes no part in contacts or queries; a trigger
// pushes nothing and reports the colliders that enter it.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "runtime/Component.hpp"
#include "runtime/physics/Bounds.hpp"
#include "runtime/physics/PoseWatch.hpp"

class btCollisionObject;
class btCollisionShape;

namespace rt {

class RigidBody;

class Collider : public Component {
public:
    ~Collider() override;

    // Offset of the shape from the object's origin, in the object's local (scaled) space.
    const glm::vec3& centre() const { return centre_; }
    void setCentre(const glm::vec3& centre);
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // Surface material; the two sides of a contact multiply their values. The colliders of one
    // compound share the material of its first solid collider.
    float friction() const { return friction_; }
    void setFriction(float friction);
    float restitution() const { return restitution_; }
    void setRestitution(float restitution);

    // World-space axis-aligned box of the collider as its transform stands now.
    virtual Bounds bounds() const = 0;
    // The rigid body this collider moves with; none when it is static or not in the world.
    RigidBody* attachedRigidBody() const;

    void onEnable() override;
    void onDisable() override;

protected:
    // Smallest half extent or radius a shape is built with, so that a zero scale stays a valid shape.
    static constexpr float kMinExtent = 1e-3f;

    explicit Collider(const glm::vec3& centre);
    // Derived classes call this when a dimension changes; the shape is rebuilt before the next step.
    void shapeChanged() { shapeDirty_ = true; }
    // The shape at the given absolute scale of the object, in the collider's frame (origin at centre).
    virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const = 0;
    // Volume at the given scale; a compound spreads its body's mass over its colliders by volume.
    virtual float volume(const glm::vec3& scale) const = 0;

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    friend class ContactTracker;

    // The collider behind a library object: the object's own collider, or child `childIndex` of a
    // body's compound. None when the index names no collider.
    static Collider* fromBullet(const btCollisionObject& object, int childIndex);
    bool inWorld() const { return registration_ != 0; }
    // Solid colliders of a body are children of its compound; the others have an object of their own.
    bool isCompoundChild() const { return owner_ != nullptr && !trigger_; }
    void rebuildShape(const glm::vec3& scale);
    // Position of the shape's origin and rotation of the collider in world space.
    glm::vec3 worldCentre() const;

    glm::vec3 centre_;
    float friction_ = 0.6f;
    float restitution_ = 0.0f;
    bool trigger_ = false;

    // --- kept by the physics world ---
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own library object while static or a trigger
    RigidBody* owner_ = nullptr;                  // the body resolved at the last sync
    uint64_t ownerGeneration_ = 0;                // nonzero: owner_ is on this object, valid for that generation
    uint32_t registration_ = 0;                   // nonzero while in the world, new for every entry
    glm::vec3 builtScale_{-1.0f};                 // scale the shape was built for
    glm::vec3 syncedPosition_{0.0f};              // pose last given to object_
    glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    PoseWatch watch_;                             // while unchanged, object_ stands at the synced pose
    glm::vec3 bodyPosition_{0.0f};  // pose in the owner's frame (before the centre-of-mass shift)
    glm::quat bodyRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool shapeDirty_ = true;
    bool objectDirty_ = true;  // object_ must be rebuilt (new shape or new role)
    bool objectInWorld_ = false;
};

}  // namespace rt
