#include "screens/PopupNoInternet.hpp"

#include "audio/AudioAssistant.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/PanelNodes.hpp"

void PopupNoInternet::AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir) {
    templates.Add<PopupNoInternet>(UI_PANEL::PopupNoInternet, PanelLayout::Load(contentDir, "popup_no_internet"),
                                   {{"CloseButton", PanelLayout::NodeKind::Button},
                                    {"OkButton", PanelLayout::NodeKind::Button},
                                    {"CloseBG", PanelLayout::NodeKind::Button}});
}

void PopupNoInternet::Show() { GUIManager::Instance()->NewPanel(UI_PANEL::PopupNoInternet)->UIPanel::OnAppear(kSecondsShown); }

void PopupNoInternet::OnAppear(float) { UIPanel::OnAppear(kSecondsShown); }

void PopupNoInternet::Bind(const PanelNodes& nodes) {
    UIPanel::Bind(nodes);
    CloseButton.Bind(nodes, "CloseButton");
    OkButton.Bind(nodes, "OkButton");
    CloseBG.Bind(nodes, "CloseBG", false);
}

void PopupNoInternet::RegisterEvent() {
    UIPanel::RegisterEvent();
    for (PanelButton* control : {&CloseButton, &OkButton, &CloseBG}) control->Wire([this] {
            AudioAssistant::Shot(TYPE_SOUND::BUTTON);
            Close();
        });
}

void PopupNoInternet::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    for (PanelButton* control : {&CloseButton, &OkButton, &CloseBG}) control->Unwire();
}
