#pragma once
// A simulated body. Dynamic: moved by gravity, forces and contacts; after each step it writes its world
// pose back to its transform, and a pose the game sets on the transform moves the body there (keeping
// its velocity). Kinematic: follows its transform and pushes dynamic bodies with the speed of that
// motion. Its shape is the compound of the colliders on its object and on descendants that have no
// rigid body of their own; its centre of mass is their volume-weighted centre. An object carries at
// most one rigid body.
//
// A dynamic body whose centre of mass falls below the world's kill height leaves the simulation: it
// sleeps where it is, with zero velocity, until it is made kinematic or its transform is set back
// above that height.
//
// A kinematic body without colliders (an upright character's bones) pushes nothing, so the world
// keeps it out of the library's simulation: it follows its transform at little cost to the step, and
// reports the same velocity and rest as a kinematic body inside it (its velocity is worked out from
// its last two step poses, over the game time between the frames that set them, when first read, so
// a bone made dynamic keeps the motion of its animation at any frame rate).
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "runtime/Component.hpp"
#include "runtime/physics/IdleMotion.hpp"
#include "runtime/physics/PoseWatch.hpp"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace rt {

class Collider;

class RigidBody : public Component {
public:
    explicit RigidBody(float mass = 1.0f, bool kinematic = false);
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    bool isKinematic() const { return kinematic_; }
    // Takes effect at once for impulses and velocities; switching to kinematic stops the body.
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    // Drag: each step divides the velocity by (1 + damping × step seconds). 0 keeps it.
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float damping);
    // Stops rotation about the chosen world axes (an upright character freezes x and z).
    void setFreezeRotation(bool x, bool y, bool z);
    glm::bvec3 freezeRotation() const { return freezeRotation_; }

    // World velocity of the centre of mass. A kinematic body reports the motion of its last step,
    // over the game time that motion took (the frames that set its poses), and ignores set
    // velocities; made dynamic, it leaves with that velocity.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    // Radians per second about world axes.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& velocity);
    // A force applied through the centre of mass during the next step. Ignored while kinematic.
    void addForce(const glm::vec3& force);
    // An instant change of momentum at the centre of mass. Ignored while kinematic.
    void addImpulse(const glm::vec3& impulse);
    // With p the centre of mass, c' = centre - (0, upwardModifier, 0) and d = p - c': nothing when
    // |d| > radius; otherwise an impulse of strength × (1 - |d| / radius) along d / |d| (straight up
    // when |d| is 0), at the centre of mass.
    void addExplosionImpulse(float strength, const glm::vec3& centre, float radius, float upwardModifier);
    glm::vec3 worldCenterOfMass() const;
    // True while the simulation has put the body to rest (a kinematic body rests while its transform
    // stays put), or it is below the kill height.
    bool sleeping() const;
    void wakeUp();
    // Where to draw the body between physics steps: its pose blended from the step before the last
    // one (`blend` 0) to the last one (1). False when the last step did not move it or code has
    // moved it since: it is drawn where its transform stands.
    bool drawnPose(float blend, glm::vec3& position, glm::quat& rotation) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class CharacterJoint;

    using Pose = IdleMotion::Pose;

    bool inWorld() const { return registration_ != 0; }
    // Rebuilds the compound from `members_`, the mass properties and flags, and puts the library body
    // at the transform's pose. Velocities are kept.
    void rebuild(const glm::vec3& gravity, float stepSeconds);
    void applyDamping(float stepSeconds);
    void applyGravity(const glm::vec3& gravity);
    // World position of the centre of mass for the object standing at (position, rotation).
    glm::vec3 comPosition(const glm::vec3& position, const glm::quat& rotation) const;
    // Pose of a member collider in this body's frame, for the body standing at (position, rotation).
    void placeMember(Collider& member, const glm::vec3& position, const glm::quat& inverseRotation) const;
    // True when a member on a descendant object has moved within the body since the last rebuild
    // (only a body with such members, remoteMembers_, can have one).
    bool membersMoved() const;
    // Kinematic with no collider, no riding trigger and no dynamic body joined to it.
    bool wantsIdle() const { return kinematic_ && members_.empty() && riders_ == 0 && !anchoring_; }
    void writeBack();
    void rememberPose();
    // What the library notes of a kinematic body at the start of a step, kept for it too; for an
    // idle body the velocity of the step's motion, over `motionSeconds` of game time (0: no new
    // poses since the last step, nothing to record), is left to `settleMotion`. `carried` is the
    // correction for the part of the motion a dynamic body above it made (see PhysicsWorld::step).
    void recordStepMotion(float motionSeconds, const glm::vec3& carried);
    // Gives the library body the velocity of a recorded step motion; every read or change of its
    // velocity goes through here first.
    void settleMotion() const;

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    glm::bvec3 freezeRotation_{false, false, false};

    // --- kept by the physics world ---
    std::unique_ptr<btCompoundShape> shape_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> members_;  // compound children, in order; a removed one leaves a null slot
    std::vector<std::unique_ptr<btCollisionShape>> retired_;  // shapes of removed members, until the rebuild
    glm::vec3 com_{0.0f};             // centre of mass in the object's unscaled frame
    glm::vec3 syncedPosition_{0.0f};  // transform pose at the last sync or write-back
    glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    PoseWatch watch_;                 // while unchanged, the transform still stands at the synced pose
    Pose stepPose_;                   // kinematic in the library world: the pose its last step began at
    glm::vec3 carriedCorrection_{0.0f};  // added to the velocity of the idle motion when it is settled
    RigidBody* above_ = nullptr;      // the nearest body on an ancestor object, as of `aboveGeneration_`
    uint64_t aboveGeneration_ = 0;
    mutable IdleMotion idleMotion_;   // while idle: its motion, worked out when needed
    uint32_t registration_ = 0;       // nonzero while in the world
    int depth_ = 0;                   // ancestors of the object; parents write back before children
    int riders_ = 0;                  // triggers moving with the body
    bool remoteMembers_ = false;      // some member sits on a descendant object
    bool dirty_ = true;               // compound, mass or flags must be rebuilt
    bool simulated_ = false;          // the library body is in the library world
    bool parked_ = false;             // below the kill height
    bool idle_ = false;               // kinematic with no collider: kept out of the library world
    bool anchoring_ = false;          // joined to a dynamic body, as of the last joint pass
    bool asleepAtStep_ = false;       // the library had the body asleep as the current step began
    Pose drawFrom_;                   // pose before and after the last step that moved it
    Pose drawTo_;
    uint64_t drawStep_ = 0;           // the world's step count at that step
};

}  // namespace rt
