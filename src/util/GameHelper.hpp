#pragma once
#include <string_view>

#include "util/PANEL_TYPE.hpp"

class GameHelper {
public:
    // The canvas layer of a panel by its key: "Screen", then "Popup", then "Noti" (case-sensitive).
    static PANEL_TYPE GetPanelType(std::string_view key) {
        if (key.find("Screen") != std::string_view::npos) return PANEL_TYPE::SCREEN;
        if (key.find("Popup") != std::string_view::npos) return PANEL_TYPE::POPUP;
        if (key.find("Noti") != std::string_view::npos) return PANEL_TYPE::NOTIFICATION;
        return PANEL_TYPE::NONE;
    }
};
