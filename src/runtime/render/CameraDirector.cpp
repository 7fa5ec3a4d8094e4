/*
 * Picks the filming camera each frame, copies its pose and lens into a plain view, and eases from
 * the previously returned view when the choice changes. The view then supplies the matrices and
 * maps world points to pixels. State carries over between calls to update, so a blend advances by
 * the clock and not by the number of calls.
 */
#include "runtime/render/CameraDirector.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/render/Camera.hpp"

namespace rt {

glm::mat4 CameraView::viewMatrix() const {
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::lookAtLH(position, position + forward, up);
}

glm::mat4 CameraView::projection(float aspect) const {
    return glm::perspectiveLH(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

std::optional<glm::vec2> CameraView::toScreen(const glm::vec3& world, glm::vec2 pixels) const {
    const float aspect = pixels.y > 0.0f ? pixels.x / pixels.y : 1.0f;
    const glm::vec4 clip = projection(aspect) * viewMatrix() * glm::vec4(world, 1.0f);
    // With this projection w is the depth along the view axis, so this drops points behind the
    // camera and avoids dividing by zero.
    if (clip.w <= 1e-6f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Flips y, since clip space points up and pixels run down: in a 1920 by 1080 frame, (0, 0)
    // maps to (960, 540) and y = 1 to row 0.
    return glm::vec2((ndc.x * 0.5f + 0.5f) * pixels.x, (0.5f - ndc.y * 0.5f) * pixels.y);
}

std::optional<CameraView> CameraDirector::update(Runtime& runtime) {
    const Camera* best = nullptr;
    // The strict comparison lets the earliest listed camera win a tie in priority.
    for (const Camera* c : runtime.drawRegistry().cameras)
        if (c->isActiveAndEnabled() && !c->gameObject().destroyRequested() && (!best || c->priority > best->priority))
            best = c;
    if (!best) {
        // Forgetting the camera makes the next one cut in directly, with no blend from a stale
        // view.
        filming_ = nullptr;
        return std::nullopt;
    }
    CameraView target;
    target.position = best->transform().position();
    target.rotation = best->transform().rotation();
    target.fieldOfView = best->fieldOfView;
    target.nearPlane = best->nearPlane;
    target.farPlane = best->farPlane;

    const double now = runtime.time().realtime;
    const float blendSeconds = runtime.renderSettings().cameraBlendSeconds;
    if (best != filming_) {
        if (filming_ && blendSeconds > 0.0f) {
            // Starts from the view last returned, not the old camera's pose, so a switch in the
            // middle of a blend doesn't jump.
            blendFrom_ = last_;
            blendStartedAt_ = now;
        } else {
            blendStartedAt_ = -1.0;
        }
        filming_ = best;
    }
    // The near and far planes aren't blended; they switch to the new camera's at once.
    CameraView view = target;
    if (blendStartedAt_ >= 0.0) {
        const float t = static_cast<float>((now - blendStartedAt_) / blendSeconds);
        if (t >= 1.0f) {
            blendStartedAt_ = -1.0;
        } else {
            const float s = t * t * (3.0f - 2.0f * t);  // smoothstep: leaves and arrives gently
            view.position = glm::mix(blendFrom_.position, target.position, s);
            view.rotation = glm::slerp(blendFrom_.rotation, target.rotation, s);
            view.fieldOfView = blendFrom_.fieldOfView + (target.fieldOfView - blendFrom_.fieldOfView) * s;
        }
    }
    last_ = view;
    return view;
}

}  // namespace rt
