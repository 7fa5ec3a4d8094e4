#pragma once
// A parameterless multicast event. Handlers are identified by target and method, so the same
// method of the same object is held once. Dispatch runs the newest handler first; a handler may
// unsubscribe itself (or others) while it runs: removed entries are left empty and dropped when
// the dispatch reaches them. A handler on a runtime object is held with the object's life token:
// once the object is destroyed the handler is never called, and its entry is dropped.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "runtime/Ref.hpp"

class Signal {
public:
    template <class C>
    bool Subscribe(C* target, void (C::*method)()) {
        return add(makeHandler(target, method));
    }
    template <class C>
    bool Unsubscribe(C* target, void (C::*method)()) {
        return remove(makeHandler(target, method).key);
    }
    void Clear();
    void Dispatch();
    // Live handlers (empty entries not counted).
    int Count() const;

private:
    struct Key {
        const void* target = nullptr;
        std::array<unsigned char, 16> method{};
        bool operator==(const Key&) const = default;
    };
    struct Handler {
        Key key;
        std::function<void()> call;  // empty once removed during a dispatch
        bool guarded = false;        // the target is a runtime object watched through `owner`
        std::weak_ptr<rt::LifeToken> owner;
        bool live() const { return call && !(guarded && owner.expired()); }
    };

    template <class C>
    static Handler makeHandler(C* target, void (C::*method)()) {
        static_assert(sizeof(method) <= 16);
        Handler h;
        h.key.target = target;
        std::memcpy(h.key.method.data(), &method, sizeof(method));
        h.call = [target, method] { (target->*method)(); };
        if constexpr (std::is_base_of_v<rt::Object, C>) {
            h.guarded = true;
            h.owner = target->lifeToken();
        }
        return h;
    }
    bool add(Handler handler);
    bool remove(const Key& key);

    std::vector<Handler> handlers_;
    int dispatching_ = 0;
};
