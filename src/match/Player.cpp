/*
 * Runs the player's character from input to victory or loss. Each physics step turns the input
 * axes into a body velocity, but only while the player stands on a tile and isn't dancing; contact
 * callbacks keep the on-tile flag up to date. The velocity stored by fixedUpdate is read again in
 * onCollisionStay to size a shove. Credited kills come in through IncreaseSize, which grows the
 * character and moves the cameras back, and signals from the game controller and the shop start or
 * end the dance.
 */
#include "match/Player.hpp"

// Index: instance and creation - steering - start pose and dancing - growth - contacts

#include <glm/geometric.hpp>

#include "audio/ZVVibrate.hpp"
#include "core/ConfigManager.hpp"
#include "core/EventGlobalManager.hpp"
#include "core/MatchTrace.hpp"
#include "match/Bot.hpp"
#include "match/GameController.hpp"
#include "match/KillNotif.hpp"
#include "match/RagDollController.hpp"
#include "match/SkinManager.hpp"
#include "runtime/Animator.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Tweens.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/physics/Collision.hpp"
#include "runtime/physics/RigidBody.hpp"
#include "runtime/render/FollowCamera.hpp"
#include "runtime/render/ParticleEffect.hpp"

namespace {
// The slot is kept in the runtime's own state under Player's type, so each runtime has its own
// player and a new one starts with none.
rt::Ref<Player>& instanceSlot() { return rt::Runtime::current().typeStates().get<rt::Ref<Player>>(typeid(Player)); }

// Looked up at each use instead of being stored, because a change of skin changes the current
// group and its animator. Gives null without a skin, so callers test the result.
rt::Animator* animatorOf(SkinManager* skins) {
    return skins && skins->currentSkinGroup ? skins->currentSkinGroup->animator : nullptr;
}
}  // namespace

// --- instance and creation ---

Player* Player::Instance() { return instanceSlot().get(); }

void Player::awake() {
    instanceSlot() = this;
    const GameConfig& cfg = ConfigManager::Instance()->Game;
    _speed = cfg.PlayerSpeed;
    _currentMultiplier = 1.0f;
    _killCount = 0;
    _initScale = transform().localScale();
    _rb = gameObject().getComponent<rt::RigidBody>();
    _skinManager = gameObject().getComponent<SkinManager>();
    _ragDollController = gameObject().getComponent<RagDollController>();
    if (GameController* gc = GameController::Instance()) {
        _mainCamera = gc->vCam;
        // Clear drops all earlier subscribers, not just a former player's, so other code that
        // listens to these signals has to subscribe after this awake.
        gc->OnKillAllBot.Clear();
        gc->OnKillAllBot.Subscribe(this, &Player::OnKillAllBot);
    }
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) {
        hub->OnOpenShop.Clear();
        hub->OnCloseShop.Clear();
        hub->OnOpenShop.Subscribe(this, &Player::OnOpenShop);
        // Closing the shop runs Init, which ends the dance begun by OnOpenShop and puts the player
        // back at the start pose.
        hub->OnCloseShop.Subscribe(this, &Player::Init);
    }
}

// --- steering ---

void Player::fixedUpdate() {
    const rt::Input& input = runtime().input();
    const glm::vec3 d(input.axis("Horizontal"), 0.0f, input.axis("Vertical"));
    if (!_rb) return;
    // In the air or in a dance the body is left to physics, yet its velocity is still recorded so
    // that the stored value stays current.
    if (!_isOnPlatform || _isDancing) {
        _velocityIntoStep = _rb->velocity();
        return;
    }
    // The input isn't normalised, so a half-pushed stick gives half speed. Its y is 0, so steering
    // also replaces any vertical speed.
    _velocityIntoStep = d * _speed;
    _rb->setVelocity(_velocityIntoStep);
    rt::Animator* animator = animatorOf(_skinManager);
    const float length = glm::length(d);
    if (animator) animator->setFloatDamped("Speed", length, 0.05f, runtime().time().fixedDeltaTime);
    if (length > 0.0f) {
        _isMoving = true;
        if (animator) animator->speed = length;
        // One pose from 1 to 5 is drawn per run and kept until the player stops, so the look
        // doesn't change at every step.
        if (!_isPoseRandomized) {
            _isPoseRandomized = true;
            _rdPose = static_cast<float>(runtime().random().range(1, 6));
            if (animator) animator->setFloat("RandomPose", _rdPose);
        }
        // Turns about 30 percent of the remaining angle per physics step: after three steps
        // roughly a third is left (0.7 cubed is 0.343). The turning rate therefore depends on the
        // step length.
        transform().setRotation(rt::nlerp(transform().rotation(), rt::lookRotation(d), 0.3f));
    } else {
        _isMoving = false;
        _isPoseRandomized = false;
    }
}

// --- start pose and dancing ---

void Player::Init() {
    _isDancing = false;
    if (_ragDollController && _ragDollController->fakeShadow) _ragDollController->fakeShadow->setActive(true);
    transform().setPosition(glm::vec3(0.0f));
    transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    transform().setLocalScale(_initScale);
    _currentMultiplier = 1.0f;
    if (rt::Animator* animator = animatorOf(_skinManager)) {
        animator->setFloat("Speed", 0.0f);
        animator->setFloat("RandomPose", 0.0f);
    }
}

