#pragma once
// Single-instance base for scene-bound managers: found or created on demand, no lock, no
// quitting guard, and the instance does not persist across scene loads.
#include <typeindex>

#include "runtime/GameObject.hpp"
#include "runtime/Ref.hpp"
#include "runtime/Runtime.hpp"

template <class T>
class SingletonDestroy : public rt::Component {
public:
    static T* Instance() {
        rt::Ref<T>& instance = slot();
        if (!instance) {
            const std::vector<T*> found = rt::Runtime::current().findObjectsOfType<T>();
            instance = found.empty() ? nullptr : found.front();
        }
        if (!instance) instance = &rt::Runtime::current().createObject("").addComponent<T>();
        return instance.get();
    }
    static void SetInstance(T* value) { slot() = value; }

protected:
    // Creation handler: the T on this object becomes the instance.
    void awake() override { slot() = gameObject().getComponent<T>(); }

private:
    static rt::Ref<T>& slot() {
        return rt::Runtime::current().typeStates().get<rt::Ref<T>>(typeid(SingletonDestroy<T>));
    }
};
