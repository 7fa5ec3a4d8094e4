#pragma once
// The settings popup: switches for sound and vibration. Each switch is saved at once and
// announced through OnUpdateSetting; the switches show the saved state each time the popup opens.
#include <filesystem>

#include "runtime/Ref.hpp"
#include "ui/PanelButtons.hpp"
#include "ui/UIPanel.hpp"

class PanelInstance;

class PopupSetting : public UIPanel {
public:
    // Loads ui/popup_setting.json and registers the popup's template.
    static void AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir);
    // Opens the popup when the game has an interface; none otherwise.
    static PopupSetting* Show();
    // The shown popup; none otherwise.
    static PopupSetting* Instance();

    rt::Button* CloseButton = nullptr;
    rt::Button* CloseBG = nullptr;  // the dimmed background: a tap closes the popup too
    rt::Button* btnVibrate = nullptr;
    rt::Ref<rt::GameObject> vibrateOff;
    rt::Ref<rt::GameObject> vibrateOn;
    rt::Button* btnSound = nullptr;
    rt::Ref<rt::GameObject> soundOff;
    rt::Ref<rt::GameObject> soundOn;

    UI_PANEL GetID() override { return UI_PANEL::PopupSetting; }
    void OnAppear(float dismissTimer = 0.0f) override;
    // Every close clicks, whoever asks for it (a close control, the GUI manager).
    using UIPanel::Close;
    void Close(bool dismiss) override;
    void Init();
    void SwitchSound();
    void SwitchVibrate();
    void RegisterEvent() override;
    void UnregisterEvent() override;
    void OnDisappear() override;
    void Bind(const PanelNodes& nodes) override;

private:
    void ShowLooks();

    PanelButtons buttons_;
};
