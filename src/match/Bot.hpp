#pragma once
// A computer-controlled opponent: wanders between random points, runs to the tile a round
// gives it, freezes while tiles drop, flies off as a ragdoll when shoved, gets up again on a
// tile and leaves the match when its head reaches the fall zone.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "runtime/Component.hpp"
#include "runtime/Sequence.hpp"

class SquashAndStretch;
class SkinManager;
class RagDollController;
class BotHead;
namespace rt {
class Animator;
class RigidBody;
class HighlightEffect;
}  // namespace rt

class Bot : public rt::Component {
public:
    std::string hitFx;                          // template copied at the contact point of a hit
    rt::HighlightEffect* highlightEffect = nullptr;
    SquashAndStretch* squash = nullptr;         // the hit's squash (none: the bot keeps its shape)

    void SetDestination(const glm::vec3& des);
    void SetRandomDestination();
    rt::Sequence Hit(float strength, glm::vec3 explodePoint, float upwardModifier, glm::vec3 contactPoint);
    rt::Sequence GetUp();
    void Fall();

    bool IsRagDoll() const { return _isRagDoll; }
    // Whether a fall now would count as the player's kill.
    bool FallWouldCount() const { return _isRagDoll || _hitTime > 0.0f; }
    bool IsOnPlatform() const { return _isOnPlatform; }
    bool HitAllowed() const { return _hitAllow; }
    float HitTime() const { return _hitTime; }
    const glm::vec3& Destination() const { return _des; }
    bool WandersRandomly() const { return _randomDestination; }
    float IdleTime() const { return _idleTime; }
    BotHead* Head() const { return _head; }

protected:
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionStay(const rt::Collision& collision) override;
    void onCollisionExit(const rt::Collision& collision) override;
    void onTriggerEnter(rt::Collider& other) override;

private:
    void Move(float dt);
    // The ragdoll rests on the arena: its head lies on a tile, and head and hip are at the tiles'
    // height (not on a tile dropping into the void, nor hanging over an edge).
    bool LiesOnArena() const;
    // The head (the root, without one) is below the void's fall zone.
    bool HasSunkPastFallZone() const;
    void OnGetUpComplete();
    void SetRootVelocity(const glm::vec3& horizontal);
    rt::Animator* CurrentAnimator() const;

    float _speed = 0.0f;
    float _rdPose = 0.0f;
    float _runTime = 0.0f;
    float _idleTime = 0.0f;
    float _collisionTime = 0.0f;
    float _hitTime = 0.0f;
    bool _hitAllow = true;
    bool _isPoseRandomized = false;
    bool _isRagDoll = false;
    bool _isOnPlatform = false;
    bool _randomDestination = true;
    SkinManager* _skinManager = nullptr;
    rt::RigidBody* _rb = nullptr;
    RagDollController* _ragDollController = nullptr;
    rt::SequenceHandle _getUpSequence;
    glm::vec3 _des{0.0f};
    // The horizontal velocity steered this frame, held through each physics step until the next
    // frame steers again, so that two steps in one frame do not slow the run.
    glm::vec3 _steerVelocity{0.0f};
    bool _steeredThisFrame = false;
    BotHead* _head = nullptr;
    std::vector<rt::RigidBody*> _hitBodies;  // working list of a hit, kept from hit to hit
};
