#pragma once
// A pressable element. While held it shows the pressed tint on its target graphic; while not
// interactable (its own flag or a canvas group above it) it is drawn grey and ignores presses.
// Click handlers run in the order they were added.
#include <functional>
#include <glm/vec4.hpp>
#include <vector>

#include "runtime/Component.hpp"
#include "runtime/ui/PointerTarget.hpp"

namespace rt {

class Image;

class Button : public Component, public PointerTarget {
public:
    using Handler = std::function<void()>;
    using HandlerId = int;

    Button() : Component(false) {}
    bool interactable = true;
    Image* targetGraphic = nullptr;  // tinted by the state; none: the image on this object
    glm::vec4 pressedTint{0.82f, 0.82f, 0.82f, 1.0f};
    glm::vec4 disabledTint{0.75f, 0.75f, 0.75f, 0.8f};

    HandlerId addClickHandler(Handler handler);
    void removeClickHandler(HandlerId id);
    void removeAllClickHandlers();

    // Interactable itself and under no canvas group that forbids it.
    bool isInteractable() const;
    bool pressed() const { return pressed_; }
    // The tint the state gives the target graphic.
    glm::vec4 stateTint() const;
    const Image* graphic() const;

    // Runs the click handlers as a press and release would.
    void click();

    void onPointerDown() override;
    void onPointerUp() override;
    void onPointerClick() override;

protected:
    void onDisable() override { pressed_ = false; }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    HandlerId nextId_ = 1;
    bool pressed_ = false;
};

}  // namespace rt
