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
    transform_.setParent(newParent ? &newParent->transform_ : nullptr, worldPositionStays);
    refreshHierarchy(!runtime_.building());
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshHierarchy(!runtime_.building());
}

void GameObject::collectHierarchyChanges(std::vector<GameObject*>& changed) {
    const GameObject* up = parent();
    const bool now = activeSelf_ && (!up || up->hierarchyActive_);
    if (now == hierarchyActive_) return;
    hierarchyActive_ = now;
    changed.push_back(this);
    for (Transform* child : transform_.children()) child->gameObject().collectHierarchyChanges(changed);
}

void GameObject::refreshHierarchy(bool notify) {
    // An object without children changes alone: no list to build for it.
    if (transform_.children().empty()) {
        const GameObject* up = parent();
        const bool now = activeSelf_ && (!up || up->hierarchyActive_);
        if (now == hierarchyActive_) return;
        hierarchyActive_ = now;
        if (notify) notifyHierarchyChange();
        return;
    }
    // On the runtime's stack: a hook below may switch another tree, whose changes go above these
    // until it returns.
    std::vector<GameObject*>& changed = runtime_.hierarchyChanges();
    const size_t base = changed.size();
    collectHierarchyChanges(changed);
    const size_t end = changed.size();
    struct Unwind {
        std::vector<GameObject*>& stack;
        size_t base;
        ~Unwind() { stack.resize(base); }
    } unwind{changed, base};
    if (!notify) return;
    for (size_t i = base; i < end; ++i) changed[i]->notifyHierarchyChange();
}

void GameObject::notifyHierarchyChange() {
    // By index: an activation hook may add components. A hook may also flip this object again.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (hierarchyActive_)
            runtime_.activate(c);
        else
            runtime_.deactivate(c);
    }
}

void GameObject::markPersistent() {
    // Only root objects persist on their own; a child goes with its root.
    GameObject* root = this;
    while (root->parent()) root = root->parent();
    root->persistent_ = true;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    component->transform_ = &transform_;
    Component& c = *component;
    components_.push_back(std::move(component));
    runtime_.componentAttached(c);
}

}  // namespace rt
