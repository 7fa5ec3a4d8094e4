#pragma once
// A camera rig that follows a target from a fixed view direction at a framing distance: the
// camera sits `cameraDistance` behind the target along its view direction. The follow is
// damped so target jumps are smoothed.
#include <glm/vec3.hpp>

#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

namespace rt {

class Transform;

class FollowCamera : public Component {
public:
    Ref<GameObject> follow;               // what the camera follows (none: it stays)
    float cameraDistance = 10.0f;         // distance from camera to target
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
};

}  // namespace rt
