/*
 * Follows a target by closing part of the gap each frame; awake measures the offset and puts this
 * instance in a slot of the current runtime, from which Instance reads it.
 */
#include "match/CameraController.hpp"

#include <algorithm>
#include <typeinfo>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"

rt::Ref<CameraController>& CameraController::instanceSlot() {
    return rt::Runtime::current().typeStates().get<rt::Ref<CameraController>>(typeid(CameraController));
}

CameraController* CameraController::Instance() { return instanceSlot().get(); }

void CameraController::awake() {
    instanceSlot() = this;
    if (TargetFollow) Offset = transform().position() - TargetFollow->transform().position();
    originOffset = Offset;
}

void CameraController::lateUpdate() {
    if (!TargetFollow) return;
    // Capped at 1 so that a long frame never overshoots: 0.3 s at speed 5 gives 1.5, used as 1.
    const float t = std::min(1.0f, runtime().time().deltaTime * TransitionSpeed);
    const glm::vec3 here = transform().position();
    transform().setPosition(here + (TargetFollow->transform().position() + Offset - here) * t);
}

void CameraController::ResetOffset() { Offset = originOffset; }
