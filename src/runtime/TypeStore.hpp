#pragma once
// Per-type state that lives as long as the runtime (class-level state of the game's single
// instances), so every runtime, and every test, starts from a clean slate.
#include <map>
#include <memory>
#include <typeindex>

namespace rt {

class TypeStore {
public:
    template <class State>
    State& get(std::type_index key) {
        auto it = states_.find(key);
        if (it == states_.end()) it = states_.emplace(key, std::make_shared<State>()).first;
        return *static_cast<State*>(it->second.get());
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> states_;
};

}  // namespace rt
