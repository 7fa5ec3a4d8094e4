#include "screens/PopupWarning.hpp"

#include "runtime/ui/Label.hpp"
#include "audio/AudioAssistant.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/PanelNodes.hpp"

void PopupWarning::AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir) {
    templates.Add<PopupWarning>(UI_PANEL::PopupWarning, PanelLayout::Load(contentDir, "popup_warning"),
                                {{"MessageText", PanelLayout::NodeKind::Label},
                                 {"CloseButton", PanelLayout::NodeKind::Button},
                                 {"OkButton", PanelLayout::NodeKind::Button},
                                 {"CloseBG", PanelLayout::NodeKind::Button}});
}

void PopupWarning::Show(std::string_view message, float duration) {
    static_cast<PopupWarning*>(GUIManager::Instance()->NewPanel(UI_PANEL::PopupWarning))->OnAppear(message, duration);
}

void PopupWarning::OnAppear(std::string_view message, float duration) {
    UIPanel::OnAppear(duration);
    if (rt::Label* label = MessageText.get()) label->setText(message);
}

void PopupWarning::Bind(const PanelNodes& nodes) {
    UIPanel::Bind(nodes);
    MessageText = &nodes.Get<rt::Label>("MessageText");
    CloseButton.Bind(nodes, "CloseButton");
    OkButton.Bind(nodes, "OkButton");
    CloseBG.Bind(nodes, "CloseBG", false);
}

void PopupWarning::RegisterEvent() {
    UIPanel::RegisterEvent();
    for (PanelButton* control : {&CloseButton, &OkButton, &CloseBG}) control->Wire([this] {
            AudioAssistant::Shot(TYPE_SOUND::BUTTON);
            Close();
        });
}

void PopupWarning::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    for (PanelButton* control : {&CloseButton, &OkButton, &CloseBG}) control->Unwire();
}
