#pragma once
// The rigid-body world on which the frame loop runs its physics steps.
//
// Each step: the world takes the scene as its transforms stand (new and removed colliders and bodies,
// compounds, scales, kinematic and static poses, poses the game set on dynamic bodies), advances the
// simulation, parks dynamic bodies below the kill height, writes dynamic poses back to their
// transforms (parents before children) and runs the contact and trigger callbacks.
//
// Contacts: a pair can touch when at least one side moves with a rigid body (dynamic or kinematic);
// two static colliders never touch, nor do the colliders of one body. Layers take no part in contacts;
// they select colliders for queries (bit `1 << layer` of a mask).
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

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Advances the simulation by one step, then runs the contact and trigger callbacks.
    void step(float dt);

    const glm::vec3& gravity() const;
    void setGravity(const glm::vec3& gravity);
    // Dynamic bodies whose centre of mass falls below this height stop being simulated.
    float killHeight() const;
    void setKillHeight(float height);

    // The colliders on the layers of `layerMask` that touch or overlap the sphere, each once; triggers
    // only when asked. Colliders of objects whose destruction was requested are left out. Queries see
    // the scene as its transforms stand now, objects created this frame included.
    std::vector<Collider*> overlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask = kAllLayers,
                                         bool includeTriggers = false);
    // The first collider on the layers of `layerMask` along the ray within `maxDistance`.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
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
    void rebuildBody(RigidBody& body);
    void setSimulated(RigidBody& body, bool simulated);
    void park(RigidBody& body);
    void rebuildColliderObject(Collider& collider);
    void setColliderObjectInWorld(Collider& collider, bool inWorld);
    void syncColliderObject(Collider& collider);
    void syncJoint(CharacterJoint& joint);
    void removeConstraint(CharacterJoint& joint);
    void writeBack();
    bool acceptsForQuery(const Collider* collider, uint32_t layerMask, bool includeTriggers) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
