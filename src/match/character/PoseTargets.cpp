/*
 * Turns a motion's angle tables and sine oscillators into one local rotation per bone plus a hip
 * lift. Each compute call first runs prepare, which refreshes the cached rotations if the rig or
 * motion has changed, then poses the motion and, at a positive run weight, mixes in the run cycle.
 * RunAngles and RunSwings must agree, because the caches rely on RunSwings to tell which run
 * angles never change.
 */
#include "match/character/PoseTargets.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "runtime/Transform.hpp"

namespace {

constexpr float kTwoPi = glm::two_pi<float>();

}  // namespace

// Oscillators on the same bone and axis add up on top of the base angle.
glm::vec3 MotionAngles(const Motion& motion, std::size_t bone, float cycles) {
    glm::vec3 angles = motion.base[bone];
    for (const Oscillator& osc : motion.oscillators) {
        if (BoneIndex(osc.bone) != bone) continue;
        angles[osc.axis] += osc.amplitude * std::sin(kTwoPi * (osc.harmonic * cycles + osc.phase));
    }
    return angles;
}

// The lift stays between 0 and bobHeight and starts at 0: with harmonic 1 it peaks at half a cycle
// and is back down after a full one.
float MotionLift(const Motion& motion, float cycles) {
    return motion.bobHeight * 0.5f * (1.0f - std::cos(kTwoPi * motion.bobHarmonic * cycles));
}

// Legs swing opposite each other, arms opposite the legs.
PoseAngles RunAngles(const RunTuning& run, float phase) {
    // At phase 0.25, s is 1: the left thigh is at -strideDegrees, the right at +strideDegrees, and
    // both knees are at half their bend.
    const float s = std::sin(kTwoPi * phase);
    // A knee bends most as its leg swings forward past the hip.
    const float kneeL = run.kneeDegrees * 0.5f * (1.0f + std::sin(kTwoPi * phase + glm::half_pi<float>()));
    const float kneeR = run.kneeDegrees * 0.5f * (1.0f - std::sin(kTwoPi * phase + glm::half_pi<float>()));
    PoseAngles angles{};
    angles[BoneIndex(Bone::Spine)] = {run.leanDegrees, 0.0f, 0.0f};
    angles[BoneIndex(Bone::Head)] = {-run.leanDegrees * 0.5f, 0.0f, 0.0f};
    angles[BoneIndex(Bone::UpperLegL)] = {-run.strideDegrees * s, 0.0f, 0.0f};
    angles[BoneIndex(Bone::UpperLegR)] = {run.strideDegrees * s, 0.0f, 0.0f};
    angles[BoneIndex(Bone::LowerLegL)] = {kneeL, 0.0f, 0.0f};
    angles[BoneIndex(Bone::LowerLegR)] = {kneeR, 0.0f, 0.0f};
    angles[BoneIndex(Bone::UpperArmL)] = {run.armSwingDegrees * s, 0.0f, -8.0f};
    angles[BoneIndex(Bone::UpperArmR)] = {-run.armSwingDegrees * s, 0.0f, 8.0f};
    angles[BoneIndex(Bone::LowerArmL)] = {-run.elbowDegrees, 0.0f, 0.0f};
    angles[BoneIndex(Bone::LowerArmR)] = {-run.elbowDegrees, 0.0f, 0.0f};
    return angles;  // the hip stays level
}

// The bones whose angles above use the phase.
bool RunSwings(Bone bone) {
    switch (bone) {
        case Bone::UpperLegL:
        case Bone::UpperLegR:
        case Bone::LowerLegL:
        case Bone::LowerLegR:
        case Bone::UpperArmL:
        case Bone::UpperArmR: return true;
        default: return false;
    }
}

void PoseTargets::prepare(const std::shared_ptr<const RigData>& rig, const Motion& motion) {
    if (rig != _rig) {
        _rig = rig;
        // Forces the motion's caches to be rebuilt below, even if the same motion is passed.
        _motion = nullptr;
        // Any phase would do, since only bones that ignore it are kept.
        const PoseAngles run = RunAngles(rig->animation.run, 0.0f);
        for (std::size_t i = 0; i < kBoneCount; ++i)
            if (!RunSwings(static_cast<Bone>(i))) _runStill[i] = rt::quatFromEuler(run[i]);
    }
    if (&motion == _motion) return;
    _motion = &motion;
    // The blend was made from the previous motion's still rotations, so an equal run weight must
    // not reuse it.
    _hasBlend = false;
    _swinging.reset();
    for (const Oscillator& osc : motion.oscillators) _swinging.set(BoneIndex(osc.bone));
    for (std::size_t i = 0; i < kBoneCount; ++i)
        if (!_swinging[i]) _still[i] = rt::quatFromEuler(motion.base[i]);
}

void PoseTargets::compute(const std::shared_ptr<const RigData>& rig, const Motion& motion, float cycles,
                          float runWeight, float runPhase, Rotations& rotations, float& hipLift) {
    prepare(rig, motion);
    hipLift = motion.bobHeight == 0.0f ? motion.bobHeight : MotionLift(motion, cycles);  // no bob: no lift
    for (std::size_t i = 0; i < kBoneCount; ++i)
        rotations[i] = _swinging[i] ? rt::quatFromEuler(MotionAngles(motion, i, cycles)) : _still[i];
    if (runWeight <= 0.0f) return;
    // The exact comparison suits a steady run, where the weight repeats; while it changes, the
    // blend is redone on each call.
    if (!_hasBlend || runWeight != _blendWeight) {
        for (std::size_t i = 0; i < kBoneCount; ++i)
            if (!_swinging[i] && !RunSwings(static_cast<Bone>(i))) _blended[i] = rt::nlerp(_still[i], _runStill[i], runWeight);
        _blendWeight = runWeight;
        _hasBlend = true;
    }
    const RunTuning& run = rig->animation.run;
    const PoseAngles runAngles = RunAngles(run, runPhase);
    for (std::size_t i = 0; i < kBoneCount; ++i) {
        if (RunSwings(static_cast<Bone>(i)))
            rotations[i] = rt::nlerp(rotations[i], rt::quatFromEuler(runAngles[i]), runWeight);
        else if (_swinging[i])
            rotations[i] = rt::nlerp(rotations[i], _runStill[i], runWeight);
        else
            rotations[i] = _blended[i];
    }
    // Two bobs per run cycle, one per step: the lift peaks at phase 0.25 and 0.75 and is 0 at 0
    // and 0.5.
    const float runLift = run.bobHeight * 0.5f * (1.0f - std::cos(2.0f * kTwoPi * runPhase));
    // A motion lift of 0.02 and a run lift of 0.06 at weight 0.5 give 0.04.
    hipLift += (runLift - hipLift) * runWeight;
}
