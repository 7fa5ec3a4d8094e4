#pragma once
// The rating popup, opened when the player reaches level 5: its stars pop in one after another;
// the rate button opens the game's store page (the build's StoreAddress) in the browser, the
// later and close buttons just close it.
#include <filesystem>
#include <vector>

#include "runtime/Ref.hpp"
#include "runtime/Sequence.hpp"
#include "ui/PanelButtons.hpp"
#include "ui/UIPanel.hpp"

class PanelInstance;

class PopupRate : public UIPanel {
public:
    // The star nodes of the layout, in the order they pop in.
    static constexpr const char* kStarNodes[] = {"Star1", "Star2", "Star3", "Star4", "Star5"};
    // Each star overshoots to this scale and settles at 1, then the next one follows.
    static constexpr float kStarOvershoot = 1.2f;
    static constexpr float kStarGrowSeconds = 0.25f;
    static constexpr float kStarSettleSeconds = 0.15f;
    static constexpr float kStarGapSeconds = 0.1f;

    // Loads ui/popup_rate.json and registers the popup's template.
    static void AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir);
    // Opens the popup; none when the game runs without an interface.
    static PopupRate* Show();
    // The shown popup; none otherwise.
    static PopupRate* Instance();

    std::vector<rt::Ref<rt::GameObject>> stars;
    rt::Button* btnRate = nullptr;
    rt::Button* btnLater = nullptr;
    rt::Button* CloseButton = nullptr;

    UI_PANEL GetID() override { return UI_PANEL::PopupRate; }
    void OnAppear(float dismissTimer = 0.0f) override;
    rt::Sequence StarAnimation();
    // Opens the store page, then closes; the popup closes also when the page cannot be opened.
    void Rate();
    void Refuse();
    void RegisterEvent() override;
    void UnregisterEvent() override;
    void OnDisappear() override;
    void Bind(const PanelNodes& nodes) override;

private:
    rt::SequenceHandle starSequence_;
    PanelButtons buttons_;
};
