#pragma once
// The character the user steers: runs over the tiles, shoves bots it runs into, grows with
// every credited kill, dances on victory or while the shop is open, and loses in the void.
#include <cstdint>
#include <glm/vec3.hpp>

#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

class SkinManager;
class RagDollController;
namespace rt {
class RigidBody;
class ParticleEffect;
class Transform;
}  // namespace rt

class Player : public rt::Component {
public:
    rt::ParticleEffect* confettiFx = nullptr;
    rt::ParticleEffect* buffFx = nullptr;

    static Player* Instance();

    void Init();
    void VictoryDancing(bool winning = true);
    void IncreaseSize();

    int KillCount() const { return _killCount; }
    float Speed() const { return _speed; }
    float CurrentMultiplier() const { return _currentMultiplier; }
    bool IsOnPlatform() const { return _isOnPlatform; }
    bool IsDancing() const { return _isDancing; }

protected:
    void awake() override;
    void fixedUpdate() override;
    void onCollisionStay(const rt::Collision& collision) override;
    void onCollisionExit(const rt::Collision& collision) override;
    void onTriggerEnter(rt::Collider& other) override;

private:
    void OnKillAllBot();
    void OnOpenShop();
    void SetOnPlatform(bool onPlatform);

    float _speed = 0.0f;
    float _rdPose = 0.0f;
    float _currentMultiplier = 1.0f;
    bool _isOnPlatform = false;
    bool _isPoseRandomized = false;
    bool _isMoving = false;
    bool _isDancing = false;
    rt::RigidBody* _rb = nullptr;
    // The body's velocity going into the last physics step (the steering velocity while on a
    // tile). A shove is measured with it: after the step, the very contact being reported has
    // already taken most of the speed away.
    glm::vec3 _velocityIntoStep{0.0f};
    SkinManager* _skinManager = nullptr;
    RagDollController* _ragDollController = nullptr;
    rt::Ref<rt::GameObject> _mainCamera;
    glm::vec3 _initScale{1.0f};
    int32_t _killCount = 0;
};
