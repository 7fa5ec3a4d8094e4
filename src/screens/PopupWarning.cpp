#include "screens/PopupWarning.hpp"

#include "runtime/ui/Label.hpp"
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
    CloseButton = &PanelButtons::Bind(nodes, "CloseButton");
    OkButton = &PanelButtons::Bind(nodes, "OkButton");
    CloseBG = &PanelButtons::Bind(nodes, "CloseBG", PanelButtons::Look::Still);
}

void PopupWarning::RegisterEvent() {
    UIPanel::RegisterEvent();
    for (rt::Button* control : {CloseButton, OkButton, CloseBG}) buttons_.Wire(*control, [this] { Close(); });
}

void PopupWarning::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    buttons_.UnwireAll();
}
