#pragma once
// The on-screen joystick: a press on the lower part of the screen that lands on no interface
// element starts a drag; a base appears where it started and a knob follows the pointer within
// `range`. The axes (source Joystick) are the knob's offset over the range, zero inside the dead
// zone and rescaled beyond it so they start from zero; up on screen is +Vertical. Releasing ends
// the drag, hides both and zeroes the axes.
//
// The object must fill its canvas (it is laid out so); `base` is its child and `knob` the base's.
#include <glm/vec2.hpp>

#include "runtime/Component.hpp"

namespace rt {

class GameObject;

class OnScreenJoystick : public Component {
public:
    float range = 160.0f;    // knob travel for full deflection, reference pixels
    float deadZone = 0.15f;  // fraction of the range that reads as no input
    float startArea = 0.35f;  // drags start below this fraction of the screen's height (from the top)
    GameObject* base = nullptr;
    GameObject* knob = nullptr;

    bool dragging() const { return dragging_; }
    // The axes for a knob offset in canvas pixels (y down): dead zone, range and rescaling.
    glm::vec2 axesFor(glm::vec2 offset) const;

protected:
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void begin(glm::vec2 at);
    void end();
    void showKnob(glm::vec2 offset);

    bool dragging_ = false;
    glm::vec2 origin_{0.0f};
};

}  // namespace rt
