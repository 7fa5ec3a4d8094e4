#include "runtime/render/FollowCamera.hpp"

#include <cmath>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/DrawnPoses.hpp"

namespace rt {

glm::vec3 FollowCamera::desiredPosition() const {
    const GameObject* target = follow.get();
    const glm::vec3 focus = target ? followAnchor + (DrawnPosition(*target) - followAnchor) * followShare + targetOffset : transform().position();
    return focus - glm::normalize(viewDirection) * cameraDistance;
}

void FollowCamera::snap() {
    transform().setPosition(desiredPosition());
    transform().setRotation(lookRotation(glm::normalize(viewDirection)));
}

void FollowCamera::lateUpdate() {
    if (!follow) return;
    const float dt = runtime().time().deltaTime;
    const float blend = damping <= 0.0f ? 1.0f : 1.0f - std::exp(-dt / damping);
    const glm::vec3 current = transform().position();
    transform().setPosition(current + (desiredPosition() - current) * blend);
    transform().setRotation(lookRotation(glm::normalize(viewDirection)));
}

}  // namespace rt
