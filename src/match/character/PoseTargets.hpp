#pragma once
// The target local rotations of a rig's bones and the hip's lift above its rest height for a
// motion at a moment, with the run cycle blended in. Most bones of a motion hold still and half
// of the run cycle's bones hold one angle, so those rotations are converted from their angles
// once per motion (and the blend of two still ones once per run weight) and kept: the same
// values, bit for bit, as converting them every frame.
#include <array>
#include <bitset>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "match/character/RigData.hpp"

// A motion's angles of one bone `cycles` into it.
glm::vec3 MotionAngles(const Motion& motion, std::size_t bone, float cycles);
// The hip's bob of a motion `cycles` into it.
float MotionLift(const Motion& motion, float cycles);
// The run cycle's angles of every bone at `phase` (cycles).
PoseAngles RunAngles(const RunTuning& run, float phase);
// Whether the run cycle swings the bone (its angles depend on the phase).
bool RunSwings(Bone bone);

class PoseTargets {
public:
    using Rotations = std::array<glm::quat, kBoneCount>;

    // The pose of `motion` (one of `rig`'s) `cycles` into it, blended toward the run cycle at
    // `runPhase` by `runWeight` (none at 0 or below).
    void compute(const std::shared_ptr<const RigData>& rig, const Motion& motion, float cycles, float runWeight,
                 float runPhase, Rotations& rotations, float& hipLift);

private:
    void prepare(const std::shared_ptr<const RigData>& rig, const Motion& motion);

    // Held so that the motion a cache was made for cannot be freed and another take its address.
    std::shared_ptr<const RigData> _rig;
    const Motion* _motion = nullptr;
    std::bitset<kBoneCount> _swinging;  // bones the motion swings
    Rotations _still{};                 // the others' rotations
    Rotations _runStill{};              // the run cycle's rotations of the bones it does not swing
    // The still bones blended with the run cycle's still ones at _blendWeight.
    float _blendWeight = 0.0f;
    bool _hasBlend = false;
    Rotations _blended{};
};
