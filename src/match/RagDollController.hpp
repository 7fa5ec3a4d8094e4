#pragma once
// Switches a character between animated movement (the root's collider and dynamic body carry
// it; the bones are kinematic, collider-less and driven by the animator) and ragdoll physics
// (every bone has its collider and a free body; the root is kinematic and collider-less), and
// stands a ragdoll back up with a short tween.
#include <glm/vec3.hpp>
#include <vector>

#include "core/Signal.hpp"
#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

class SkinManager;
namespace rt {
class Collider;
class GameObject;
class RigidBody;
class Transform;
}  // namespace rt

class RagDollController : public rt::Component {
public:
    RagDollController() : rt::Component(false) {}  // no per-frame work
    // The flat shadow under the feet: shown while upright, hidden while a ragdoll.
    rt::Ref<rt::GameObject> fakeShadow;
    // Dispatched when a stand-up has completed.
    Signal OnDisableRagDoll;

    void SetRagDoll(bool enable);
    // Stands the ragdoll up over 0.3 s; OnDisableRagDoll fires at the end.
    void DisableRagDoll();
    // Collects the active colliders and bodies of the hierarchy.
    void Init();
    // Records the current look's hip as the reference for standing up (without a SkinManager
    // there is no hip, and standing up only turns and lifts the root).
    void SetHip();
    // The current look's hip bone (none without a SkinManager).
    const rt::Transform* Hip() const { return _hip; }

protected:
    void awake() override;
    void start() override;

private:
    void OnSkinChange();
    void OnStoodUp();

    rt::Transform* _hip = nullptr;
    std::vector<rt::Collider*> _colliders;
    std::vector<rt::RigidBody*> _rbs;
    rt::RigidBody* _rb = nullptr;
    rt::Collider* _c = nullptr;
    SkinManager* _skinManager = nullptr;
    glm::vec3 _hipInitPos{0.0f};
    glm::vec3 _hipInitRot{0.0f};
    glm::vec3 _posOffset{0.0f};
};
