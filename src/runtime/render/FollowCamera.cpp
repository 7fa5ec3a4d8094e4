/*
 * Moves the rig after a target in lateUpdate, easing towards desiredPosition, which steps back
 * from focus along the view direction. The shake is a separate offset laid on top: the amount
 * shown last frame is remembered and subtracted before the next follow step, so it never feeds
 * into the damping.
 */
#include "runtime/render/FollowCamera.hpp"

#include <cmath>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/DrawnPoses.hpp"

namespace rt {

namespace {
// The shake's wobble, per axis: a few incommensurate frequencies (cycles per second), so it never
// reads as a regular buzz.
constexpr float kShakeFrequencyX = 23.0f;
constexpr float kShakeFrequencyY = 29.0f;
constexpr float kShakeFrequencyZ = 17.0f;
constexpr float kTwoPi = 6.2831853f;
}  // namespace

glm::vec3 FollowCamera::focus() const {
    const GameObject* target = follow.get();
    // Per axis, with the anchor at 0, a target at 10 and a share of 0.5, the framed point is 5
    // plus the offset.
    return target ? followAnchor + (DrawnPosition(*target) - followAnchor) * followShare + targetOffset
                  : transform().position() + glm::normalize(viewDirection) * cameraDistance * distanceScale;
}

glm::vec3 FollowCamera::desiredPosition() const {
    if (!follow.get()) return transform().position() - shownShake_;
    return focus() - glm::normalize(viewDirection) * cameraDistance * distanceScale;
}

void FollowCamera::snap() {
    // Must come before desiredPosition(), which subtracts this offset when nothing is followed.
    shownShake_ = glm::vec3(0.0f);
    transform().setPosition(desiredPosition());
    transform().setRotation(lookRotation(glm::normalize(viewDirection)));
}

void FollowCamera::shake(float amplitude, float seconds) {
    if (seconds <= 0.0f || amplitude <= 0.0f) return;
    if (shakeStartedAt_ >= 0.0) {
        const float t = static_cast<float>(runtime().time().realtime - shakeStartedAt_) / shakeSeconds_;
        // Compares with what is left of the running shake: amplitude 1 at half time has faded to
        // 0.25, so a new 0.2 is ignored and 0.3 takes over.
        if (t < 1.0f && shakeAmplitude_ * (1.0f - t) * (1.0f - t) >= amplitude) return;
    }
    shakeAmplitude_ = amplitude;
    shakeSeconds_ = seconds;
    shakeStartedAt_ = runtime().time().realtime;
}

glm::vec3 FollowCamera::shakeOffset() const {
    if (shakeStartedAt_ < 0.0) return glm::vec3(0.0f);
    const float age = static_cast<float>(runtime().time().realtime - shakeStartedAt_);
    const float t = age / shakeSeconds_;
    if (t >= 1.0f || t < 0.0f) return glm::vec3(0.0f);
    const float a = shakeAmplitude_ * (1.0f - t) * (1.0f - t);  // strongest at once, then fading
    // The phases 1.3 and 2.1 keep the axes from all starting at zero together; z swings half as
    // far.
    return a * glm::vec3(std::sin(kTwoPi * kShakeFrequencyX * age), std::sin(kTwoPi * kShakeFrequencyY * age + 1.3f),
                         0.5f * std::sin(kTwoPi * kShakeFrequencyZ * age + 2.1f));
}

void FollowCamera::lateUpdate() {
    if (!follow) return;
    const float dt = runtime().time().deltaTime;
    // The exponential makes the share closed depend on elapsed time, not frame count: a dt equal
    // to damping closes about 63% of the gap, in one frame or several.
    const float blend = damping <= 0.0f ? 1.0f : 1.0f - std::exp(-dt / damping);
    const glm::vec3 current = transform().position() - shownShake_;
    const glm::vec3 followed = current + (desiredPosition() - current) * blend;
    shownShake_ = shakeOffset();
    transform().setPosition(followed + shownShake_);
    transform().setRotation(lookRotation(glm::normalize(viewDirection)));
}

}  // namespace rt
