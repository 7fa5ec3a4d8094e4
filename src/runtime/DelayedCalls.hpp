#pragma once
// Calls scheduled by name on a component, due after a delay in game time.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Ref.hpp"

namespace rt {

class Component;

class DelayedCalls {
public:
    void add(const Component& owner, std::string_view name, double due, std::function<void()> call);
    void cancel(const Component& owner, std::string_view name);
    void cancelAll(const Component& owner);
    bool pending(const Component& owner, std::string_view name) const;
    // Runs every call due at game time `now`, oldest first. Calls added meanwhile wait for the next run.
    void runDue(double now);

private:
    struct Entry {
        const Component* owner;
        std::weak_ptr<LifeToken> ownerAlive;
        std::string name;
        double due;
        std::function<void()> call;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace rt
