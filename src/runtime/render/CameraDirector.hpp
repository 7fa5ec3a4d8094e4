#pragma once
// Chooses the camera that films: the active Camera with the highest priority. When another camera
// takes over, the view blends from where the last one stood to the new one over
// RenderSettings::cameraBlendSeconds of real time, so the switch reads as one camera move.
//
// The world is left-handed: +X is the screen's right, +Y up, and a camera looks along its own +Z.
// The view keeps that frame as it is (no mirror) and the projection maps +Z into the screen, so
// a triangle whose corners turn clockwise as seen from its front is front-facing.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace rt {

class Camera;
class Runtime;

struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // looks along its +z
    float fieldOfView = 60.0f;                     // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 200.0f;

    glm::mat4 viewMatrix() const;
    glm::mat4 projection(float aspect) const;
    // Where a world point is drawn in a frame of `pixels`: pixels from the top-left corner, y down.
    // None for a point at or behind the camera's plane.
    std::optional<glm::vec2> toScreen(const glm::vec3& world, glm::vec2 pixels) const;
};

class CameraDirector {
public:
    // This frame's view; none when no camera is active.
    std::optional<CameraView> update(Runtime& runtime);
    const Camera* filming() const { return filming_; }

private:
    const Camera* filming_ = nullptr;
    CameraView blendFrom_;
    CameraView last_;
    double blendStartedAt_ = -1.0;
};

}  // namespace rt
