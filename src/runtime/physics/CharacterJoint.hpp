#pragma once
// A ragdoll joint between the rigid body on this object and a connected body (by default the nearest
// rigid body above this object; none joins it to a fixed point in the world). The anchor stays shared;
// rotation is limited about three axes of the joint frame: the twist `axis`, `swingAxis` (swing 1) and
// their cross product (swing 2). The relative pose of the two bodies when they first stand in the
// world together is its rest pose. A joint between two kinematic bodies does nothing, and the library
// holds it only while it holds both bodies.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

class btGeneric6DofSpring2Constraint;

namespace rt {

class RigidBody;

class CharacterJoint : public Component {
public:
    // Degrees. Twist: this body's turn about the twist axis relative to the connected body, by the
    // right-hand rule, from lower to upper. Each swing symmetric within ± its limit (swing 1 below 90).
    struct Limits {
        float twistLower = -20.0f;
        float twistUpper = 70.0f;
        float swing1 = 40.0f;
        float swing2 = 40.0f;
    };

    CharacterJoint();
    ~CharacterJoint() override;

    RigidBody* connectedBody() const { return connectedBody_.get(); }
    // None: the nearest rigid body above this object at the time the joint is built.
    void setConnectedBody(RigidBody* body);
    // In this object's local space.
    const glm::vec3& anchor() const { return anchor_; }
    void setAnchor(const glm::vec3& anchor);
    const glm::vec3& axis() const { return axis_; }
    const glm::vec3& swingAxis() const { return swingAxis_; }
    void setAxes(const glm::vec3& axis, const glm::vec3& swingAxis);
    const Limits& limits() const { return limits_; }
    void setLimits(const Limits& limits);

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    struct Frame {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // Takes the rest pose from the bodies as they stand, unless it was taken for these bodies.
    void captureRestPose(const RigidBody& own, const RigidBody* other);
    // Makes the constraint between `own` and `other` (null: the world); the world adds it.
    void build(RigidBody& own, RigidBody* other);
    // Frames of the built constraint after a body's centre of mass moved.
    void refreshFrames();
    void applyLimits();
    void capture(const RigidBody& own, const RigidBody* other);

    Ref<RigidBody> connectedBody_;
    glm::vec3 anchor_{0.0f};
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    glm::vec3 swingAxis_{0.0f, 1.0f, 0.0f};
    Limits limits_;

    // --- kept by the physics world ---
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    RigidBody* own_ = nullptr;  // the bodies as of the world's last joint pass
    RigidBody* other_ = nullptr;
    uint64_t ownGeneration_ = 0;  // the world's body generation own_ was looked up in
    RigidBody* builtOwn_ = nullptr;
    RigidBody* builtOther_ = nullptr;
    Frame ownFrame_;    // joint frame in the own body's object frame, captured when the bodies first meet
    Frame otherFrame_;  // in the connected body's object frame, or in the world
    const RigidBody* capturedOwn_ = nullptr;  // the bodies the frames were captured for (compared only)
    const RigidBody* capturedOther_ = nullptr;
    bool framesCaptured_ = false;
    bool registered_ = false;
    bool dirty_ = true;  // settings changed: rebuild the constraint
};

}  // namespace rt
