/*
 * Gathers the templates of all the screens and popups listed below into one `PanelInstance`, which
 * each `AddTemplate` extends in turn from the same content folder.
 */
#include "boot/PanelTemplates.hpp"

#include "screens/DefeatScreen.hpp"
#include "screens/MainScreen.hpp"
#include "screens/PlayScreen.hpp"
#include "screens/PopupNoInternet.hpp"
#include "screens/PopupRate.hpp"
#include "screens/PopupSetting.hpp"
#include "screens/PopupWarning.hpp"
#include "screens/ReviveScreen.hpp"
#include "screens/VictoryScreen.hpp"
#include "screens/shop/PopupShop.hpp"

PanelInstance LoadPanelTemplates(const std::filesystem::path& contentDir) {
    // Kept local until every call has succeeded: an exception from one layout discards the set, so
    // a caller never receives a partial one.
    PanelInstance templates;
    MainScreen::AddTemplate(templates, contentDir);
    PlayScreen::AddTemplate(templates, contentDir);
    VictoryScreen::AddTemplate(templates, contentDir);
    DefeatScreen::AddTemplate(templates, contentDir);
    ReviveScreen::AddTemplate(templates, contentDir);
    PopupShop::AddTemplate(templates, contentDir);
    PopupSetting::AddTemplate(templates, contentDir);
    PopupRate::AddTemplate(templates, contentDir);
    PopupNoInternet::AddTemplate(templates, contentDir);
    PopupWarning::AddTemplate(templates, contentDir);
    return templates;
}