void Player::VictoryDancing(bool winning) {
    const glm::vec3 here = transform().position();
    float yaw = transform().eulerAngles().y;
    if (_mainCamera) {
        glm::vec3 toCamera = _mainCamera->transform().position() - here;
        toCamera.y = 0.0f;
        // With the camera almost straight above there is no level direction to face, so the
        // current yaw stays.
        if (glm::dot(toCamera, toCamera) > 1e-8f) yaw = rt::eulerFromQuat(rt::lookRotation(toCamera)).y;
    }
    const glm::vec3 e = transform().eulerAngles();
    // fixedUpdate stops writing velocity once _isDancing is set, so without this the last steering
    // speed would carry the dancer on.
    if (_rb) _rb->setVelocity(glm::vec3(0.0f));
    _isDancing = true;
    if (rt::Animator* animator = animatorOf(_skinManager)) {
        animator->speed = 1.0f;
        animator->setFloat("Dancing", static_cast<float>(runtime().random().range(0, 7)));
        // Steering sends a length, which can't be negative, so -1 is a value the animator receives
        // only for a dance.
        animator->setFloat("Speed", -1.0f);
    }
    rt::tweenRotation(transform(), rt::quatFromEuler({e.x, yaw, e.z}), 0.5f);
    if (!winning) return;
    if (confettiFx) confettiFx->play();
    if (GameController* gc = GameController::Instance()) startSequence(gc->LevelPass(_killCount));
}

void Player::OnKillAllBot() {
    // A player who is off the tiles when this signal arrives gets no victory from it.
    if (_isOnPlatform) VictoryDancing(true);
}

void Player::OnOpenShop() { VictoryDancing(false); }

// --- growth ---

void Player::IncreaseSize() {
    // Counted before the notice is shown, since the notice expects 1 for the first kill. Both
    // happen even when a zero SizeMultiplier turns growth off.
    _killCount += 1;
    if (KillNotif* notice = KillNotif::Instance()) notice->SetKillNotif(_killCount);
    const GameConfig& cfg = ConfigManager::Instance()->Game;
    if (!cfg.SizeMultiplier) return;
    // Tested before the multiplier changes, so the kill that reaches the cap still brings the
    // effect and the speed. With a rate of 1.2 and a MaxSize of 2, 1.9 becomes 2.28, is cut to 2
    // and earns the boost; the next kill doesn't.
    if (_currentMultiplier < cfg.MaxSize) {
        if (buffFx) buffFx->play();
        _speed *= 1.05f;
    }
    _currentMultiplier = std::min(_currentMultiplier * cfg.SizeMultiplierRate, cfg.MaxSize);
    // Scales from the starting size, not the current one, so a kill during a running tween doesn't
    // compound a half-finished scale.
    rt::tweenLocalScale(transform(), _initScale * _currentMultiplier, 0.3f, {.ease = rt::Ease::Linear});
    // The cameras back off by half the growth: a multiplier of 1.4 gives 1.2 times the initial
    // distance.
    const float f = (_currentMultiplier - 1.0f) * 0.5f + 1.0f;
    if (GameController* gc = GameController::Instance()) {
        if (gc->vCamFT) gc->vCamFT->cameraDistance = gc->vCamInitDistance * f;
        if (gc->closeVCamFT) gc->closeVCamFT->cameraDistance = gc->closeVCamInitDistance * f;
        gc->TraceEvent("player_grow", {{"multiplier", _currentMultiplier}});
    }
}

// --- contacts ---

void Player::SetOnPlatform(bool onPlatform) {
    // Contacts are reported again and again while they last; only a real change gets through to
    // the shadow.
    if (_isOnPlatform == onPlatform) return;
    if (_ragDollController && _ragDollController->fakeShadow) _ragDollController->fakeShadow->setActive(onPlatform);
    _isOnPlatform = onPlatform;
}

void Player::onCollisionStay(const rt::Collision& collision) {
    rt::GameObject& other = *collision.gameObject;
    if (other.tag == "Platform") {
        SetOnPlatform(transform().position().y > other.transform().position().y);
        return;
    }
    if (other.tag != "Bot" || !_isMoving || !_rb) return;
    Bot* bot = other.getComponent<Bot>();
    float upwardModifier = 0.1f;
    if (!bot) {
        // A bot whose own object was touched keeps the low lift of 0.1; one found through a bone's
        // parents is lifted more, with 0.5.
        bot = other.getComponentInParent<Bot>();  // a body part of a ragdoll
        upwardModifier = 0.5f;
    }
    // A bot still reeling from a shove takes no other: no sequence to start for it.
    if (!bot || !bot->HitAllowed() || collision.contacts.empty()) return;
    // Running at speed 4 gives 4 * 2.5 + 2 = 12. The 2 is a floor that even a slow push gets.
    const float strength = glm::length(_velocityIntoStep * 2.5f) + 2.0f;
    startSequence(bot->Hit(strength, transform().position(), upwardModifier, collision.contacts.front().point));
}

void Player::onCollisionExit(const rt::Collision& collision) {
    // If another tile is still underfoot, its next onCollisionStay sets the flag again.
    if (collision.gameObject && collision.gameObject->tag == "Platform") SetOnPlatform(false);
}

void Player::onTriggerEnter(rt::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    // The match is lost at "Ground"; "Fall" only starts the falling animation.
    if (tag == "Ground") {
        if (_ragDollController) _ragDollController->SetRagDoll(true);
        ZVVibrate::Haptic(HapticKind::MediumImpact);
        if (GameController* gc = GameController::Instance()) gc->LevelFail();
    } else if (tag == "Fall") {
        if (rt::Animator* animator = animatorOf(_skinManager)) animator->setTrigger("Falling");
    }
}
