#include "screens/PopupNoInternet.hpp"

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
    CloseButton = &PanelButtons::Bind(nodes, "CloseButton");
    OkButton = &PanelButtons::Bind(nodes, "OkButton");
    CloseBG = &PanelButtons::Bind(nodes, "CloseBG", PanelButtons::Look::Still);
}

void PopupNoInternet::RegisterEvent() {
    UIPanel::RegisterEvent();
    for (rt::Button* control : {CloseButton, OkButton, CloseBG}) buttons_.Wire(*control, [this] { Close(); });
}

void PopupNoInternet::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    buttons_.UnwireAll();
}
