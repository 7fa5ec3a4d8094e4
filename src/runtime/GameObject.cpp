#include "runtime/GameObject.hpp"

#include "runtime/Runtime.hpp"

namespace rt {

GameObject::GameObject(Runtime& runtime, std::string objectName)
    : name(std::move(objectName)), runtime_(runtime), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    const bool wasActive = activeInHierarchy();
    transform_.setParent(newParent ? &newParent->transform_ : nullptr, worldPositionStays);
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !runtime_.building()) propagateActivation(nowActive);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent())
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !runtime_.building()) propagateActivation(nowActive);
}

void GameObject::propagateActivation(bool becameActive) {
    // Components are visited by index: an activation hook may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (becameActive)
            runtime_.activate(c);
        else
            runtime_.deactivate(c);
    }
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children)
        if (child->gameObject().activeSelf_) child->gameObject().propagateActivation(becameActive);
}

void GameObject::markPersistent() {
    // Only root objects persist on their own; a child goes with its root.
    GameObject* root = this;
    while (root->parent()) root = root->parent();
    root->persistent_ = true;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    runtime_.componentAttached(c);
}

}  // namespace rt
