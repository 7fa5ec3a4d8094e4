/*
 * Keeps the click handlers and the pressed state of a button and derives its tint from both its
 * own flag and the canvas groups above it. Pointer events set the state, and a click passes
 * through onPointerClick to click, which can also be called directly and then checks nothing.
 */
#include "runtime/ui/Button.hpp"

#include <algorithm>

#include "runtime/GameObject.hpp"
#include "runtime/ui/CanvasGroup.hpp"
#include "runtime/ui/Image.hpp"

namespace rt {

Button::HandlerId Button::addClickHandler(Handler handler) {
    handlers_.push_back({nextId_, std::move(handler)});
    // The id returned is the one just stored; ids count up from 1 and are not reused after a
    // removal.
    return nextId_++;
}

void Button::removeClickHandler(HandlerId id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; }),
                    handlers_.end());
}

void Button::removeAllClickHandlers() { handlers_.clear(); }

bool Button::isInteractable() const {
    if (!interactable) return false;
    // The walk starts at the button's own object, and a disabled group has no say.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (const auto* group = o->getComponent<CanvasGroup>(); group && group->enabled() && !group->interactable)
            return false;
    return true;
}

glm::vec4 Button::stateTint() const {
    if (!isInteractable()) return disabledTint;
    return pressed_ ? pressedTint : glm::vec4(1.0f);
}

const Image* Button::graphic() const { return targetGraphic ? targetGraphic : gameObject().getComponent<Image>(); }

void Button::click() {
    // A handler may add or remove handlers (a panel rewiring itself): run over a copy.
    const std::vector<Entry> current = handlers_;
    for (const Entry& e : current) e.handler();
}

void Button::onPointerDown() { pressed_ = isInteractable(); }

void Button::onPointerUp() { pressed_ = false; }

void Button::onPointerClick() {
    // Checked again here because the button may have been disabled since the press.
    if (isActiveAndEnabled() && isInteractable()) click();
}

}  // namespace rt
