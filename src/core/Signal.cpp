#include "core/Signal.hpp"

#include <algorithm>

bool Signal::add(Handler handler) {
    // An entry whose owner is gone may share the key of a new object at the same address.
    for (const auto& h : handlers_)
        if (h.live() && h.key == handler.key) return false;
    handlers_.push_back(std::move(handler));
    return true;
}

bool Signal::remove(const Key& key) {
    for (size_t i = 0; i < handlers_.size(); ++i) {
        if (!handlers_[i].live() || !(handlers_[i].key == key)) continue;
        if (dispatching_ > 0)
            handlers_[i].call = nullptr;  // the running dispatch drops it when it gets there
        else
            handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

void Signal::Clear() {
    if (dispatching_ > 0)
        for (auto& h : handlers_) h.call = nullptr;
    else
        handlers_.clear();
}

int Signal::Count() const {
    return static_cast<int>(std::count_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return h.live(); }));
}

void Signal::Dispatch() {
    struct DispatchScope {
        int& depth;
        explicit DispatchScope(int& d) : depth(d) { ++depth; }
        ~DispatchScope() { --depth; }
    } scope(dispatching_);
    // Newest first; handlers added meanwhile land above the visited range and wait for the next dispatch.
    for (size_t i = handlers_.size(); i-- > 0;) {
        if (i >= handlers_.size()) continue;
        if (!handlers_[i].live()) {
            if (dispatching_ == 1)
                handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
            else
                handlers_[i].call = nullptr;  // the outermost dispatch drops it
            continue;
        }
        std::function<void()> call = handlers_[i].call;  // the handler may clear its own entry
        call();
    }
}
