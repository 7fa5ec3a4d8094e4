#include "screens/PopupSetting.hpp"

#include "app/Database.hpp"
#include "app/EventGlobalManager.hpp"
#include "app/GameManager.hpp"
#include "audio/AudioAssistant.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/PanelNodes.hpp"

namespace {

using Kind = PanelLayout::NodeKind;

rt::Ref<PopupSetting>& ShownPopup() {
    return rt::Runtime::current().typeStates().get<rt::Ref<PopupSetting>>(typeid(PopupSetting));
}

// A switch value: 1 is on, anything else off; a switch turns 1 into 0 and anything else into 1.
bool On(int32_t value) { return value == 1; }
int32_t Toggled(int32_t value) { return On(value) ? 0 : 1; }

void ShowExactly(const rt::Ref<rt::GameObject>& onLook, const rt::Ref<rt::GameObject>& offLook, int32_t value) {
    if (onLook) onLook->setActive(On(value));
    if (offLook) offLook->setActive(!On(value));
}

// Saves the switched setting and lets every listener apply it (volumes, graphics rule).
void SaveAndAnnounce() {
    Database::SaveData();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnUpdateSetting.Dispatch();
}

}  // namespace

void PopupSetting::AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir) {
    templates.Add<PopupSetting>(UI_PANEL::PopupSetting, PanelLayout::Load(contentDir, "popup_setting"),
                                {{"CloseButton", Kind::Button},
                                 {"CloseBG", Kind::Button},
                                 {"btnVibrate", Kind::Button},
                                 {"vibrateOff", Kind::Any},
                                 {"vibrateOn", Kind::Any},
                                 {"btnSound", Kind::Button},
                                 {"soundOff", Kind::Any},
                                 {"soundOn", Kind::Any}});
}

PopupSetting* PopupSetting::Show() {
    auto* panel = static_cast<PopupSetting*>(GUIManager::Instance()->NewPanel(UI_PANEL::PopupSetting));
    ShownPopup() = panel;
    panel->OnAppear();
    return panel;
}

PopupSetting* PopupSetting::Instance() { return ShownPopup().get(); }

void PopupSetting::Bind(const PanelNodes& nodes) {
    UIPanel::Bind(nodes);
    CloseButton.Bind(nodes, "CloseButton");
    CloseBG.Bind(nodes, "CloseBG", false);
    btnVibrate.Bind(nodes, "btnVibrate");
    vibrateOff = &nodes.Node("vibrateOff");
    vibrateOn = &nodes.Node("vibrateOn");
    btnSound.Bind(nodes, "btnSound");
    soundOff = &nodes.Node("soundOff");
    soundOn = &nodes.Node("soundOn");
}

void PopupSetting::OnAppear(float) {
    if (isInited) return;
    UIPanel::OnAppear(0.0f);
    Init();
}

void PopupSetting::Init() { ShowLooks(); }

void PopupSetting::ShowLooks() {
    const SettingData& setting = GameManager::Instance()->Data.Setting;
    ShowExactly(vibrateOn, vibrateOff, setting.Haptic);
    ShowExactly(soundOn, soundOff, setting.Sound);
}

void PopupSetting::SwitchSound() {
    SettingData& setting = GameManager::Instance()->Data.Setting;
    setting.Sound = Toggled(setting.Sound);
    ShowExactly(soundOn, soundOff, setting.Sound);
    SaveAndAnnounce();
    // After the new volume is applied: switching sound off gives a silent click.
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
}

void PopupSetting::SwitchVibrate() {
    SettingData& setting = GameManager::Instance()->Data.Setting;
    setting.Haptic = Toggled(setting.Haptic);
    ShowExactly(vibrateOn, vibrateOff, setting.Haptic);
    SaveAndAnnounce();
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
}

void PopupSetting::RegisterEvent() {
    UIPanel::RegisterEvent();
    CloseButton.Wire([this] { Close(); });
    CloseBG.Wire([this] { Close(); });
    btnSound.Wire([this] { SwitchSound(); });
    btnVibrate.Wire([this] { SwitchVibrate(); });
}

void PopupSetting::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    CloseButton.Unwire();
    CloseBG.Unwire();
    btnSound.Unwire();
    btnVibrate.Unwire();
}

void PopupSetting::Close(bool dismiss) {
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    UIPanel::Close(dismiss);
}

void PopupSetting::OnDisappear() {
    UIPanel::OnDisappear();
    if (ShownPopup().get() == this) ShownPopup() = nullptr;
}
