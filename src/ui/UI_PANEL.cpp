/*
 * Turns a panel identifier into its name as text. The views point at string literals, so they stay
 * valid for the whole run and need no owner.
 */
#include "ui/UI_PANEL.hpp"

std::string_view UI_PANELName(UI_PANEL id) {
    switch (id) {
        case UI_PANEL::NONE: return "NONE";
        case UI_PANEL::PopupConfirm: return "PopupConfirm";
        case UI_PANEL::MainScreen: return "MainScreen";
        case UI_PANEL::PopupSetting: return "PopupSetting";
        case UI_PANEL::VictoryScreen: return "VictoryScreen";
        case UI_PANEL::DefeatScreen: return "DefeatScreen";
        case UI_PANEL::ContinueScreen: return "ContinueScreen";
        case UI_PANEL::PopupRate: return "PopupRate";
        case UI_PANEL::PopupNoInternet: return "PopupNoInternet";
        case UI_PANEL::PopupWarning: return "PopupWarning";
        case UI_PANEL::PlayScreen: return "PlayScreen";
        case UI_PANEL::PopupUpgradeTool: return "PopupUpgradeTool";
        case UI_PANEL::PopupUnlockProgress: return "PopupUnlockProgress";
        case UI_PANEL::PopupShop: return "PopupShop";
        case UI_PANEL::PopupOfflineReward: return "PopupOfflineReward";
        case UI_PANEL::ZV_Place_Holder: return "ZV_Place_Holder";
    }
    // Reached by a number outside the enum, such as 15, which lies in the gap before
    // ZV_Place_Holder. Without a default label, compilers can warn when a new member has no case
    // here.
    return "";
}
