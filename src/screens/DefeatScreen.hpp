#pragma once
// The screen after the player fell: the record is saved as it opens, a skip to the next level
// is offered at once and a retry of the same level a few seconds later.
#include <cstdint>
#include <filesystem>

#include "screens/MatchResult.hpp"
#include "ui/PanelButtons.hpp"
#include "ui/UIPanel.hpp"

namespace rt {
class Label;
}  // namespace rt
class PanelInstance;

class DefeatScreen : public UIPanel {
public:
    // Game seconds before the retry shows up.
    static constexpr float kRetryDelay = 3.0f;

    static void AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir);

    // Records the result for whoever runs the match and, when the game has an interface, opens
    // the screen.
    static void Show();
    // The shown defeat screen; none otherwise.
    static DefeatScreen* Instance();

    // Designer-set (bound from the layout).
    rt::Button* retryButton = nullptr;
    rt::Button* skipLevelButton = nullptr;
    rt::Label* levelLb = nullptr;
    rt::Label* myGoldLb = nullptr;

    // Code-set.
    int32_t currentGold = 0;
    float timer = kRetryDelay;

    UI_PANEL GetID() override { return UI_PANEL::DefeatScreen; }
    void OnAppear(float dismissTimer = 0.0f) override;
    void Init();
    void Retry();
    void SkipLevel();
    void OnDisappear() override;
    void Bind(const PanelNodes& nodes) override;

protected:
    void update() override;

private:
    PanelButtons buttons_;  // wired once, when the layout is bound
};
