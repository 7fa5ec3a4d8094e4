#pragma once
// Identifiers of the panels. A member's name decides the panel's kind (GameHelper::GetPanelType):
// every identifier of a panel contains "Screen" or "Popup".
#include <cstdint>
#include <string_view>

enum class UI_PANEL : int32_t {
    NONE = 0,
    PopupConfirm = 1,
    MainScreen = 2,
    PopupSetting = 3,
    VictoryScreen = 4,
    DefeatScreen = 5,
    ContinueScreen = 6,
    PopupRate = 7,
    PopupNoInternet = 8,
    PopupWarning = 9,
    PlayScreen = 10,
    PopupUpgradeTool = 11,
    PopupUnlockProgress = 12,
    PopupShop = 13,
    PopupOfflineReward = 14,
    ZV_Place_Holder = 16,
};

// The member's name ("PopupShop"); "" for a value that names no member.
std::string_view UI_PANELName(UI_PANEL id);
