#pragma once
// Per-type state that lives as long as the runtime (class-level state of the game's single
// instances), so every runtime, and every test, starts from a clean slate.
#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace rt {

class TypeStore {
public:
    template <class State>
    State& get(std::type_index key) {
        // Some states are looked up every frame by many objects (every tile): the address of a
        // type's name finds its state without comparing names, which only a type not yet seen
        // at that address needs.
        const char* name = key.name();
        for (const auto& [seen, state] : byName_)
            if (seen == name) return *static_cast<State*>(state);
        auto it = states_.find(key);
        if (it == states_.end()) it = states_.emplace(key, std::make_shared<State>()).first;
        byName_.emplace_back(name, it->second.get());
        return *static_cast<State*>(it->second.get());
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> states_;
    std::vector<std::pair<const char*, void*>> byName_;  // the states found so far, by name address
};

}  // namespace rt
