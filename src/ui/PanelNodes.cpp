/*
 * Turns a failed lookup into a ContentError carrying the layout's file name, so callers get
 * references and need no null checks of their own.
 */
#include "ui/PanelNodes.hpp"

#include "core/content/ContentError.hpp"

rt::GameObject& PanelNodes::Node(std::string_view name) const {
    auto it = nodes_.find(name);
    if (it == nodes_.end()) throw ContentError(file_, "missing node \"" + std::string(name) + "\"");
    return *it->second;
}

void PanelNodes::FailComponent(std::string_view name, std::string_view component) const {
    throw ContentError(file_, "node \"" + std::string(name) + "\" has no " + std::string(component));
}
