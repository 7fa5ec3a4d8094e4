#pragma once
// The overlay shown while a match runs: the balance and the level number, written once when it
// opens. It has no buttons.
#include <filesystem>

#include "runtime/Ref.hpp"
#include "ui/UIPanel.hpp"

namespace rt {
class Label;
}
class PanelInstance;

class PlayScreen : public UIPanel {
public:
    rt::Label* levelLabel = nullptr;
    rt::Label* money = nullptr;

    // The shown screen; none while it is not shown.
    static PlayScreen* Instance();

    static void AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir);
    static void Show();

    UI_PANEL GetID() override { return UI_PANEL::PlayScreen; }
    void OnAppear(float dismissTimer = 0.0f) override;
    void Init();
    void OnDisappear() override;
    void Bind(const PanelNodes& nodes) override;
};
