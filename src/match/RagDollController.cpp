/*
 * Switches a character between animator and physics by flipping colliders, kinematic flags and the
 * animator together. Init gathers the parts and SetHip records the upright hip; both must run
 * before SetRagDoll, which works on those lists and restores that hip pose. DisableRagDoll moves
 * the root to where the body lies and tweens it upright, and OnStoodUp gives control back to the
 * animator.
 */
#include "match/RagDollController.hpp"

#include "match/SkinManager.hpp"
#include "runtime/Animator.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Tweens.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/physics/RigidBody.hpp"

namespace {
constexpr float kStandUpSeconds = 0.3f;
}

void RagDollController::awake() {
    _skinManager = gameObject().getComponent<SkinManager>();
    Init();
}

void RagDollController::start() {
    Init();
    SetHip();
    SetRagDoll(false);
    if (_skinManager) _skinManager->OnSkinChange.Subscribe(this, &RagDollController::OnSkinChange);
}

// A new look brings a new rig: its bodies and hip replace the old ones, upright.
void RagDollController::OnSkinChange() {
    Init();
    SetHip();
    SetRagDoll(false);
}

void RagDollController::Init() {
    // Emptied first so that no pointers to a former look's rig remain in the lists.
    _colliders.clear();
    _rbs.clear();
    gameObject().getComponentsInChildren(_colliders, false);
    gameObject().getComponentsInChildren(_rbs, false);
    _rb = gameObject().getComponent<rt::RigidBody>();
    _c = gameObject().getComponent<rt::Collider>();
}

void RagDollController::SetHip() {
    _hip = _skinManager && _skinManager->currentSkinGroup ? _skinManager->currentSkinGroup->hipTrans : nullptr;
    if (!_hip) return;
    _hipInitPos = _hip->localPosition();
    // World angles, later applied as the hip's local rotation.
    _hipInitRot = _hip->eulerAngles();
    // DisableRagDoll applies the inverse transform to this offset to find the root from the hip,
    // so the two lines must change together.
    _posOffset = _hip->transformVector(transform().position() - _hip->position());
}

void RagDollController::SetRagDoll(bool enable) {
    if (fakeShadow) fakeShadow->setActive(!enable);
    // A stand-up in progress is cancelled and its completion never fires.
    if (enable) runtime().tweens().kill(&transform());
    for (rt::Collider* collider : _colliders) collider->setEnabled(enable);
    for (rt::RigidBody* body : _rbs) body->setKinematic(!enable);
    // The root takes the opposite state to the bones. It is set after the loops, so its value
    // holds even if the lists contain the root's own parts.
    if (_rb) _rb->setKinematic(enable);
    if (_c) _c->setEnabled(!enable);
    if (!enable && _hip) {
        _hip->setLocalPosition(_hipInitPos);
        _hip->setLocalRotation(rt::quatFromEuler(_hipInitRot));
    }
    if (_skinManager && _skinManager->currentSkinGroup && _skinManager->currentSkinGroup->animator)
        _skinManager->currentSkinGroup->animator->setEnabled(!enable);
}

// Unlike SetRagDoll(false), this leaves the animator off until the tween ends, so that it doesn't
// pose the bones during the rise.
void RagDollController::DisableRagDoll() {
    for (rt::Collider* collider : _colliders) collider->setEnabled(false);
    for (rt::RigidBody* body : _rbs) body->setKinematic(true);
    if (_rb) _rb->setKinematic(false);
    if (_c) _c->setEnabled(true);

    rt::Transform& root = transform();
    // Read before the root moves: this is the height it kept while the bones fell, and the one it
    // rises back to.
    const float targetHeight = root.position().y;
    if (_hip) {
        // The root is placed from the hip's world pose, so this has to come before the hip's local
        // pose is reset.
        root.setPosition(_hip->position() + _hip->inverseTransformVector(_posOffset));
        root.setRotation(rt::lookRotation(_hip->up(), -_hip->right()));
        _hip->setLocalPosition(_hipInitPos);
        _hip->setLocalRotation(rt::quatFromEuler(_hipInitRot));
    }
    // Only the heading survives: a root lying at (80, 30, 10) ends at (0, 30, 0).
    const float yaw = root.eulerAngles().y;
    rt::tweenRotation(root, rt::quatFromEuler({0.0f, yaw, 0.0f}), kStandUpSeconds);
    rt::tweenPositionY(root, targetHeight, kStandUpSeconds, {.onComplete = [this] { OnStoodUp(); }});
}

void RagDollController::OnStoodUp() {
    if (_skinManager && _skinManager->currentSkinGroup && _skinManager->currentSkinGroup->animator)
        _skinManager->currentSkinGroup->animator->setEnabled(true);
    // Sent after the animator is back on, so listeners find the character under animation again.
    OnDisableRagDoll.Dispatch();
    if (fakeShadow) fakeShadow->setActive(true);
}
