#include "match/Bot.hpp"

// Index: start - per frame and steering - contacts - hit and get-up - fall

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "audio/AudioAssistant.hpp"
#include "audio/ZVVibrate.hpp"
#include "core/ConfigManager.hpp"
#include "core/MatchTrace.hpp"
#include "match/BotHead.hpp"
#include "match/GameController.hpp"
#include "match/HitFeel.hpp"
#include "match/Map.hpp"
#include "match/RagDollController.hpp"
#include "match/SkinManager.hpp"
#include "runtime/Animator.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/physics/Collision.hpp"
#include "runtime/physics/RigidBody.hpp"
#include "runtime/render/HighlightEffect.hpp"

namespace {
constexpr float kArrivalDistance = 0.7f;
constexpr float kMaxRunSeconds = 5.0f;
constexpr float kSeekIdleSeconds = 10.0f;   // stands on a round's tile for the rest of the round
constexpr float kKillWindowSeconds = 4.0f;
constexpr float kRetargetContactSeconds = 0.5f;
constexpr float kHitCooldownSeconds = 0.5f;
constexpr float kGetUpDelaySeconds = 1.5f;
constexpr float kExplosionRadius = 5.0f;
// How fast a running bot turns toward its destination: the angle left shrinks by this rate per
// second of game time (about five sixths of it stays from one 60 Hz frame to the next).
constexpr float kTurnRatePerSecond = 10.94f;
}  // namespace

rt::Animator* Bot::CurrentAnimator() const {
    return _skinManager && _skinManager->currentSkinGroup ? _skinManager->currentSkinGroup->animator : nullptr;
}

// --- start ---

void Bot::start() {
    rt::Random& random = runtime().random();
    _speed = ConfigManager::Instance()->Game.BotSpeed;
    _idleTime = random.rangeFloat(0.0f, 1.5f);
    _runTime = 0.0f;
    _collisionTime = 0.0f;
    _hitTime = 0.0f;
    _randomDestination = true;
    _des = GameController::Instance()->GetRandomPos();
    _rb = gameObject().getComponent<rt::RigidBody>();
    _skinManager = gameObject().getComponent<SkinManager>();
    _ragDollController = gameObject().getComponent<RagDollController>();
    _head = gameObject().getComponentInChildren<BotHead>();
    // Room for every body a hit pushes (those of the shown look), made now rather than at the first hit.
    gameObject().getComponentsInChildren(_hitBodies);
    _hitBodies.clear();
    if (_ragDollController) _ragDollController->OnDisableRagDoll.Subscribe(this, &Bot::OnGetUpComplete);
    _hitAllow = true;
    if (_ragDollController) _ragDollController->SetRagDoll(false);
}

// --- per frame and steering ---

void Bot::update() {
    const float dt = runtime().time().deltaTime;
    if (HasSunkPastFallZone()) {
        // Missed the fall zone (thrown or walked off beyond it): out all the same.
        Fall();
        return;
    }
    _steeredThisFrame = false;
    if (!_isRagDoll && _isOnPlatform) {
        if (GameController::Instance()->isPlatformFalling) {
            if (rt::Animator* animator = CurrentAnimator()) animator->setFloat("Speed", 0.0f);
            return;  // frozen: no steering, and the kill window waits
        }
        Move(dt);
    }
    _hitTime -= dt;
}

void Bot::SetRootVelocity(const glm::vec3& horizontal) {
    // Only the horizontal motion is steered; gravity keeps the vertical one, so a bot that runs
    // past a tile's edge falls instead of hovering.
    if (!_rb) return;
    const glm::vec3 v = _rb->velocity();
    _rb->setVelocity({horizontal.x, v.y, horizontal.z});
    _steerVelocity = horizontal;
    _steeredThisFrame = true;
}

