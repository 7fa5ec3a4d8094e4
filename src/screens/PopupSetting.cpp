/*
 * Shows the sound and vibration switches and writes each press into the live settings. Show opens
 * the panel, and OnAppear, through Init, draws both switches from the game manager's data. A press
 * then follows one path: toggle the value, show the matching look, save, and dispatch
 * OnUpdateSetting. The panel keeps no copy of the values, so a value and its look must be changed
 * together.
 */
#include "screens/PopupSetting.hpp"

#include "audio/AudioAssistant.hpp"
#include "core/Database.hpp"
#include "core/EventGlobalManager.hpp"
#include "core/GameManager.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/PanelNodes.hpp"
#include "ui/ShownPanel.hpp"

namespace {

using Kind = PanelLayout::NodeKind;

// A switch value: 1 is on, anything else off; a switch turns 1 into 0 and anything else into 1.
bool On(int32_t value) { return value == 1; }
// One press brings a stray value back into range: 2 counts as off, so it becomes 1, and the next
// press makes it 0.
int32_t Toggled(int32_t value) { return On(value) ? 0 : 1; }

// Sets both nodes on each call, so the result does not depend on which look was active before. An
// empty reference is skipped.
void ShowExactly(const rt::Ref<rt::GameObject>& onLook, const rt::Ref<rt::GameObject>& offLook, int32_t value) {
    if (onLook) onLook->setActive(On(value));
    if (offLook) offLook->setActive(!On(value));
}

// Saves the switched setting and lets every listener apply it (volumes, graphics rule).
void SaveAndAnnounce() {
    // The save is asked for before any listener runs, and it happens even when there is no hub to
    // announce through.
    Database::SaveData();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnUpdateSetting.Dispatch();
}

}  // namespace

void PopupSetting::AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir) {
    templates.Add<PopupSetting>(UI_PANEL::PopupSetting, PanelLayout::Load(contentDir, "popup_setting"),
                                {{"CloseButton", Kind::Button},
                                 {"CloseBG", Kind::Button},
                                 {"VibrateButton", Kind::Button},
                                 {"VibrateOff", Kind::Any},
                                 {"VibrateOn", Kind::Any},
                                 {"SoundButton", Kind::Button},
                                 {"SoundOff", Kind::Any},
                                 {"SoundOn", Kind::Any}});
}

PopupSetting* PopupSetting::Show() {
    GUIManager* gui = GUIManager::Existing();
    if (!gui) return nullptr;
    PopupSetting& panel = OpenShown<PopupSetting>(*gui, UI_PANEL::PopupSetting);
    panel.OnAppear();
    return &panel;
}

PopupSetting* PopupSetting::Instance() { return ShownPanel<PopupSetting>().get(); }

void PopupSetting::Bind(const PanelNodes& nodes) {
    UIPanel::Bind(nodes);
    CloseButton = &PanelButtons::Bind(nodes, "CloseButton");
    CloseBG = &PanelButtons::Bind(nodes, "CloseBG", PanelButtons::Look::Still);
    btnVibrate = &PanelButtons::Bind(nodes, "VibrateButton");
    vibrateOff = &nodes.Node("VibrateOff");
    vibrateOn = &nodes.Node("VibrateOn");
    btnSound = &PanelButtons::Bind(nodes, "SoundButton");
    soundOff = &nodes.Node("SoundOff");
    soundOn = &nodes.Node("SoundOn");
}

void PopupSetting::OnAppear(float) {
    // A panel that is already open keeps its state: neither the base's opening nor Init runs a
    // second time.
    if (isInited) return;
    UIPanel::OnAppear(0.0f);
    Init();
}

// Sounds the click before the base closes the panel. The wired close controls must go around this
// override, or one press would click twice.
void PopupSetting::Close(bool dismiss) {
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    UIPanel::Close(dismiss);
}

void PopupSetting::Init() { ShowLooks(); }

void PopupSetting::ShowLooks() {
    const SettingData& setting = GameManager::Instance()->Data.Setting;
    ShowExactly(vibrateOn, vibrateOff, setting.Haptic);
    ShowExactly(soundOn, soundOff, setting.Sound);
}

void PopupSetting::SwitchSound() {
    SettingData& setting = GameManager::Instance()->Data.Setting;
    // The reference points into the game manager's data, so this changes the game's own setting
    // and not a copy.
    setting.Sound = Toggled(setting.Sound);
    ShowExactly(soundOn, soundOff, setting.Sound);
    SaveAndAnnounce();
}

// Takes the same path as SwitchSound, on Haptic: 1 becomes 0, the off look appears, then the save
// and the announcement follow.
void PopupSetting::SwitchVibrate() {
    SettingData& setting = GameManager::Instance()->Data.Setting;
    setting.Haptic = Toggled(setting.Haptic);
    ShowExactly(vibrateOn, vibrateOff, setting.Haptic);
    SaveAndAnnounce();
}

void PopupSetting::RegisterEvent() {
    UIPanel::RegisterEvent();
    // The close controls' press already clicks: they close through the base.
    buttons_.Wire(*CloseButton, [this] { UIPanel::Close(true); });
    buttons_.Wire(*CloseBG, [this] { UIPanel::Close(true); });
    // The switches click after the new setting is applied: switching sound off gives a silent click.
    buttons_.Wire(*btnSound, [this] { SwitchSound(); }, PanelButtons::Sound::AfterAction);
    buttons_.Wire(*btnVibrate, [this] { SwitchVibrate(); }, PanelButtons::Sound::AfterAction);
}

void PopupSetting::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    // The handlers capture this panel, so they must go when its events do.
    buttons_.UnwireAll();
}

void PopupSetting::OnDisappear() {
    UIPanel::OnDisappear();
    // The slot is cleared only while it points here, so a newer popup keeps its entry.
    if (ShownPanel<PopupSetting>().get() == this) ShownPanel<PopupSetting>() = nullptr;
}
