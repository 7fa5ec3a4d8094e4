#pragma once
// A node of a panel by layout path, "Panel/Node": the panel's UI_PANEL member name and the node's
// name in its layout (for example "MainScreen/PlayButton").
#include <optional>
#include <string>
#include <string_view>

#include "ui/UI_PANEL.hpp"

struct PanelPath {
    UI_PANEL panel = UI_PANEL::NONE;
    std::string node;

    std::string ToString() const;
};

// The identifier whose member name is `name` and names a panel (has "Screen" or "Popup" in it).
std::optional<UI_PANEL> ParsePanelName(std::string_view name);
// None, with `error` saying why, when `text` is not "Panel/Node" with a panel name.
std::optional<PanelPath> ParsePanelPath(std::string_view text, std::string& error);