void Bot::fixedUpdate() {
    if (!_steeredThisFrame || !_rb || _isRagDoll) return;
    const glm::vec3 v = _rb->velocity();
    _rb->setVelocity({_steerVelocity.x, v.y, _steerVelocity.z});
}

void Bot::Move(float dt) {
    rt::Animator* animator = CurrentAnimator();
    const glm::vec3 here = transform().position();
    if (glm::distance(here, _des) < kArrivalDistance) {
        SetRootVelocity(glm::vec3(0.0f));
        _idleTime -= dt;
        if (_idleTime < 0.0f) _des = GameController::Instance()->GetRandomPos();
        if (_isPoseRandomized) {
            _isPoseRandomized = false;
            if (animator) {
                animator->setFloat("RandomPose", _rdPose);
                animator->speed = 1.0f;
            }
        }
        if (animator) animator->setFloatDamped("Speed", 0.0f, 0.05f, dt);
        return;
    }
    glm::vec3 toward = _des - here;
    toward.y = 0.0f;
    if (glm::dot(toward, toward) > 1e-10f) {
        const float yaw = rt::eulerFromQuat(rt::lookRotation(toward)).y;
        const glm::quat heading = rt::quatFromEuler({0.0f, yaw, 0.0f});
        SetRootVelocity(transform().forward() * _speed);
        // The same share of the angle per game second at every frame rate.
        const float turned = 1.0f - std::exp(-kTurnRatePerSecond * dt);
        transform().setRotation(glm::slerp(transform().rotation(), heading, turned));
    } else {
        SetRootVelocity(transform().forward() * _speed);
    }
    if (animator) animator->setFloatDamped("Speed", 1.0f, 0.05f, dt);
    _runTime += dt;
    if (_runTime > kMaxRunSeconds) {
        _runTime = 0.0f;
        _des = here;
    }
    if (!_isPoseRandomized) {
        _isPoseRandomized = true;
        _rdPose = static_cast<float>(runtime().random().range(1, 6));
    }
    if (_idleTime < 0.0f) _idleTime = runtime().random().rangeFloat(0.0f, 1.5f);
}

void Bot::SetDestination(const glm::vec3& des) {
    _des = des;
    _collisionTime = 0.0f;
    _runTime = 0.0f;
    _idleTime = kSeekIdleSeconds;
    _randomDestination = false;
}

void Bot::SetRandomDestination() {
    _des = transform().position();
    _idleTime = 0.0f;
    _collisionTime = 0.0f;
    _randomDestination = true;
}

// --- contacts ---

void Bot::onCollisionStay(const rt::Collision& collision) {
    // Only the root collider's contacts steer the bot; its bones report to their own objects.
    if (collision.thisCollider && &collision.thisCollider->gameObject() != &gameObject()) return;
    rt::GameObject& other = *collision.gameObject;
    if (other.tag == "Platform") {
        _isOnPlatform = true;
    } else if (other.tag == "Bot") {
        _collisionTime += runtime().time().fixedDeltaTime;
        if (_collisionTime <= kRetargetContactSeconds) return;
        if (_randomDestination) {
            SetRandomDestination();
        } else {
            _des = GameController::Instance()->GetRandomPlatformPos(false);
            _collisionTime = 0.0f;
            _runTime = 0.0f;
            _idleTime = kSeekIdleSeconds;
            _randomDestination = false;
        }
    }
}

void Bot::onCollisionExit(const rt::Collision& collision) {
    if (collision.thisCollider && &collision.thisCollider->gameObject() != &gameObject()) return;
    rt::GameObject& other = *collision.gameObject;
    if (other.tag != "Platform") return;
    const float mine = transform().position().y;
    const float tile = other.transform().position().y;
    if (mine > tile && !_isOnPlatform) {
        if (_ragDollController && _ragDollController->fakeShadow) _ragDollController->fakeShadow->setActive(true);
        _isOnPlatform = true;
    } else if (mine <= tile && _isOnPlatform) {
        if (_ragDollController && _ragDollController->fakeShadow) _ragDollController->fakeShadow->setActive(false);
        _isOnPlatform = false;
    }
}

