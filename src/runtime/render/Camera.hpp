#pragma once
// A perspective camera. With several active cameras the highest priority films.
#include "runtime/Component.hpp"

namespace rt {

class Camera : public Component {
public:
    Camera() : Component(false) {}
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 200.0f;
    int priority = 0;

    // Listed for drawing while it exists.
    void awake() override;
    void onDestroy() override;
};

}  // namespace rt
