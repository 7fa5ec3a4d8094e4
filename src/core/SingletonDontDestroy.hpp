#pragma once
// Single-instance base for self-created managers: found or created on demand; an instance it
// creates persists across scene loads (a found one is left as it is).
#include <typeindex>

#include "runtime/GameObject.hpp"
#include "runtime/Ref.hpp"
#include "runtime/Runtime.hpp"

template <class T>
class SingletonDontDestroy : public rt::Component {
public:
    static T* Instance() {
        rt::Ref<T>& instance = slot();
        if (!instance) {
            const std::vector<T*> found = rt::Runtime::current().findObjectsOfType<T>();
            instance = found.empty() ? nullptr : found.front();
        }
        if (!instance) {
            rt::GameObject& object = rt::Runtime::current().createObject("");
            instance = &object.addComponent<T>();
            object.markPersistent();
        }
        return instance.get();
    }
    static void SetInstance(T* value) { slot() = value; }

private:
    static rt::Ref<T>& slot() {
        return rt::Runtime::current().typeStates().get<rt::Ref<T>>(typeid(SingletonDontDestroy<T>));
    }
};
