#pragma once
// The hub between levels: shows the balance and the level number and has the level built behind
// it every time it opens; its buttons start the match, switch vibration, open the skin shop, the
// settings and the timed gift.
#include <filesystem>

#include "runtime/Ref.hpp"
#include "screens/GiftLook.hpp"
#include "ui/PanelButtons.hpp"
#include "ui/UIPanel.hpp"

namespace rt {
class Label;
}
class PanelInstance;
class ShopReward;

class MainScreen : public UIPanel {
public:
    static constexpr int32_t kGiftCoins = 1000;

    // Designer-set (nodes of ui/main_screen.json).
    rt::Label* levelLabel = nullptr;
    rt::Label* money = nullptr;
    rt::GameObject* vibrateOn = nullptr;
    rt::GameObject* vibrateOff = nullptr;
    ShopReward* reward = nullptr;  // the reward panel the gift is paid through; inactive until the gift opens

    // The shown screen; none while it is not shown.
    static MainScreen* Instance();

    static void AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir);
    static void Show();

    UI_PANEL GetID() override { return UI_PANEL::MainScreen; }
    void OnAppear(float dismissTimer = 0.0f) override;
    void Init();
    void UpdateText();
    void StartGame();
    void SwitchVibrate();
    void OpenShop();
    void OpenSetting();
    void OpenGift();
    // The reward panel's OK for the gift was pressed and the coins paid.
    void OnGiftClaimed();
    // Stops the reward panel's coin counter from rewriting its texts.
    void Delay();
    void OnDisappear() override;

    void Bind(const PanelNodes& nodes) override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

private:
    void ShowVibration(bool on);

    rt::Button* play_ = nullptr;
    rt::Button* vibrate_ = nullptr;
    rt::Button* shop_ = nullptr;
    rt::Button* setting_ = nullptr;
    rt::Button* gift_ = nullptr;
    PanelButtons buttons_;
    GiftLook giftLook_;  // designer data, handed over before the nodes are bound
};
