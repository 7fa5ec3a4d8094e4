#pragma once
// The notice shown when an action needs the network and there is none; it closes itself after
// kSecondsShown of game time (or earlier through its close button).
#include <filesystem>

#include "screens/PanelButton.hpp"
#include "ui/UIPanel.hpp"

class PanelInstance;

class PopupNoInternet : public UIPanel {
public:
    static constexpr float kSecondsShown = 3.0f;

    // Loads ui/popup_no_internet.json and registers the popup's template.
    static void AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir);
    // Opens the notice; shown again while open, it moves to the top and its 3 s start over.
    static void Show();

    // Close controls: the close button, the OK button and the dimmed background.
    PanelButton CloseButton;
    PanelButton OkButton;
    PanelButton CloseBG;

    UI_PANEL GetID() override { return UI_PANEL::PopupNoInternet; }
    void OnAppear(float dismissTimer = kSecondsShown) override;
    void RegisterEvent() override;
    void UnregisterEvent() override;
    void Bind(const PanelNodes& nodes) override;
};
