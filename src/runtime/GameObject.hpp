#pragma once
// A named object in the scene: tag, layer, active flag, a transform, children and components.
// Objects are created and destroyed through the Runtime; destruction takes effect at the end of
// the frame.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"
#include "runtime/Transform.hpp"

namespace rt {

class Runtime;

class GameObject : public Object {
public:
    GameObject(Runtime& runtime, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Runtime& runtime() const { return runtime_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;
    void setParent(GameObject* parent, bool worldPositionStays = true);

    bool activeSelf() const { return activeSelf_; }
    // Self and every ancestor active; kept up to date on every change (it is read per component per frame).
    bool activeInHierarchy() const { return hierarchyActive_; }
    void setActive(bool active);

    // Kept when a scene is loaded.
    bool persistent() const { return persistent_; }
    void markPersistent();
    bool destroyRequested() const { return destroyRequested_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        ref.contactCallbacks_ = kHearsContacts<T>;
        ref.frameHooks_ = kFrameHooks<T>;
        attach(std::move(component));
        return ref;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    // The component of exactly type T (not of a type derived from it): one type compare a
    // component instead of a cast search, for lookups made every frame.
    template <class T>
    T* getComponentOfExactType() const {
        for (const auto& c : components_) {
            const Component& component = *c;
            if (typeid(component) == typeid(T) && !component.destroyed_) return static_cast<T*>(c.get());
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Depth first, this object first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        getComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Runtime;
    void attach(std::unique_ptr<Component> component);
    // Recomputes activeInHierarchy below this object; with notify, components hear the change
    // once every flag of the subtree is settled.
    void refreshHierarchy(bool notify);
    void collectHierarchyChanges(std::vector<GameObject*>& changed);
    void notifyHierarchyChange();  // tells this object's components it was switched on or off

    Runtime& runtime_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool hierarchyActive_ = true;
    bool persistent_ = false;
    bool destroyRequested_ = false;
};

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

}  // namespace rt
