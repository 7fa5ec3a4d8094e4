#pragma once
// A camera rig that follows a target from a fixed view direction at a framing distance: the
// camera sits `cameraDistance` × `distanceScale` behind the target along its view direction.
// The follow is damped so target jumps are smoothed. A shake jolts the view on top of the
// follow without disturbing it; it runs in real time, so it plays through a hit-stop.
#include <glm/vec3.hpp>

#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

namespace rt {

class Transform;

class FollowCamera : public Component {
public:
    Ref<GameObject> follow;               // what the camera follows (none: it stays)
    float cameraDistance = 10.0f;         // distance from camera to target
    // The scene's framing of the current arena multiplies the distance (the game's code sets
    // cameraDistance; the arena's framing sets this).
    float distanceScale = 1.0f;
    glm::vec3 viewDirection{0.0f, -0.6f, 0.8f};  // direction the camera looks, normalised on use
    glm::vec3 targetOffset{0.0f, 1.0f, 0.0f};    // point of the target that is framed
    // How much of the target's move away from `followAnchor` the camera follows, per axis
    // (1 follows fully; less keeps what stands around the anchor in view).
    glm::vec3 followShare{1.0f};
    glm::vec3 followAnchor{0.0f};
    float damping = 0.15f;                // seconds to close most of the gap; 0 snaps
    int priority = 0;                     // the active camera with the highest priority films

    void lateUpdate() override;
    // Puts the camera where it will settle, without damping.
    void snap();
    glm::vec3 desiredPosition() const;
    // The point the camera frames (the target's framed point, or where the camera looks when it
    // follows nothing).
    glm::vec3 focus() const;
    // Jolts the view by up to `amplitude` units, dying away over `seconds` of real time. A
    // stronger shake replaces a weaker one still running; a weaker one leaves it.
    void shake(float amplitude, float seconds);
    // The shake's offset of the view now (zero when none runs).
    glm::vec3 shakeOffset() const;

private:
    float shakeAmplitude_ = 0.0f;
    float shakeSeconds_ = 0.0f;
    double shakeStartedAt_ = -1.0;
    glm::vec3 shownShake_{0.0f};  // the offset added to the follow position last frame
};

}  // namespace rt
