#pragma once
// A simple smoothed follow camera: keeps the offset it had from its target at creation and moves
// toward target + offset each frame, late, by frame time × TransitionSpeed of the gap.
#include <glm/vec3.hpp>

#include "core/ZVBehaviour.hpp"
#include "runtime/Ref.hpp"

namespace rt {
class GameObject;
}

class CameraController : public ZVBehaviour {
public:
    float TransitionSpeed = 5.0f;
    rt::Ref<rt::GameObject> TargetFollow;
    glm::vec3 Offset{0.0f};
    glm::vec3 originOffset{0.0f};

    static CameraController* Instance();
    void ResetOffset();

protected:
    void awake() override;
    void lateUpdate() override;

private:
    static rt::Ref<CameraController>& instanceSlot();
};
