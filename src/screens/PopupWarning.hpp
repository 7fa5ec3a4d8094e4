#pragma once
// A short message that closes itself after a caller-given time of game time (or earlier through
// its close button).
#include <filesystem>
#include <string_view>

#include "runtime/Ref.hpp"
#include "screens/PanelButton.hpp"
#include "ui/UIPanel.hpp"

class PanelInstance;
namespace rt { class Label; }

class PopupWarning : public UIPanel {
public:
    static constexpr float kDefaultSeconds = 2.0f;

    // Loads ui/popup_warning.json and registers the popup's template.
    static void AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir);
    static void Show(std::string_view message, float duration = kDefaultSeconds);

    rt::Ref<rt::Label> MessageText;
    // Close controls: the close button, the OK button and the dimmed background.
    PanelButton CloseButton;
    PanelButton OkButton;
    PanelButton CloseBG;

    UI_PANEL GetID() override { return UI_PANEL::PopupWarning; }
    using UIPanel::OnAppear;
    void OnAppear(std::string_view message, float duration);
    void RegisterEvent() override;
    void UnregisterEvent() override;
    void Bind(const PanelNodes& nodes) override;
};
