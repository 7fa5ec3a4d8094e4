#pragma once
// The notice shown when an action needs the network and there is none; it closes itself after
// kSecondsShown of game time (or earlier through its close controls).
#include <filesystem>

#include "screens/PopupNotice.hpp"

class PanelInstance;

class PopupNoInternet : public PopupNotice {
public:
    static constexpr float kSecondsShown = 3.0f;

    // Loads ui/popup_no_internet.json and registers the popup's template.
    static void AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir);
    // Opens the notice when the game has an interface; shown again while open, it moves to the top and its 3 s start over.
    static void Show();
    // For an action that needs the network: opens the notice and answers true when there is none.
    static bool ShownWhenOffline();

    UI_PANEL GetID() override { return UI_PANEL::PopupNoInternet; }
    void OnAppear(float dismissTimer = kSecondsShown) override;
};
