/*
 * Converts between "Panel/Node" text and a panel identifier with a node name. Only the panel half
 * is checked here; whether the node exists shows when PanelProbe looks it up in the layout.
 */
#include "boot/script/PanelPath.hpp"

#include <fmt/format.h>

namespace {
// Identifiers run from NONE up to the place holder; the names tell which values are members.
constexpr int kLastPanelValue = static_cast<int>(UI_PANEL::ZV_Place_Holder);
}

std::string PanelPath::ToString() const { return std::string(UI_PANELName(panel)) + "/" + node; }

std::optional<UI_PANEL> ParsePanelName(std::string_view name) {
    // A linear search over the values; those without a member name give an empty string and are
    // skipped, so an empty `name` finds nothing.
    for (int value = 0; value <= kLastPanelValue; ++value) {
        const auto id = static_cast<UI_PANEL>(value);
        const std::string_view member = UI_PANELName(id);
        if (member.empty() || member != name) continue;
        if (member.find("Screen") == std::string_view::npos && member.find("Popup") == std::string_view::npos) return std::nullopt;
        return id;
    }
    return std::nullopt;
}

std::optional<PanelPath> ParsePanelPath(std::string_view text, std::string& error) {
    const size_t slash = text.find('/');
    // Exactly one slash with text on both sides: "/Node", "Panel/" and "Panel/A/B" are all
    // refused.
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == text.size() ||
        text.find('/', slash + 1) != std::string_view::npos) {
        error = fmt::format("\"{}\" is not a layout path Panel/Node (like MainScreen/PlayButton)", text);
        return std::nullopt;
    }
    const std::string_view panel = text.substr(0, slash);
    const auto id = ParsePanelName(panel);
    if (!id) {
        error = fmt::format("\"{}\" is not a panel's UI_PANEL name (like MainScreen or PopupShop)", panel);
        return std::nullopt;
    }
    return PanelPath{*id, std::string(text.substr(slash + 1))};
}
