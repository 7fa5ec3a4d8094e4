#pragma once
// Named factories that build object trees (most of them from designer data).
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace rt {

class GameObject;
class Runtime;

class TemplateRegistry {
public:
    using Factory = std::function<GameObject&(Runtime&)>;
    void add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }
    bool has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
    const Factory* find(std::string_view name) const {
        auto it = factories_.find(name);
        return it == factories_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace rt
