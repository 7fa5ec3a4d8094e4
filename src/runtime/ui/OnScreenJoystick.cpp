/*
 * Each update either looks for a press that may start a drag or, while one runs, turns the
 * pointer's distance from the press point into joystick axes and a knob position. The drag flag
 * and press point are the only state carried between frames. Release and disabling both finish
 * through end(), so the axes do not stay deflected.
 */
#include "runtime/ui/OnScreenJoystick.hpp"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/UIRaycaster.hpp"

namespace rt {

glm::vec2 OnScreenJoystick::axesFor(glm::vec2 offset) const {
    const float length = glm::length(offset);
    if (length <= 0.0f || range <= 0.0f) return glm::vec2(0.0f);
    // Clamping to 1 also protects the division below: a dead zone of 1 or more has returned before
    // 1 - deadZone can be zero. With range 160 and dead zone 0.15, an offset of (0, -92) gives
    // deflection 0.575, strength 0.425 / 0.85 = 0.5 and axes (0, 0.5).
    const float deflection = std::min(length / range, 1.0f);
    if (deflection <= deadZone) return glm::vec2(0.0f);
    const float strength = (deflection - deadZone) / (1.0f - deadZone);
    const glm::vec2 direction = offset / length;
    return glm::vec2(direction.x, -direction.y) * strength;
}

void OnScreenJoystick::update() {
    Input& input = runtime().input();
    if (!dragging_ && input.pointerPressedThisFrame()) {
        const glm::vec2 at = input.pointerPosition();
        const Canvas* canvas = gameObject().getComponentInParent<Canvas>();
        const float height = canvas ? canvas->canvasSize().y : kReferenceSize.y;
        bool overInterface = false;
        if (UIRaycaster* raycaster = runtime().uiRaycaster()) {
            std::vector<GameObject*> hits;
            raycaster->raycast(at, hits);
            overInterface = !hits.empty();
        }
        // y grows downwards, so on a canvas 1920 high a startArea of 0.35 accepts presses from y =
        // 672 down.
        if (at.y >= height * startArea && !overInterface) begin(at);
    }
    // A drag begun above carries on here in the same frame, with a zero offset if still held.
    if (!dragging_) return;
    if (!input.pointerHeld()) {
        end();
        return;
    }
    const glm::vec2 offset = input.pointerPosition() - origin_;
    const glm::vec2 axes = axesFor(offset);
    input.setAxes(AxisSource::Joystick, axes.x, axes.y);
    const float length = glm::length(offset);
    showKnob(length > range ? offset * (range / length) : offset);
}

void OnScreenJoystick::onDisable() {
    if (dragging_) end();
}

void OnScreenJoystick::onDestroy() {
    // Leaves base alone, unlike end(), because that raw pointer may no longer be valid during
    // teardown.
    if (dragging_) runtime().input().setAxes(AxisSource::Joystick, 0.0f, 0.0f);
}

void OnScreenJoystick::begin(glm::vec2 at) {
    dragging_ = true;
    origin_ = at;
    if (!base) return;
    // The joystick fills its canvas: canvas pixels (y down) become a position from its bottom-left.
    const Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    const float height = canvas ? canvas->canvasSize().y : kReferenceSize.y;
    if (auto* rect = base->getComponent<RectTransform>()) {
        rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
        rect->pivot = glm::vec2(0.5f);
        // A press at y = 1500 on a canvas 1920 high lands 420 above the bottom.
        rect->setAnchoredPosition({at.x, height - at.y});
    }
    base->setActive(true);
    showKnob(glm::vec2(0.0f));
}

void OnScreenJoystick::end() {
    dragging_ = false;
    runtime().input().setAxes(AxisSource::Joystick, 0.0f, 0.0f);
    if (base) base->setActive(false);
}

void OnScreenJoystick::showKnob(glm::vec2 offset) {
    if (!knob) return;
    if (auto* rect = knob->getComponent<RectTransform>()) rect->setAnchoredPosition({offset.x, -offset.y});
}

}  // namespace rt
