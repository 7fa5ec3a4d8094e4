#pragma once
// The motion of a kinematic body kept out of the library world (an idle body), recorded the way the
// library records a kinematic body's, at a fraction of the cost: each sync notes only whether the
// transform moved and keeps its chain of local values; the world poses are computed when someone
// needs them (a velocity read, the body entering the library world again).
//
// Three poses are kept, as the library keeps them: the target (where the transform stood at the last
// sync that found it moved), the step pose (the target when the last step began) and, while a step's
// motion is pending, the step pose before that, where the motion started.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "runtime/physics/PoseWatch.hpp"

namespace rt {

class Transform;

class IdleMotion {
public:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // Takes over from the library body: it stands at `target` and measured its last step from `step`.
    void start(const Pose& target, const Pose& step);
    // Takes over from a body just put at the transform's pose `pose`.
    void start(const Transform& transform, const Pose& pose);
    // At a sync: false when the transform stands where it stood at the last sync, else it becomes the
    // target.
    bool follow(const Transform& transform);
    // At the start of a step the body is awake for: the step's motion runs from the step pose to the
    // target, which becomes the step pose; it took `seconds` of game time.
    void recordStep(float seconds);

    bool pending() const { return pending_; }
    void clearPending() { pending_ = false; }
    float stepSeconds() const { return seconds_; }
    const Pose& target() { return resolve(target_); }
    const Pose& stepPose() { return resolve(step_); }
    // Where the pending motion started.
    const Pose& motionStart() { return resolve(from_); }

private:
    // A pose known outright, or the transform chain it is computed from when first needed.
    struct Slot {
        PoseWatch chain;
        Pose pose;
        bool resolved = false;
    };

    const Pose& resolve(uint8_t index);

    Slot slots_[3];  // the three poses share these; a slot is rewritten only once no pose uses it
    uint8_t target_ = 0;
    uint8_t step_ = 0;
    uint8_t from_ = 0;
    bool pending_ = false;
    float seconds_ = 0.0f;
};

}  // namespace rt
