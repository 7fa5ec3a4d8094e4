#pragma once
// The continue offer: a countdown bar during which the player may revive; when it runs out (or
// when no revive is on offer) a retry from the main screen and a skip to the next level instead.
// Its buttons act only while it is shown. A revive still waiting after the last one (the reward
// gate) shows grey with its wait in place of its caption, and says so when pressed.
#include <filesystem>

#include "ui/PanelButtons.hpp"
#include "ui/UIPanel.hpp"

namespace rt {
class GameObject;
class GreyscaleEffect;
class Image;
class Label;
}  // namespace rt
class PanelInstance;

class ReviveScreen : public UIPanel {
public:
    // Game seconds the revive stays on offer.
    static constexpr float kReviveSeconds = 5.0f;
    // Game seconds from a skip to the next level.
    static constexpr float kSkipDelay = 0.5f;

    static void AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir);

    // Opens the screen when the game has an interface; does nothing otherwise.
    static void Show(bool canRevive = true);
    // The shown revive screen; none otherwise.
    static ReviveScreen* Instance();

    // Designer-set (bound from the layout).
    rt::Button* ReviveBtn = nullptr;
    rt::Button* RetryBtn = nullptr;
    rt::Button* SkipBtn = nullptr;
    rt::Image* timeRemainBar = nullptr;  // 1 full, 0 empty
    rt::Label* countdownLb = nullptr;    // whole seconds left, 0 once the offer is over
    rt::GameObject* reviveIcon = nullptr;  // the icon and the caption of a revive that can be taken
    rt::Label* reviveLb = nullptr;
    rt::Label* reviveWaitLb = nullptr;  // "READY IN 4:59" in their place while the revive waits

    // Code-set.
    float remain = kReviveSeconds;

    UI_PANEL GetID() override { return UI_PANEL::ContinueScreen; }
    using UIPanel::OnAppear;
    void OnAppear(bool canRevive);
    void Init(bool canRevive);
    void Revive();
    void Retry();
    void SkipLevel();
    void BackToMain();
    void ProgressNext();
    void RegisterEvent() override;
    void UnregisterEvent() override;
    void OnDisappear() override;
    void Bind(const PanelNodes& nodes) override;

protected:
    void update() override;

private:
    void ShowChoices(bool reviveOffered);
    void ShowCountdown();
    void ShowReviveAvailability();

    rt::GreyscaleEffect* reviveGrey_ = nullptr;

    PanelButtons buttons_;
};
