/*
 * Ties a rigid body to another body, or to a point in the world, with a six-degree constraint
 * whose linear axes are locked and whose angular axes are limited. The rest pose is first captured
 * as one joint frame seen from both sides, then the constraint is built from those frames, shifted
 * to the bodies' centres of mass. Changing the connected body, anchor or axes discards the
 * captured pose and asks for a rebuild, while new limits go straight into an existing constraint.
 * The physics world is told of such changes only while the joint is registered.
 */
#include "runtime/physics/CharacterJoint.hpp"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <stdexcept>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/BulletGlue.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/physics/RigidBody.hpp"

namespace rt {

namespace {

constexpr float kMaxSwing = 89.0f;  // the swing-1 limit must stay clear of a quarter turn

// A frame from the joint's local axes: x along the twist axis, y along the swing axis made orthogonal.
glm::quat axesRotation(const glm::vec3& axis, const glm::vec3& swingAxis) {
    const glm::vec3 x = glm::normalize(axis);
    glm::vec3 y = swingAxis - x * glm::dot(x, swingAxis);
    // A swing axis parallel to the twist axis leaves nothing after the projection, so a
    // perpendicular is made from world-style Y, or from X when the twist axis itself is nearly Y.
    if (glm::dot(y, y) < 1e-12f) y = glm::cross(x, std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
    y = glm::normalize(y);
    // The third column is x cross y, which keeps the matrix a right-handed rotation that a
    // quaternion can hold.
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, glm::cross(x, y))));
}

// The library places a body's origin at its centre of mass, so a position in the object's frame is
// moved by it; the rotation is unaffected.
btTransform libraryFrame(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& com) {
    return btTransform(toBullet(rotation), toBullet(position - com));
}

}  // namespace

CharacterJoint::CharacterJoint() : Component(false) {}

CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::setConnectedBody(RigidBody* body) {
    connectedBody_ = body;
    // With the frames marked stale, the next build takes the pose the bodies have at that moment
    // as the new rest pose.
    framesCaptured_ = false;
    dirty_ = true;
    if (registered_) runtime().physics().jointsChanged();
}

void CharacterJoint::setAnchor(const glm::vec3& anchor) {
    anchor_ = anchor;
    framesCaptured_ = false;
    dirty_ = true;
    if (registered_) runtime().physics().jointsChanged();
}

void CharacterJoint::setAxes(const glm::vec3& axis, const glm::vec3& swingAxis) {
    if (glm::dot(axis, axis) < 1e-12f) throw std::invalid_argument("character joint twist axis must not be zero");
    axis_ = axis;
    swingAxis_ = swingAxis;
    framesCaptured_ = false;
    dirty_ = true;
    if (registered_) runtime().physics().jointsChanged();
}

void CharacterJoint::setLimits(const Limits& limits) {
    if (!(limits.twistLower <= limits.twistUpper))
        throw std::invalid_argument("character joint twist lower limit is above its upper limit");
    // Negated like the twist test above, so NaN limits are refused before anything is stored.
    if (!(limits.swing1 >= 0.0f && limits.swing1 <= kMaxSwing && limits.swing2 >= 0.0f && limits.swing2 <= 180.0f))
        throw std::invalid_argument("character joint swing limits must be within 0..89 (swing 1) and 0..180 (swing 2)");
    limits_ = limits;
    if (constraint_) applyLimits();
}

void CharacterJoint::onEnable() { runtime().physics().addJoint(*this); }

void CharacterJoint::onDisable() {
    if (registered_) runtime().physics().removeJoint(*this);
}

// --- kept by the physics world ---

void CharacterJoint::capture(const RigidBody& own, const RigidBody* other) {
    const glm::vec3 position = transform().transformPoint(anchor_);
    const glm::quat rotation = transform().rotation() * axesRotation(axis_, swingAxis_);
    // Expresses the shared joint frame relative to a body by undoing its rotation and position.
    // Scale is left out, so the offset stays in world lengths.
    auto relative = [&](const Transform& t) {
        const glm::quat inverse = glm::inverse(t.rotation());
        return Frame{inverse * (position - t.position()), glm::normalize(inverse * rotation)};
    };
    ownFrame_ = relative(own.transform());
    // Without a connected body the other side is the world, and the frame is stored as it stands.
    otherFrame_ = other ? relative(other->transform()) : Frame{position, rotation};
    capturedOwn_ = &own;
    capturedOther_ = other;
    framesCaptured_ = true;
}

// A rebuild between the same two bodies keeps the earlier frames, so a ragdoll already bent does
// not adopt its bent pose as the rest pose.
void CharacterJoint::captureRestPose(const RigidBody& own, const RigidBody* other) {
    if (!framesCaptured_ || capturedOwn_ != &own || capturedOther_ != other) capture(own, other);
}

void CharacterJoint::build(RigidBody& own, RigidBody* other) {
    captureRestPose(own, other);
    const btTransform ownFrame = libraryFrame(ownFrame_.position, ownFrame_.rotation, own.com_);
    if (other) {
        const btTransform otherFrame = libraryFrame(otherFrame_.position, otherFrame_.rotation, other->com_);
        // The connected body goes in as the library's first body and this one as the second; the
        // frames passed to setFrames follow the same order.
        constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(*other->body_, *own.body_, otherFrame, ownFrame);
    } else {
        btTransform frame = ownFrame;
        constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(*own.body_, frame);
        // The one-body constructor derives the world-side frame from the body's present pose.
        // Setting both frames replaces that with the captured one, so the anchor stays where it
        // was at capture.
        constraint_->setFrames(toBullet(otherFrame_.position, otherFrame_.rotation), ownFrame);
    }
    // Equal lower and upper limits lock an axis, which holds the two anchors together.
    constraint_->setLinearLowerLimit(btVector3(0.0f, 0.0f, 0.0f));
    constraint_->setLinearUpperLimit(btVector3(0.0f, 0.0f, 0.0f));
    applyLimits();
    builtOwn_ = &own;
    builtOther_ = other;
    dirty_ = false;
}

void CharacterJoint::refreshFrames() {
    if (!constraint_) return;
    // The bodies of the last build are used here, because the existing constraint belongs to them.
    // The captured frames stay untouched and only the centre of mass shift is worked out again.
    const btTransform ownFrame = libraryFrame(ownFrame_.position, ownFrame_.rotation, builtOwn_->com_);
    const btTransform otherFrame = builtOther_
                                       ? libraryFrame(otherFrame_.position, otherFrame_.rotation, builtOther_->com_)
                                       : toBullet(otherFrame_.position, otherFrame_.rotation);
    constraint_->setFrames(otherFrame, ownFrame);
}

void CharacterJoint::applyLimits() {
    // The library's angles run against this body's turn relative to the connected one, so the
    // twist range is mirrored (the swing ranges are symmetric).
    const float lower = -glm::radians(limits_.twistUpper);
    // Mirroring swaps the ends as well as the signs: a twist of -20 to 70 degrees becomes -70 to
    // 20, so lower stays below upper.
    const float upper = -glm::radians(limits_.twistLower);
    const float swing1 = glm::radians(limits_.swing1);
    const float swing2 = glm::radians(limits_.swing2);
    constraint_->setAngularLowerLimit(btVector3(lower, -swing1, -swing2));
    constraint_->setAngularUpperLimit(btVector3(upper, swing1, swing2));
}

}  // namespace rt
