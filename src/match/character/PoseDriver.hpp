#pragma once
// Drives the bones of one look's rig from its animator, after every update of the frame
// (lateUpdate). While the animator is disabled (a ragdoll, a stand-up) it does nothing, so it
// never fights the physics. It only sets bone local rotations and the hip's local height.
//
// What it plays, from the animator's parameters:
//   "Speed" below 0         the dance "Dancing" (0 to 6)
//   "Speed" 0 to 1          the idle pose "RandomPose" (1 to 5; anything else: the neutral
//                           stance) with the run cycle blended in by "Speed"
//   trigger "Falling"       a flail that overrides both until the character stands upright
//                           and has stopped moving vertically (it has landed on a tile)
// then turns the head toward `lookAtPosition` by `lookAtWeight`. Components on this object
// that set the look-at (IKController) are attached before the driver so they run first.
// Every clock runs at the animator's playback speed; a motion starts from its beginning. The
// hip takes its pose exactly every frame; the other bones follow with the blend damping, so a
// change of pose or the end of a stand-up eases in. Headless runs pose the bones too: a ragdoll
// starts from the blended pose, so skipping it would play a different match than a window does.
#include <array>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "match/character/PoseTargets.hpp"
#include "match/character/RigData.hpp"
#include "runtime/Component.hpp"

namespace rt {
class Animator;
class Transform;
}  // namespace rt

class PoseDriver : public rt::Component {
public:
    // Set by the builder: this rig's bones, indexed by Bone, and the tuning they play.
    std::array<rt::Transform*, kBoneCount> bones{};
    std::shared_ptr<const RigData> rig;

    bool IsFalling() const { return _falling; }

protected:
    void start() override;
    void lateUpdate() override;

private:
    void UpdateFalling(float dt);
    const Motion& CurrentMotion() const;
    // Poses the bones, the others than the hip moving `blend` of the way to their targets.
    void WritePose(const Motion& motion, float blend);
    // Target local rotations of every bone and the hip's height above its rest position.
    void ComputePose(const Motion& motion, std::array<glm::quat, kBoneCount>& rotations, float& hipLift);
    glm::quat LookAt(const glm::quat& animated) const;

    rt::Animator* _animator = nullptr;
    PoseTargets _targets;
    const Motion* _motion = nullptr;  // the motion played last frame
    float _clock = 0.0f;     // seconds into it, at playback speed
    float _runPhase = 0.0f;  // run cycles
    bool _falling = false;
    float _settledFor = 0.0f;
    float _lastHeight = 0.0f;
    bool _hasLastHeight = false;
};
