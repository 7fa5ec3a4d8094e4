/*
 * Keeps calls in the order they were added; cancelling only marks an entry, because a running call
 * may cancel others while runDue is walking the list, and runDue erases the marked ones at its
 * end.
 */
#include "runtime/DelayedCalls.hpp"

#include <algorithm>

#include "runtime/Component.hpp"

namespace rt {

void DelayedCalls::add(const Component& owner, std::string_view name, double due, std::function<void()> call) {
    entries_.push_back(Entry{&owner, owner.lifeToken(), std::string(name), due, std::move(call)});
}

void DelayedCalls::cancel(const Component& owner, std::string_view name) {
    for (auto& e : entries_)
        if (e.owner == &owner && e.name == name) e.cancelled = true;
}

void DelayedCalls::cancelAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner) e.cancelled = true;
}

bool DelayedCalls::pending(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner == &owner && e.name == name; });
}

void DelayedCalls::runDue(double now) {
    if (entries_.empty()) return;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // Float frame times add up with rounding errors: a call is due within 10 microseconds.
        if (entries_[i].cancelled || entries_[i].due > now + 1e-5) continue;
        // Marked before it runs, so pending is already false inside the call, and a call that
        // schedules its own name again adds a fresh entry that outlives the erase below.
        entries_[i].cancelled = true;
        // An expired token means the component is gone, so its call is dropped.
        if (entries_[i].ownerAlive.expired()) continue;
        auto call = std::move(entries_[i].call);  // the call may add entries and move the vector
        call();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace rt
