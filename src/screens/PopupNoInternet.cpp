/*
 * Opens the no-network notice and offers ShownWhenOffline as a guard to put before an action,
 * which may go ahead only on false.
 */
#include "screens/PopupNoInternet.hpp"

#include "core/GameManager.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/PanelLayout.hpp"

void PopupNoInternet::AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir) {
    templates.Add<PopupNoInternet>(UI_PANEL::PopupNoInternet, PanelLayout::Load(contentDir, "popup_no_internet"),
                                   Needs());
}

void PopupNoInternet::Show() {
    if (GUIManager* gui = GUIManager::Existing()) gui->NewPanel(UI_PANEL::PopupNoInternet)->UIPanel::OnAppear(kSecondsShown);
}

bool PopupNoInternet::ShownWhenOffline() {
    if (GameManager::NetworkAvailable()) return false;
    Show();
    return true;
}

// The caller's time is ignored, so an opening through here lasts kSecondsShown whatever is passed.
void PopupNoInternet::OnAppear(float) { UIPanel::OnAppear(kSecondsShown); }
