#include "match/character/PoseDriver.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/Animator.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"

namespace {

// Lowest up-axis height (cosine of the tilt) of a character that counts as upright.
constexpr float kUprightCosine = 0.9f;

}  // namespace

void PoseDriver::start() { _animator = gameObject().getComponent<rt::Animator>(); }

void PoseDriver::lateUpdate() {
    if (!_animator || !_animator->enabled() || !rig) {
        _hasLastHeight = false;
        return;
    }
    const float dt = runtime().time().deltaTime;
    _runPhase += dt * _animator->speed * rig->animation.run.frequency;
    UpdateFalling(dt);
    // Each motion starts from its beginning.
    const Motion& motion = CurrentMotion();
    if (&motion != _motion) {
        _motion = &motion;
        _clock = 0.0f;
    } else {
        _clock += dt * _animator->speed;
    }

    const float blendSeconds = rig->animation.blendSeconds;
    WritePose(motion, blendSeconds <= 0.0f ? 1.0f : 1.0f - std::exp(-dt / blendSeconds));
}

void PoseDriver::WritePose(const Motion& motion, float blend) {
    std::array<glm::quat, kBoneCount> targets;
    float hipLift = 0.0f;
    ComputePose(motion, targets, hipLift);

    // The hip takes its pose exactly: a stand-up and a change of look write reference values to
    // it that are no pose, and the animation owns it from the first frame on. The other bones
    // follow their poses with the blend damping, parents first (the bone order), so the head's
    // look-at reads its parent's new pose.
    if (rt::Transform* hip = bones[BoneIndex(Bone::Hip)]) {
        hip->setLocalRotation(targets[BoneIndex(Bone::Hip)]);
        hip->setLocalPosition(rig->bone(Bone::Hip).offset + glm::vec3(0.0f, hipLift, 0.0f));
    }
    for (std::size_t i = BoneIndex(Bone::Hip) + 1; i < kBoneCount; ++i) {
        rt::Transform* bone = bones[i];
        if (!bone) continue;
        const glm::quat target = static_cast<Bone>(i) == Bone::Head ? LookAt(targets[i]) : targets[i];
        bone->setLocalRotation(rt::nlerp(bone->localRotation(), target, blend));
    }
}

// Landing ends the flail: upright and vertically still for a while.
void PoseDriver::UpdateFalling(float dt) {
    if (_animator->consumeTrigger("Falling")) {
        _falling = true;
        _settledFor = 0.0f;
    }
    const float height = transform().position().y;
    const float verticalSpeed = _hasLastHeight && dt > 0.0f ? (height - _lastHeight) / dt : 0.0f;
    _lastHeight = height;
    _hasLastHeight = true;
    if (!_falling) return;
    const FallingTuning& falling = rig->animation.falling;
    const bool upright = transform().up().y >= kUprightCosine;
    if (upright && std::abs(verticalSpeed) < falling.settleSpeed) {
        _settledFor += dt;
        if (_settledFor >= falling.settleSeconds) _falling = false;
    } else {
        _settledFor = 0.0f;
    }
}

const Motion& PoseDriver::CurrentMotion() const {
    const AnimationTuning& animation = rig->animation;
    if (_falling) return animation.falling.motion;
    if (_animator->getFloat("Speed") < 0.0f) {
        const long dance = std::lround(_animator->getFloat("Dancing"));
        return animation.dances[static_cast<std::size_t>(std::clamp<long>(dance, 0, kDanceCount - 1))];
    }
    const long pose = std::lround(_animator->getFloat("RandomPose"));
    if (pose >= 1 && pose <= static_cast<long>(kIdlePoseCount)) return animation.idlePoses[static_cast<std::size_t>(pose - 1)];
    return animation.neutral;
}

void PoseDriver::ComputePose(const Motion& motion, std::array<glm::quat, kBoneCount>& rotations, float& hipLift) {
    // The run cycle blends over the idle pose by "Speed"; dancing and falling leave it out.
    const float speed = _animator->getFloat("Speed");
    const bool idle = !_falling && speed >= 0.0f;
    const float runWeight = idle ? std::min(speed, 1.0f) : 0.0f;
    _targets.compute(rig, motion, _clock * motion.frequency, runWeight, _runPhase, rotations, hipLift);
}

// Turns the head toward the look-at position within the tuning's limits, by the look-at weight.
glm::quat PoseDriver::LookAt(const glm::quat& animated) const {
    const float weight = std::clamp(_animator->lookAtWeight, 0.0f, 1.0f);
    rt::Transform* head = bones[BoneIndex(Bone::Head)];
    if (weight <= 0.0f || !head || !head->parent()) return animated;
    glm::vec3 dir = head->parent()->inverseTransformVector(_animator->lookAtPosition - head->position());
    const float length = glm::length(dir);
    if (length < 1e-4f) return animated;
    dir /= length;
    const LookAtTuning& limits = rig->animation.lookAt;
    const float yaw = std::clamp(glm::degrees(std::atan2(dir.x, dir.z)), -limits.maxYawDegrees, limits.maxYawDegrees);
    const float pitch = std::clamp(glm::degrees(std::atan2(-dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z))),
                                   -limits.maxPitchDegrees, limits.maxPitchDegrees);
    return rt::nlerp(animated, rt::quatFromEuler({pitch, yaw, 0.0f}), weight);
}
