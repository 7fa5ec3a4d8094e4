#pragma once
// Base of the persistent managers, reached as T::Instance(). The lookup finds an active T or
// creates one on a new object, and refuses to create anything once the application is quitting.
// Main thread only, like the scene it searches and adds to (no worker thread reaches a manager),
// so it takes no lock.
#include <string>
#include <typeindex>

#include "runtime/GameObject.hpp"
#include "runtime/Ref.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/TypeName.hpp"

template <class T>
class Singleton : public rt::Component {
public:
    static T* Instance() {
        rt::Runtime& runtime = rt::Runtime::current();
        State& s = state();
        if (s.applicationIsQuitting) {
            runtime.log().warning("[Singleton] Instance '" + std::string(rt::typeName<T>()) +
                                  "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        if (!s.instance) {
            const std::vector<T*> found = runtime.findObjectsOfType<T>();
            s.instance = found.empty() ? nullptr : found.front();
            if (s.instance) s.instance->gameObject().markPersistent();
            if (found.size() > 1) {
                runtime.log().error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
                return s.instance.get();
            }
            if (!s.instance && !s.applicationIsQuitting) {
                rt::GameObject& object = runtime.createObject("(singleton) " + std::string(rt::typeName<T>()));
                T& created = object.addComponent<T>();
                s.instance = &created;
                object.markPersistent();
            }
        }
        return s.instance.get();
    }

    // The instance when one exists; never creates one (for callers that work with or without it,
    // such as the screens in runs that have no interface).
    static T* Existing() {
        if (state().applicationIsQuitting) return nullptr;
        const std::vector<T*> found = rt::Runtime::current().findObjectsOfType<T>();
        return found.empty() ? nullptr : Instance();
    }

protected:
    // Creation handler: this object's T becomes the instance and persists across scene loads.
    void awake() override {
        State& s = state();
        s.instance = gameObject().template getComponent<T>();
        if (s.instance) gameObject().markPersistent();
    }
    // Application-quit handler: from now on Instance returns none.
    void onApplicationQuit() override { state().applicationIsQuitting = true; }

private:
    struct State {
        rt::Ref<T> instance;
        bool applicationIsQuitting = false;
    };
    static State& state() { return rt::Runtime::current().typeStates().get<State>(typeid(Singleton<T>)); }
};
