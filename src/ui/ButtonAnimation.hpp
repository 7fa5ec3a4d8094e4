#pragma once
// A button's press animation: the graphic grows a little while an interactable button is held
// and settles back when the pointer is released. It hears the pointer on its own object.
#include <glm/vec3.hpp>

#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"
#include "runtime/ui/PointerTarget.hpp"

namespace rt { class Button; }

class ButtonAnimation : public rt::Component, public rt::PointerTarget {
public:
    static constexpr glm::vec3 kPressedScale{1.1f, 1.1f, 1.0f};
    static constexpr float kSeconds = 0.2f;

    ButtonAnimation() : Component(false) {}

    rt::Ref<rt::GameObject> btnGraphic;  // the object whose transform is scaled

    void onPointerDown() override;
    void onPointerUp() override;

protected:
    void start() override;

private:
    void scaleTo(const glm::vec3& scale);

    rt::Ref<rt::Button> _btn;
};
