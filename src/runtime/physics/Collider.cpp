/*
 * Keeps a collider's settings and carries it into and out of the physics world. Centre and
 * material setters only store the value and mark the shape dirty, while enabling, disabling or
 * switching the trigger role of a registered collider goes through the physics world at once.
 * fromBullet runs the other way, from a library object back to the collider behind it.
 */
#include "runtime/physics/Collider.hpp"

#include <btBulletDynamicsCommon.h>

#include <stdexcept>
#include <string>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/BulletGlue.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/physics/RigidBody.hpp"

namespace rt {

namespace {
void requireNonNegative(float value, const char* what) {
    // Written as a negated comparison so that NaN, for which >= is false, is rejected along with
    // negative values.
    if (!(value >= 0.0f)) throw std::invalid_argument(std::string("collider ") + what + " must be at least 0, got " +
                                                      std::to_string(value));
}
}  // namespace

Collider::Collider(const glm::vec3& centre) : Component(false), centre_(centre) {}

Collider::~Collider() = default;

void Collider::setCentre(const glm::vec3& centre) {
    centre_ = centre;
    shapeDirty_ = true;
}

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    if (!inWorld()) {
        trigger_ = trigger;
        return;
    }
    // A new role ends the collider's contacts: it leaves the world and enters it again.
    PhysicsWorld& world = runtime().physics();
    // The flag changes between the two calls because isCompoundChild reads it: removal must still
    // see the old role, and the new entry the new one.
    world.removeCollider(*this);
    trigger_ = trigger;
    world.addCollider(*this);
}

void Collider::setFriction(float friction) {
    requireNonNegative(friction, "friction");
    friction_ = friction;
    shapeDirty_ = true;
}

void Collider::setRestitution(float restitution) {
    requireNonNegative(restitution, "restitution");
    restitution_ = restitution;
    shapeDirty_ = true;
}

RigidBody* Collider::attachedRigidBody() const {
    return inWorld() ? runtime().physics().resolveOwner(gameObject()) : nullptr;
}

void Collider::onEnable() { runtime().physics().addCollider(*this); }

void Collider::onDisable() {
    if (inWorld()) runtime().physics().removeCollider(*this);
}

Collider* Collider::fromBullet(const btCollisionObject& object, int childIndex) {
    switch (object.getUserIndex()) {
        case kColliderObject:
            return static_cast<Collider*>(object.getUserPointer());
        case kBodyObject: {
            const auto* body = static_cast<const RigidBody*>(object.getUserPointer());
            if (object.getCollisionShape() != body->shape_.get())  // a lone member is the body's shape
                return body->members_.empty() ? nullptr : body->members_.front();
            // The index follows the order of members_: with three members, 2 gives the last, while
            // -1 and 3 give none.
            if (childIndex < 0 || childIndex >= static_cast<int>(body->members_.size())) return nullptr;
            return body->members_[static_cast<size_t>(childIndex)];
        }
        default:
            return nullptr;
    }
}

void Collider::rebuildShape(const glm::vec3& scale) {
    shape_ = makeShape(scale);
    builtScale_ = scale;
    // Cleared last, so a makeShape that throws leaves the old shape in place and the mark
    // untouched.
    shapeDirty_ = false;
}

glm::vec3 Collider::worldCentre() const { return transform().transformPoint(centre_); }

}  // namespace rt
