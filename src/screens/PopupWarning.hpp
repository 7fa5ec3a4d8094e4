#pragma once
// A short message that closes itself after a caller-given time of game time (or earlier through
// its close controls).
#include <filesystem>
#include <string_view>

#include "runtime/Ref.hpp"
#include "screens/PopupNotice.hpp"

class PanelInstance;
namespace rt { class Label; }

class PopupWarning : public PopupNotice {
public:
    static constexpr float kDefaultSeconds = 2.0f;

    // Loads ui/popup_warning.json and registers the popup's template.
    static void AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir);
    // Opens the warning when the game has an interface; does nothing otherwise.
    static void Show(std::string_view message, float duration = kDefaultSeconds);

    rt::Ref<rt::Label> MessageText;

    UI_PANEL GetID() override { return UI_PANEL::PopupWarning; }
    using UIPanel::OnAppear;
    void OnAppear(std::string_view message, float duration);
    void Bind(const PanelNodes& nodes) override;
};
