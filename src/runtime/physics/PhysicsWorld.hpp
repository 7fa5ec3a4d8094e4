#pragma once
// The rigid-body world on which the frame loop runs its physics steps.
//
// Each step: the world takes the scene as its transforms stand (new and removed colliders and bodies,
// compounds, scales, kinematic and static poses, poses the game set on dynamic bodies), advances the
// simulation, parks dynamic bodies below the kill height, writes dynamic poses back to their
// transforms (parents before children) and runs the contact and trigger callbacks.
//
// Contacts: a pair can touch when at least one side moves with a rigid body (dynamic or kinematic);
// two static colliders never touch, nor do the colliders of one body. A capsule and a box meet through
// contacts worked out directly (CapsuleBoxContact), all other shapes through the library's own
// algorithms; the solver makes setSolverIterations passes a step. Layers take no part in contacts;
// they select colliders for queries (bit `1 << layer` of a mask).
//
// Idle bodies: a kinematic body with no enabled collider moving with it (an upright character's
// bones) can push nothing, so the library does not hold it: no sync into the library, no bounds, no
// solver work, and no joint that involves it. The world still notes each step where its transform
// stands (cheaply: its chain of local values) and reports the velocity and rest the library would,
// so a bone made dynamic keeps the motion of its animation. It enters the library again at the sync
// after it is made dynamic or gains an enabled collider or trigger, or while a joint ties it to a
// dynamic body: such an anchor moves the dynamic body as before (a ragdoll's bones all switch
// together, so none of them anchors another). A joint is in the library only while both its bodies
// are; its rest pose is taken when its bodies first stand in the world together, held or idle.
//
// Bodies and colliders at rest are watched (their transform chains' local values): while nothing on
// the chain changes, their world pose is not computed again, and a body asleep through a step is not
// written back.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/physics/RaycastHit.hpp"

class btCollisionObject;

namespace rt {

class CharacterJoint;
class Collider;
class GameObject;
class RigidBody;
class Runtime;

class PhysicsWorld {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kDefaultKillHeight = -60.0f;

    // What the physics library itself simulates: rigid bodies, collider objects of their own
    // (static colliders and triggers) and joints.
    struct LibraryLoad {
        int bodies = 0;
        int colliderObjects = 0;
        int joints = 0;
    };

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Advances the simulation by one step, then runs the contact and trigger callbacks.
    // `posesSetAt` is the game time at which the scene's transforms were last set (the frame before
    // the step): kinematic bodies report the motion since the last step as a velocity over the game
    // time between the frames that set its two poses, not over the step, so that the frame rate does
    // not change it; the part of that motion a dynamic body above it carried it is measured over
    // the physics time it took. A step that sees no newer poses than the one before (two steps in
    // one frame) leaves their velocities as they were; kinematic bodies are expected to be moved by
    // frame code (or carried).
    void step(float dt, double posesSetAt);
    // Steps taken so far.
    uint64_t stepCount() const;

    const glm::vec3& gravity() const;
    void setGravity(const glm::vec3& gravity);
    // Dynamic bodies whose centre of mass falls below this height stop being simulated.
    float killHeight() const;
    void setKillHeight(float height);
    // As of the last step or query.
    LibraryLoad libraryLoad() const;
    // Passes of the contact and joint solver per step (more: stiffer stacks and joints, more time).
    static constexpr int kDefaultSolverIterations = 10;
    int solverIterations() const;
    void setSolverIterations(int iterations);

    // The colliders on the layers of `layerMask` that touch or overlap the sphere, each once; triggers
    // only when asked. Colliders of objects whose destruction was requested are left out. Queries see
    // the scene as its transforms stand now, objects created this frame included.
    std::vector<Collider*> overlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask = kAllLayers,
                                         bool includeTriggers = false);
    // The first collider on the layers of `layerMask` along the ray within `maxDistance`.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      uint32_t layerMask = kAllLayers, bool includeTriggers = false);
    // A ray against the world as the last physics step left it: nothing is brought up to date with
    // the scene, so the ray takes no part in later steps (drawing casts these; a query that synced
    // the world between steps would make a drawn run play differently from a headless one).
    std::optional<RaycastHit> raycastAsStepped(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                              uint32_t layerMask = kAllLayers, bool includeTriggers = false);

private:
    friend class Collider;
    friend class RigidBody;
    friend class CharacterJoint;

    // --- entry and exit of components (on their enable and disable) ---
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void addJoint(CharacterJoint& joint);
    void removeJoint(CharacterJoint& joint);
    // A joint's settings or a body's kind changed: the joints are gone over at the next sync.
    void jointsChanged();

    // Broadphase pairs worth testing: at least one side moves with a rigid body, not both with the same.
    static bool mayTouch(const btCollisionObject& a, const btCollisionObject& b);
    // The body a collider on `object` moves with: the nearest one at or above it.
    RigidBody* resolveOwner(const GameObject& object) const;
    // Brings the library world up to date with the scene (before a step, a query, or a read of a
    // centre of mass).
    void prepare();
    void prepareQuery();

    // --- sync ---
    void syncBody(RigidBody& body);
    // A body whose transform has not moved since the last sync.
    void rest(RigidBody& body);
    void rebuildBody(RigidBody& body);
    // A kinematic body with no collider and no dynamic body joined to it is idle: out of the library
    // world until one of those changes (RigidBody::wantsIdle). This leaves or enters that state.
    void setIdle(RigidBody& body, bool idle);
    // An idle body enters the library world again.
    void rejoin(RigidBody& body);
    void setSimulated(RigidBody& body, bool simulated);
    void park(RigidBody& body);
    void rebuildColliderObject(Collider& collider);
    void setColliderObjectInWorld(Collider& collider, bool inWorld);
    void syncColliderObject(Collider& collider);
    // The joint's bodies as the scene stands; marks a kinematic body joined to a dynamic one.
    void resolveJoint(CharacterJoint& joint);
    void syncJoint(CharacterJoint& joint);
    void removeConstraint(CharacterJoint& joint);
    void writeBack();
    // The nearest dynamic body the library simulates on an ancestor of the body's object, if any.
    RigidBody* carrierOf(RigidBody& body);
    bool acceptsForQuery(const Collider* collider, uint32_t layerMask, bool includeTriggers) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
