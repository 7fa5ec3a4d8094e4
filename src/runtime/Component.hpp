#pragma once
// Base of every behaviour attached to a game object: life-cycle hooks, a sequence runner and
// delayed calls by name.
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

#include "runtime/Ref.hpp"
#include "runtime/Sequence.hpp"

namespace rt {

class GameObject;
class Transform;
class Runtime;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }  // the object's, kept at hand: read every frame
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // --- life cycle (see Runtime for the order) ---
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onApplicationFocus(bool) {}
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationQuit() {}
    // Called by object pools when the object is taken from or returned to its pool.
    virtual void onSpawned() {}
    virtual void onDespawned() {}

    // --- sequence runner: sequences stop when this object is deactivated or destroyed ---
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();
    bool isSequenceRunning(SequenceHandle handle) const;

    // --- delayed calls in game time; not stopped by deactivation ---
    void invoke(std::string_view name, float delaySeconds, std::function<void()> call);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    template <class T>
    T* getComponent() const;

    bool awoken() const { return awoken_; }
    bool hasFrameCallbacks() const { return frameCallbacks_; }
    uint8_t frameHooks() const { return frameHooks_; }
    // Whether the component's type overrides a contact callback (onCollisionStay, onCollisionExit,
    // onTriggerEnter): contacts are worked out for an object only when one of its components does.
    bool hearsContacts() const { return contactCallbacks_; }
    bool started() const { return started_; }

protected:
    // Passive components (colliders, renderers, labels...) never need update, fixedUpdate or
    // lateUpdate; they say so at construction and the frame loop skips them.
    explicit Component(bool frameCallbacks) : frameCallbacks_(frameCallbacks) {}

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    bool destroyed_ = false;
    bool frameCallbacks_ = true;
    bool contactCallbacks_ = true;  // set from the type when the component is added
    // Which of update, fixedUpdate and lateUpdate the type overrides (kFrameHooks), set when the
    // component is added: the frame loop calls only those.
    uint8_t frameHooks_ = 0b111;
};

inline constexpr uint8_t kUpdateHook = 1;
inline constexpr uint8_t kFixedUpdateHook = 2;
inline constexpr uint8_t kLateUpdateHook = 4;

// The frame callbacks components of type T override; an override out of reach from here counts.
template <class T>
constexpr uint8_t kFrameHooks =
    (requires { requires std::is_same_v<decltype(&T::update), void (Component::*)()>; } ? 0 : kUpdateHook) |
    (requires { requires std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>; } ? 0 : kFixedUpdateHook) |
    (requires { requires std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>; } ? 0 : kLateUpdateHook);

// Whether components of type T hear contacts: false only when T leaves all three contact callbacks
// as Component has them. An override out of reach from here counts as heard.
template <class T>
constexpr bool kHearsContacts = !requires {
    requires std::is_same_v<decltype(&T::onCollisionStay), void (Component::*)(const Collision&)>;
    requires std::is_same_v<decltype(&T::onCollisionExit), void (Component::*)(const Collision&)>;
    requires std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider&)>;
};

}  // namespace rt