void Bot::onTriggerEnter(rt::Collider& other) {
    if (other.gameObject().tag == "Ground" && _ragDollController) _ragDollController->SetRagDoll(true);
}

// --- hit and get-up ---

rt::Sequence Bot::Hit(float strength, glm::vec3 explodePoint, float upwardModifier, glm::vec3 contactPoint) {
    if (!_hitAllow) co_return;
    _hitTime = kKillWindowSeconds;
    if (highlightEffect) highlightEffect->hitFlash();
    if (GameController* gc = GameController::Instance(); gc && gc->hitFeel) gc->hitFeel->Play(strength, squash);
    if (!hitFx.empty()) runtime().instantiate(hitFx, contactPoint, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), gameObject().parent());
    ZVVibrate::Haptic(HapticKind::MediumImpact);
    AudioAssistant::Shot(TYPE_SOUND::SHOVE);
    stopSequence(_getUpSequence);
    _hitAllow = false;
    if (_ragDollController) _ragDollController->SetRagDoll(true);
    _isRagDoll = true;
    _hitBodies.clear();
    gameObject().getComponentsInChildren(_hitBodies);
    for (rt::RigidBody* body : _hitBodies) body->addExplosionImpulse(strength, explodePoint, kExplosionRadius, upwardModifier);
    if (GameController* gc = GameController::Instance()) gc->TraceEvent("bot_hit", {{"strength", strength}});
    _getUpSequence = startSequence(GetUp());
    co_await rt::seconds(kHitCooldownSeconds);
    _hitAllow = true;
}

bool Bot::LiesOnArena() const {
    if (!_head || !_head->isOnPlatform) return false;
    const Map* map = GameController::Instance()->CurrentMap();
    if (!map || !map->IsAtArenaHeight(_head->transform().position().y)) return false;
    // A hip hanging over a tile's edge would lift the whole bot out of the void as it stands up.
    const rt::Transform* hip = _ragDollController ? _ragDollController->Hip() : nullptr;
    return !hip || map->IsAtArenaHeight(hip->position().y);
}

bool Bot::HasSunkPastFallZone() const {
    const Map* map = GameController::Instance()->CurrentMap();
    const rt::Transform& lowest = _head ? _head->transform() : transform();
    return map && lowest.position().y < map->fallBottom;
}

rt::Sequence Bot::GetUp() {
    while (!_head || !_head->isOnPlatform) co_await rt::nextFrame();
    co_await rt::seconds(kGetUpDelaySeconds);
    // A tile that dropped during the wait took the ragdoll with it: it lies on until it rests on a
    // tile at the arena's height again, or falls out of the match.
    while (!LiesOnArena()) co_await rt::nextFrame();
    if (!_ragDollController) co_return;
    const rt::Transform* hip = _ragDollController->Hip();
    GameController::Instance()->TraceEvent("bot_stand_up", {{"hip_y", hip ? hip->position().y : transform().position().y}});
    _ragDollController->DisableRagDoll();
}

void Bot::OnGetUpComplete() {
    _isRagDoll = false;
    if (GameController::Instance()->isPlatformFalling) {
        if (rt::Animator* animator = CurrentAnimator()) animator->setFloat("Speed", 0.0f);
    } else {
        _idleTime = 0.0f;
    }
}

// --- fall ---

void Bot::Fall() {
    GameController* gc = GameController::Instance();
    const std::vector<Bot*>& inPlay = gc->Bots();
    if (std::find(inPlay.begin(), inPlay.end(), this) == inPlay.end()) return;  // already out
    stopAllSequences();
    const bool kill = FallWouldCount();
    gc->TraceEvent("bot_fall", {{"kill", kill}});
    if (kill) gc->IncreasePlayerSize();
    gc->RemoveBot(this);
}
