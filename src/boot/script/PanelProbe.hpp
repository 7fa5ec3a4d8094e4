#pragma once
// Reads the interface as a player sees it, for scripts and the autoplay: the current screen, the
// showing popups, a label's text, and where a pointer press lands on a button found by its layout
// path, after checking that a player could press it there.
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "boot/script/PanelPath.hpp"

namespace rt {
class Runtime;
}
class UIPanel;

class PanelProbe {
public:
    explicit PanelProbe(rt::Runtime& runtime) : runtime_(runtime) {}

    // The current screen's UI_PANEL name; "none" without one.
    std::string CurrentScreen() const;
    // The names of the open popups, oldest first.
    std::vector<std::string> ShowingPopups() const;
    // The panel when it is on screen and not on its way out: the current screen, or an open popup.
    UIPanel* ShowingPanel(UI_PANEL id) const;

    // The label's text as it is drawn (rich-text tags taken out); none, with `error`, when the
    // path names no label of a showing panel.
    std::optional<std::string> LabelText(const PanelPath& path, std::string& error) const;
    // The pointer position (reference pixels from the top-left) at the middle of the button, when
    // the panel is showing, the node is active, drawn, interactable and the topmost element there;
    // otherwise none with `error` saying what stops the press.
    std::optional<glm::vec2> PressPoint(const PanelPath& path, std::string& error) const;
    // The panel is showing and the node is active with all its parents.
    bool NodeShown(const PanelPath& path) const;
    // The node is drawn grey (an offer that waits, a claim already made): it may still answer a
    // press, but a player would leave it alone.
    bool NodeGreyed(const PanelPath& path) const;

private:
    rt::Runtime& runtime_;
};
