/*
 * Switches the toggles by comparing pointers, so a `selected` outside the list turns all off.
 */
#include "ui/UIToggleGroup.hpp"

#include "ui/UIToggle.hpp"

void UIToggleGroup::Select(const UIToggle* selected) {
    for (const rt::Ref<UIToggle>& toggle : listToggle)
        if (UIToggle* t = toggle.get()) t->Toggle(t == selected);
}
