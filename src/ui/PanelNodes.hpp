#pragma once
// The named nodes of one built panel layout, for the panel's code to bind to. Asking for a node
// the layout lacks, or for a component its node does not carry, throws a ContentError naming the
// layout file and the node.
#include <map>
#include <string>
#include <string_view>

#include "runtime/GameObject.hpp"
#include "runtime/TypeName.hpp"

class PanelNodes {
public:
    PanelNodes(std::string file, std::string rootName, std::string rootGraphicName)
        : file_(std::move(file)), rootName_(std::move(rootName)), rootGraphicName_(std::move(rootGraphicName)) {}

    void Add(const std::string& name, rt::GameObject& node) { nodes_[name] = &node; }

    rt::GameObject& Node(std::string_view name) const;
    template <class T>
    T& Get(std::string_view name) const {
        T* component = Node(name).getComponent<T>();
        if (!component) FailComponent(name, rt::typeName<T>());
        return *component;
    }

    // Every node by name.
    const std::map<std::string, rt::GameObject*, std::less<>>& All() const { return nodes_; }
    const std::string& File() const { return file_; }
    // The node whose canvas moves and scales, and the one whose group fades ("" for none).
    const std::string& RootName() const { return rootName_; }
    const std::string& RootGraphicName() const { return rootGraphicName_; }

private:
    [[noreturn]] void FailComponent(std::string_view name, std::string_view component) const;

    std::string file_;
    std::string rootName_;
    std::string rootGraphicName_;
    std::map<std::string, rt::GameObject*, std::less<>> nodes_;
};
