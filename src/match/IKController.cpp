/*
 * Two seconds after start it takes the finder's object as the target, then copies that object's
 * position to the animator each late update; while ikActive is false the weight is held at 0.
 */
#include "match/IKController.hpp"

#include "runtime/Animator.hpp"
#include "runtime/GameObject.hpp"

namespace {
constexpr float kLookUpDelaySeconds = 2.0f;
}

void IKController::start() {
    _animator = gameObject().getComponent<rt::Animator>();
    invoke("SetLookTarget", kLookUpDelaySeconds, [this] { SetLookTarget(); });
}

void IKController::SetLookTarget() {
    if (playerFinder) lookObj = playerFinder();
    ikActive = true;
}

void IKController::lateUpdate() {
    if (!_animator) return;
    if (!ikActive) {
        _animator->lookAtWeight = 0.0f;
        return;
    }
    // Without a target the animator keeps its last weight and position.
    if (!lookObj) return;
    _animator->lookAtWeight = 1.0f;
    _animator->lookAtPosition = lookObj->transform().position();
}
