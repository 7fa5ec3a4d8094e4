/*
 * Opens a notice with the caller's message and lifetime: Show gets the panel from the GUI manager,
 * then OnAppear starts the base's opening with the duration and writes the text.
 */
#include "screens/PopupWarning.hpp"

#include "runtime/ui/Label.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/PanelNodes.hpp"

void PopupWarning::AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir) {
    // The message label comes on top of the shared close controls, which PopupNotice::Bind looks
    // up for this popup too.
    std::vector<PanelLayout::Need> needs = Needs();
    needs.push_back({"MessageText", PanelLayout::NodeKind::Label});
    templates.Add<PopupWarning>(UI_PANEL::PopupWarning, PanelLayout::Load(contentDir, "popup_warning"), needs);
}

void PopupWarning::Show(std::string_view message, float duration) {
    if (GUIManager* gui = GUIManager::Existing())
        static_cast<PopupWarning*>(gui->NewPanel(UI_PANEL::PopupWarning))->OnAppear(message, duration);
}

void PopupWarning::OnAppear(std::string_view message, float duration) {
    UIPanel::OnAppear(duration);
    if (rt::Label* label = MessageText.get()) label->setText(message);
}

void PopupWarning::Bind(const PanelNodes& nodes) {
    PopupNotice::Bind(nodes);
    MessageText = &nodes.Get<rt::Label>("MessageText");
}
