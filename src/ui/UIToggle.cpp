/*
 * Select only asks the group, which calls Toggle back on its toggles; without a group it does
 * nothing.
 */
#include "ui/UIToggle.hpp"

#include "runtime/GameObject.hpp"
#include "ui/UIToggleGroup.hpp"

void UIToggle::Select() {
    if (UIToggleGroup* owner = group.get()) owner->Select(this);
}

void UIToggle::Toggle(bool on) {
    for (const rt::Ref<rt::GameObject>& object : toggleObj)
        if (object) object->setActive(on);
    // Callbacks run after the objects are switched, so they find them active.
    if (on)
        for (const auto& callback : OnToggleEvent)
            if (callback) callback();
    const UIToggleGroup* owner = group.get();
    if (owner && owner->ScaleDiff) transform().setLocalScale(glm::vec3(on ? 1.0f : kOffScale));
}
